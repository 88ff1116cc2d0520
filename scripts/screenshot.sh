#!/usr/bin/env bash
# Starts the program on a virtual X display (1280 x 800 at 96 dpi) and writes a PNG of its window.
#   scripts/screenshot.sh [--simulated] [OUT.png] [PROGRAM] [ARGUMENTS...]
#   scripts/screenshot.sh [--simulated] --all [PROGRAM]
# defaults: build/screenshot.png, and the program of ./test.sh's build or else of ./run.sh's; the
# arguments go to the program (for example --lang zh). With --simulated the simulated processor
# runs on 127.0.0.1 and the program connects to it before the picture is taken. --all writes
# build/screens/<window>-<en|zh>.png for every page and every window --open knows (with
# --simulated also input-, output-1- and output-5-peq and -geq, the input page and outputs 1 and 5
# in each equaliser mode); windows other than the main one are taken from the whole screen. A program still there 5 s after SIGTERM is
# killed and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
simulated=0
all=0
if [[ "${1:-}" == "--simulated" ]]; then simulated=1; shift; fi
if [[ "${1:-}" == "--all" ]]; then all=1; shift; set -- build/screens "$@"; fi
out=$(realpath -m "${1:-build/screenshot.png}")
program=${2:-}
shift $(( $# < 2 ? $# : 2 ))
if [[ -z "$program" ]]; then
  for candidate in build/src/sorv build-release/src/sorv; do
    [[ -x "$candidate" ]] && { program=$candidate; break; }
  done
fi
[[ -n "$program" && -x "$program" ]] || { echo "No program built yet: run ./test.sh first." >&2; exit 1; }
program=$(realpath "$program")
mkdir -p "$(dirname "$out")"
unset QT_QPA_PLATFORM

settle=0.5
if (( simulated )); then
  source scripts/devsim.sh
  devsim_binary="$(dirname "$program")/../tools/devsim/sorv-devsim"
  start_devsim "$devsim_binary"
  set -- "$@" --device-address 127.0.0.1 --device-port "$devsim_port"
  settle=4  # the network watch finds the module, then the full read runs
fi

# Runs inside the virtual display. The window is named after the program; import fails until it
# is mapped.
capture='
  "$@" &
  pid=$!
  status=1
  for _ in $(seq 1 50); do
    sleep 0.2
    # Mapped first, painted a moment later.
    if xwininfo -name Sorv >/dev/null 2>&1; then sleep "$SETTLE"; import -window "$WINDOW" "$0" && status=0; break; fi
  done
  # SIGTERM ends the program at once; one that is still there after 5 s hangs, and fails the run.
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "screenshot: the program did not end within 5 s of SIGTERM and was killed ($*)" >&2
    kill -KILL "$pid" 2>/dev/null || true
    status=1
  fi
  wait "$pid" 2>/dev/null || true
  exit $status
'
failed=0
shoot() {  # OUT WINDOW ARGUMENTS...
  local file=$1 window=$2
  shift 2
  if SETTLE=$settle WINDOW=$window xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c "$capture" "$file" "$program" "$@"; then
    echo "screenshot: $file"
  else
    echo "screenshot: FAILED $file" >&2
    failed=1
  fi
}

if (( ! all )); then
  shoot "$out" Sorv "$@"
  exit $failed
fi
mkdir -p "$out"
# Each window with the switches that show it; the main window shows the output page.
windows=(
  "main Sorv"
  "output-5 Sorv --output 5"
  "input Sorv --page 0"
  "level-delay Sorv --page 2"
  "about root --open about"
  "about-box root --open about-box"
  "settings-menu root --open settings-menu"
  "preset-menu root --open preset-menu"
  "machine-presets root --open machine-presets"
  "report root --open report"
  "data-monitor root --open data-monitor"
  "start-page root --open start-page"
  "notice root --open notice"
  "link-lr root --open link-lr"
  "link-pair root --open link-pair"
  "advanced root --open advanced"
  "dynamics root --open dynamics"
)
for lang in en zh; do
  for entry in "${windows[@]}"; do
    read -r name window switches <<<"$entry"
    # shellcheck disable=SC2086  # the switches are words
    shoot "$out/$name-$lang.png" "$window" "$@" --lang "$lang" $switches
  done
done
# The input page and outputs 1 and 5 in both equaliser modes: the simulated processor again, on
# the same port, with readable bands in that mode.
if (( simulated )); then
  for eq in peq geq; do
    kill "$devsim_pid" 2>/dev/null || true
    wait "$devsim_pid" 2>/dev/null || true
    SORV_DEVSIM_PORT=$devsim_port start_devsim "$devsim_binary" --input-eq "$eq" --output-eq "$eq"
    for lang in en zh; do
      shoot "$out/input-$eq-$lang.png" Sorv "$@" --lang "$lang" --page 0
      shoot "$out/output-1-$eq-$lang.png" Sorv "$@" --lang "$lang"
      shoot "$out/output-5-$eq-$lang.png" Sorv "$@" --lang "$lang" --output 5
    done
  done
fi
exit $failed

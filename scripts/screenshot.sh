#!/usr/bin/env bash
# Starts the program on a virtual X display (1280 x 800 at 96 dpi) and writes a PNG of its window.
#   scripts/screenshot.sh [--simulated] [OUT.png] [PROGRAM] [ARGUMENTS...]
# defaults: build/screenshot.png, and the program of ./test.sh's build or else of ./run.sh's; the
# arguments go to the program (for example --lang zh). With --simulated the simulated processor
# runs on 127.0.0.1 and the program connects to it before the picture is taken.
set -euo pipefail
cd "$(dirname "$0")/.."
simulated=0
if [[ "${1:-}" == "--simulated" ]]; then simulated=1; shift; fi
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
  start_devsim "$(dirname "$program")/../tools/devsim/sorv-devsim"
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
    if xwininfo -name Sorv >/dev/null 2>&1; then sleep "$SETTLE"; import -window Sorv "$0" && status=0; break; fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit $status
'
SETTLE=$settle xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash -c "$capture" "$out" "$program" "$@"
echo "screenshot: $out"

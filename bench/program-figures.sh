#!/usr/bin/env bash
# Figures of the program itself, measured from outside under Xvfb, each beside its goal and beside
# the figure measured before the start-up and idle work (not a test; CI does not run it). On a
# busy machine the wall-clock figures are noisy: quote medians, and run it on a quiet one.
#   start-up: from exec to the first painted window (the frame has reached the X server) and to all
#             pages built, with --exit-after-first-paint, median of RUNS runs.
#   memory:   VmRSS 3 s after the full read from the simulated processor has landed.
#   idle:     CPU and wake-ups (context switches of all threads; the user-interface thread's
#             apart) per second over 10 s, connected and settled, with --page N; median of 5 runs
#             per page.
#   bench/program-figures.sh [BUILD_DIR]   (default build; RUNS=10 by default)
#   FIGURES=startup, memory or idle runs that section alone (default all).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [[ -z "${SORV_FIGURES_UNDER_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }
  SORV_FIGURES_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$@"
fi
unset QT_QPA_PLATFORM
program=$(realpath "$build/src/sorv")
devsim=$(realpath "$build/tools/devsim/sorv-devsim")
runs=${RUNS:-10}
export SORV_LOOPBACK_ONLY=1
export XDG_CONFIG_HOME=$(mktemp -d)
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$XDG_CONFIG_HOME" "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

figures=${FIGURES:-all}
wanted() { [[ "$figures" == all || "$figures" == "$1" ]]; }

# ---- Start-up.
if wanted startup; then
first=() all=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  out=$("$program" --lang en --exit-after-first-paint 2>/dev/null)
  first+=($(( ($(awk '/^first-paint/ { print $2 }' <<<"$out") - start) / 1000000 )))
  all+=($(( ($(awk '/^all-pages/ { print $2 }' <<<"$out") - start) / 1000000 )))
done
echo "start-up under Xvfb, median of $runs runs (min..max)"
printf '  exec to first painted window: %4d ms (%d..%d)   goal: under 100 ms   before: 283 ms\n' \
  "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${first[@]}" | sort -n | head -1)" \
  "$(printf '%s\n' "${first[@]}" | sort -n | tail -1)"
printf '  exec to all pages built:      %4d ms (%d..%d)\n' "$(printf '%s\n' "${all[@]}" | median)" \
  "$(printf '%s\n' "${all[@]}" | sort -n | head -1)" "$(printf '%s\n' "${all[@]}" | sort -n | tail -1)"
fi

# ---- A run connected to its own simulated processor: started and settled, pid in $pid.
source scripts/devsim.sh
start_connected() {  # page
  start_devsim "$devsim"
  trap cleanup EXIT  # start_devsim set its own
  pids+=("$devsim_pid")
  : >"$work/times"
  "$program" --lang en --page "$1" --print-start-times --device-address 127.0.0.1 --device-port "$devsim_port" \
    >"$work/times" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 1 300); do
    grep -q '^full-read' "$work/times" && break
    sleep 0.1
  done
  grep -q '^full-read' "$work/times" || { echo "the full read did not land" >&2; exit 1; }
  sleep 3
}
stop_connected() {
  kill "$pid" "$devsim_pid" 2>/dev/null || true
  wait "$pid" "$devsim_pid" 2>/dev/null || true
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status; }
switches() { cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
ui_switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' /proc/"$pid"/task/"$pid"/status; }
ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }
link_ticks() {  # of the link worker thread alone
  for t in /proc/"$pid"/task/*; do
    [[ "$(cat "$t/comm")" == sorv-link ]] && awk '{ print $14 + $15 }' "$t/stat" && return
  done
  echo 0
}

# ---- Memory.
if wanted memory; then
start_connected 1
echo "memory under Xvfb, 3 s after the full read from the simulator"
printf '  VmRSS: %s MB, %s threads   goal: under 50 MB   before: 72.5 MB\n' "$(rss_mb)" \
  "$(ls /proc/"$pid"/task | wc -l)"
stop_connected
fi

# ---- Idle.
wanted idle || exit 0
seconds=10
hz=$(getconf CLK_TCK)
echo "idle and connected under Xvfb, over $seconds s, median of 5 runs"
for entry in "1 output 2 2.6" "0 input 2 2.5" "2 level 3 4.3"; do
  read -r page name goal before <<<"$entry"
  cpus=() wakes=() uis=() links=()
  for _ in 1 2 3 4 5; do
    start_connected "$page"
    s0=$(switches) u0=$(ui_switches) t0=$(ticks) l0=$(link_ticks)
    sleep "$seconds"
    s1=$(switches) u1=$(ui_switches) t1=$(ticks) l1=$(link_ticks)
    stop_connected
    cpus+=("$(awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')")
    links+=("$(awk -v t=$((l1 - l0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')")
    wakes+=($(( (s1 - s0) / seconds )))
    uis+=($(( (u1 - u0) / seconds )))
  done
  printf '  --page %s (%-6s): CPU %4s%% of a core (link worker %s%%), %4s wake-ups/s (user-interface thread %s/s)   goal: under %s%%   before: %s%%\n' \
    "$page" "$name" "$(printf '%s\n' "${cpus[@]}" | median)" "$(printf '%s\n' "${links[@]}" | median)" \
    "$(printf '%s\n' "${wakes[@]}" | median)" \
    "$(printf '%s\n' "${uis[@]}" | median)" "$goal" "$before"
done

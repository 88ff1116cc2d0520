#!/usr/bin/env bash
# Figures of the program itself, measured from outside (not a test; CI does not run it):
#   start-up: from exec of the program to its first painted frame (--exit-after-first-paint),
#             several runs, offscreen and under Xvfb; goal under 0.5 s.
#   idle:     wake-ups (context switches of all its threads) and CPU per second while it is
#             connected to the simulated processor and nothing changes.
#   bench/program-figures.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$(realpath "$build/src/sorv")
devsim=$(realpath "$build/tools/devsim/sorv-devsim")
runs=10
export SORV_LOOPBACK_ONLY=1
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# Runs the program runs times; prints the median and the slowest start in milliseconds.
time_starts='
  times=()
  for _ in $(seq 1 "$RUNS"); do
    start=$(date +%s%N)
    "$0" --lang en --exit-after-first-paint >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  sorted=($(printf "%s\n" "${times[@]}" | sort -n))
  echo "median ${sorted[$(( ${#sorted[@]} / 2 ))]} ms, slowest ${sorted[-1]} ms"
'
echo "start-up to first paint, $runs runs (goal: under 500 ms)"
echo "  offscreen: $(QT_QPA_PLATFORM=offscreen RUNS=$runs bash -c "$time_starts" "$program")"
if command -v xvfb-run >/dev/null; then
  echo "  Xvfb:      $(env -u QT_QPA_PLATFORM RUNS=$runs xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
    bash -c "$time_starts" "$program")"
fi

# Idle and connected.
source scripts/devsim.sh
start_devsim "$devsim"
QT_QPA_PLATFORM=offscreen "$program" --lang en --device-address 127.0.0.1 --device-port "$devsim_port" \
  >/dev/null 2>&1 &
pid=$!
trap 'kill $pid $devsim_pid 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
sleep 4  # the network watch finds the module, then the full read runs
switches() { cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }
seconds=5
s0=$(switches); t0=$(ticks)
sleep "$seconds"
s1=$(switches); t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle, connected to the simulator, over ${seconds} s (before: about 540 wake-ups/s)"
echo "  wake-ups: $(( (s1 - s0) / seconds ))/s, CPU: $(awk -v t=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "%.1f", 100 * t / hz / s }')% of one core"

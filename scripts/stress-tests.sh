#!/usr/bin/env bash
# Runs the whole suite in rounds on a machine loaded to about three times its cores, to find the
# tests whose result depends on timing before they fail somewhere else.
#   scripts/stress-tests.sh [--sanitize] [ROUNDS]   (default 10 rounds)
# It builds nothing: ./test.sh (build/) or ./test.sh --sanitize (build-asan/) must have run. ctest
# runs at -j 3 x cores; busy loops beside it fill up what the suite and the machine's other work
# leave of the load. It prints the load average it saw and every test that failed with its first
# failure message; each round's whole output stays in <build folder>/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
if [[ ${1:-} == --sanitize ]]; then
  dir=build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  shift
fi
rounds=${1:-10}
[[ $rounds =~ ^[0-9]+$ ]] || { echo "usage: $0 [--sanitize] [ROUNDS]" >&2; exit 2; }
[[ -f $dir/CTestTestfile.cmake ]] || { echo "$dir/ is not built; run ./test.sh first." >&2; exit 1; }

cores=$(nproc)
target=$((3 * cores))
export SORV_LOOPBACK_ONLY=1
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
logs=$dir/stress
mkdir -p "$logs" "$XDG_CONFIG_HOME"

busy=()
ctest_pid=
stop_all() {
  [[ -n $ctest_pid ]] && kill "$ctest_pid" 2>/dev/null || true
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# Adds or ends busy loops so that the runnable tasks, smoothed, stay near the target.
runnable=0
steer_load() {
  local now
  now=$(cut -d' ' -f4 /proc/loadavg)
  now=${now%/*}
  runnable=$(((runnable * 7 + now * 3) / 10))
  local want=$((${#busy[@]} + (target - runnable) / 3))
  ((want < 0)) && want=0
  ((want > target)) && want=$target
  while ((${#busy[@]} < want)); do
    (while :; do :; done) &
    busy+=("$!")
  done
  while ((${#busy[@]} > want)); do
    kill "${busy[-1]}" 2>/dev/null || true
    unset 'busy[-1]'
  done
}

# The failed tests of one ctest log, one line each: name, status and the first failure message
# (its lines joined by \037), separated by tabs.
failures_of() {
  awk '
    function flush() { if (name != "") print name "\t" status "\t" (first != "" ? first : "(no failure message)") }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      flush(); name = ""; first = ""; taking = 0
      line = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", line)
      status = line; sub(/^.* \.\.\.+/, "", status)
      if (status ~ /\*\*\*/ && status !~ /Skipped/) {
        name = line; sub(/ .*/, "", name)
        sub(/^[^*]*\*+/, "", status); sub(/ +[0-9.]+ sec.*/, "", status)
      }
      next
    }
    name != "" && first == "" && /: Failure$|ERROR: (Address|Leak)Sanitizer|runtime error:|^terminate called|Assertion .* failed/ {
      first = $0; taking = 6; next
    }
    name != "" && taking > 0 {
      if ($0 ~ /^\[ /) taking = 0; else { first = first "\037" $0; --taking }
    }
    END { flush() }
  ' "$1"
}

# The load average follows the load by about a minute: bring it up before the first round.
for _ in $(seq 1 45); do
  steer_load
  awk -v l="$(cut -d' ' -f1 /proc/loadavg)" -v t="$target" 'BEGIN { exit !(l >= 0.9 * t) }' && break
  sleep 2
done

declare -A failed_rounds=() first_message=()
load_min=999 load_max=0
for ((round = 1; round <= rounds; ++round)); do
  log=$logs/round-$round.log
  ctest --test-dir "$dir" -j "$target" --output-on-failure --timeout 900 >"$log" 2>&1 &
  ctest_pid=$!
  samples=0 sum=0
  while kill -0 "$ctest_pid" 2>/dev/null; do
    steer_load
    load=$(cut -d' ' -f1 /proc/loadavg)
    sum=$(awk -v a="$sum" -v b="$load" 'BEGIN { print a + b }')
    samples=$((samples + 1))
    load_min=$(awk -v a="$load_min" -v b="$load" 'BEGIN { print (b < a ? b : a) }')
    load_max=$(awk -v a="$load_max" -v b="$load" 'BEGIN { print (b > a ? b : a) }')
    sleep 2
  done
  wait "$ctest_pid" || true
  ctest_pid=
  mean=$(awk -v s="$sum" -v n="$samples" 'BEGIN { printf "%.1f", n ? s / n : 0 }')
  names=()
  while IFS=$'\t' read -r name status message; do
    names+=("$name")
    failed_rounds[$name]+="$round "
    [[ -n ${first_message[$name]:-} ]] || first_message[$name]="($status) ${message//$'\x1f'/$'\n'  }"
  done < <(failures_of "$log")
  tests=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log")
  echo "round $round/$rounds: ${tests:-?} tests, ${#names[@]} failed${names[*]:+ (${names[*]})}; load average $mean" \
    "(busy loops ${#busy[@]})"
done

echo "load average seen: $load_min to $load_max (target $target on $cores cores)"
if ((${#failed_rounds[@]} == 0)); then
  echo "no test failed in $rounds rounds"
  exit 0
fi
echo "failed tests:"
for name in "${!failed_rounds[@]}"; do
  echo "$name - rounds ${failed_rounds[$name]}"
  echo "${first_message[$name]}"
done
exit 1

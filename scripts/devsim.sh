# Sourced by run.sh and screenshot.sh: start_devsim BINARY [ARGUMENTS...] starts the simulated processor on
# 127.0.0.1 (port $SORV_DEVSIM_PORT, else a free one) and sets devsim_pid and devsim_port; it is
# stopped when the script exits.
start_devsim() {
  local binary=$1 log
  shift
  [[ -x "$binary" ]] || { echo "The simulated processor is not built: $binary" >&2; return 1; }
  log=$(mktemp)
  "$binary" --port "${SORV_DEVSIM_PORT:-0}" "$@" >"$log" &
  devsim_pid=$!
  trap 'kill $devsim_pid 2>/dev/null || true' EXIT
  devsim_port=
  for _ in $(seq 1 50); do
    devsim_port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
    [[ -n "$devsim_port" ]] && break
    kill -0 "$devsim_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$log"
  [[ -n "$devsim_port" ]] || { echo "The simulated processor did not start." >&2; return 1; }
}

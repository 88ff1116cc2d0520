#!/usr/bin/env bash
# Builds (Release) and starts the program.
#   ./run.sh              connect to a real device over USB or the network module
#   ./run.sh --simulated  start the simulated processor on 127.0.0.1 and point the program at it
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display: run scripts/screenshot.sh to see the program's pages as PNG files instead."
  exit 1
fi

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)"

if [[ "${1:-}" == "--simulated" ]]; then
  shift
  source scripts/devsim.sh
  start_devsim build-release/tools/devsim/sorv-devsim
  build-release/src/sorv "$@" --device-address 127.0.0.1 --device-port "$devsim_port"
else
  exec build-release/src/sorv "$@"
fi

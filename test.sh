#!/usr/bin/env bash
# Builds and runs every test.
#   ./test.sh                  all tests (Release build with assertions; a compiler warning fails
#                              the build), then the skin sheet and a screenshot in build/ for review
#   ./test.sh --sanitize       every test, the user interface and a start of the program against
#                              the simulator included, under ASan/UBSan
#   ./test.sh --tsan           model and link tests that use no Qt event loop under ThreadSanitizer
#   ./test.sh --fuzz [SECONDS] each libFuzzer target for SECONDS (default 60)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc)
mode=${1:-all}

export SORV_LOOPBACK_ONLY=1
export QT_QPA_PLATFORM=offscreen
config_home=$(mktemp -d)
trap 'rm -rf "$config_home"' EXIT
export XDG_CONFIG_HOME="$config_home"

configure_and_build() {  # folder, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "$mode" in
  all)
    configure_and_build build -DSORV_WERROR=ON
    ctest --test-dir build --output-on-failure -j "$jobs"
    # For review by eye: the skin contact sheet (written by the UI tests) and the window.
    echo "skin sheet: build/tests/skin-sheet.png"
    scripts/screenshot.sh build/screenshot-en.png build/src/sorv --lang en
    scripts/screenshot.sh build/screenshot-zh.png build/src/sorv --lang zh
    ;;
  --sanitize)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    configure_and_build build-asan -DSORV_SANITIZE=address,undefined
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  --tsan)
    export TSAN_OPTIONS=halt_on_error=1
    configure_and_build build-tsan -DSORV_SANITIZE=thread -DSORV_BUILD_UI=OFF
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L 'sorv_model_tests|sorv_link_tests' \
      -E 'Qt|EventLoop'
    ;;
  --fuzz)
    seconds=${2:-60}
    CXX=clang++-14 CC=clang-14 configure_and_build build-fuzz -DSORV_BUILD_FUZZ=ON -DSORV_BUILD_UI=OFF \
      -DSORV_SANITIZE=address,undefined
    shopt -s nullglob
    for target in build-fuzz/fuzz/fuzz_*; do
      [[ -f "$target" && -x "$target" ]] || continue
      corpus=$(mktemp -d)
      echo "fuzzing $(basename "$target") for ${seconds}s"
      "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
      rm -rf "$corpus"
    done
    ;;
  *)
    echo "usage: $0 [--sanitize | --tsan | --fuzz [SECONDS]]" >&2
    exit 2
    ;;
esac

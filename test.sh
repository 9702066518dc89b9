#!/usr/bin/env bash
# Builds everything with warnings as errors (installing what it needs) and runs every test.
#   ./test.sh              Release build, all tests
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

dir=build/ci
flags=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build/sanitize
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSP_SANITIZE=ON)
fi
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja -DSP_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900
# The window tests need a display: run them again inside a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -R "Window"
fi

#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Arguments go to the game, e.g.
#   ./run.sh               the game in a window
#   ./run.sh --headless    a run with no window or sound device, ending with a JSON report
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSP_TESTS=OFF -DSP_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target stretchpaw
exec build/release/src/app/stretchpaw "$@"

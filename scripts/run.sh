#!/usr/bin/env bash
# Installs what is needed, builds the game in release mode and runs it headless.
# Arguments are passed to the game (for example: --frames 120).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF >/dev/null
cmake --build build/release --target quorvane
./build/release/app/quorvane "$@"

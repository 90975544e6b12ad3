#!/usr/bin/env bash
# Installs what is needed, checks that every include keeps to the layers, builds with warnings as
# errors under AddressSanitizer and UndefinedBehaviorSanitizer, runs every test through CTest and
# checks the formatting.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-layers.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=ON >/dev/null
cmake --build build/test
(cd build/test && ctest --output-on-failure -j "$(nproc)")
bash scripts/check-format.sh

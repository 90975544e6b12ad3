#!/usr/bin/env bash
# Runs the layer check over a small tree that keeps the rules, then over the same tree with one
# bad include (or a page that disagrees with the script) per case, and expects each failure with
# its line.
#
#   bash check-layers-test.sh path/to/check-layers.sh
set -uo pipefail

check="$1"
page="$(cd "$(dirname "$check")/.." && pwd)/docs/architecture.md"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0

# A tree that keeps every rule: includes downwards, along allowed edges, from the composition
# root into every area, and tests using their own layer's tests and the shared support.
good_tree() {
  rm -rf "$tree" && mkdir -p "$tree"
  cd "$tree" || exit 1
  mkdir -p engine/core framework/core game/common game/save game/ui/common/document game/scopes \
           game/start-up tests/support tests/engine tests/game bench docs
  echo '#include <vector>' > engine/core/Log.h
  echo '#include "engine/core/Log.h"' > framework/core/CoreService.h
  printf '#include "framework/core/CoreService.h"\n#include "game/common/GameLocation.h"\n' > game/save/SaveObject.h
  echo '#include "engine/core/Log.h"' > game/common/GameLocation.h
  echo '#include "game/ui/common/ButtonView.h"' > game/ui/common/document/DocumentLabel.h
  echo '' > game/ui/common/ButtonView.h
  printf '#include "game/start-up/GamePlatform.h"\n#include "game/ui/common/document/DocumentLabel.h"\n' > game/scopes/RootScope.cpp
  echo '#include "game/scopes/RootScope.h"' > game/start-up/GameApplication.cpp
  echo '#include "engine/core/Log.h"' > tests/support/TestPlatform.h
  echo '#include "tests/support/TestPlatform.h"' > tests/engine/LogTests.cpp
  printf '#include "tests/engine/LogTests.h"\n#include "game/scopes/RootScope.h"\n' > tests/game/GameTestBed.h
  echo '#include "engine/core/Log.h"' > bench/BenchRatio.h
  echo 'list(APPEND ENGINE_BENCH_SOURCES LogBench.cpp)' > bench/engine_sources.cmake
  printf '#include "bench/BenchRatio.h"\n#include "engine/core/Log.h"\n' > bench/LogBench.cpp
  printf '#include "bench/BenchRatio.h"\n#include "game/save/SaveObject.h"\n' > bench/GameRunBench.cpp
  echo 'list(APPEND GAME_BENCH_SOURCES GameSession.h)' > bench/game_sources.cmake
  echo '#include "game/save/SaveObject.h"' > bench/GameSession.h
  # The project's own table of allowed edges, which the script checks against its list.
  sed -n '/<!-- allowed-edges -->/,/<!-- \/allowed-edges -->/p' "$page" > docs/architecture.md
}

expect_pass() {
  local output
  if ! output="$(bash "$check" --root "$tree" 2>&1)"; then
    echo "FAIL: the good tree was rejected:"; echo "$output"; failures=$((failures + 1))
  fi
}

# expect_fail NAME FILE LINE-TEXT EXPECTED: appends LINE-TEXT to FILE of a good tree and expects
# the check to fail with a line containing EXPECTED.
expect_fail() {
  local file="$2" text="$3"
  good_tree
  mkdir -p "$(dirname "$file")"
  echo "$text" >> "$file"
  expect_rejected "$1" "$4"
}

expect_rejected() {
  local name="$1" expected="$2" output
  if output="$(bash "$check" --root "$tree" 2>&1)"; then
    echo "FAIL: $name: the check passed"; failures=$((failures + 1))
  elif ! grep -qF -- "$expected" <<< "$output"; then
    echo "FAIL: $name: expected \"$expected\" in:"; echo "$output"; failures=$((failures + 1))
  fi
}

good_tree
expect_pass

# One bad include per case: name | file it is appended to | the include | what the report says.
while IFS='|' read -r name file text expected; do
  [ -n "$name" ] && expect_fail "$name" "$file" "$text" "$expected"
done <<'CASES'
engine includes game|engine/core/Log.h|#include "game/save/SaveObject.h"|engine/core/Log.h:2: include "game/save/SaveObject.h" — files of engine/ include only engine/
framework includes remote-settings|framework/core/CoreService.h|#include "remote-settings/Cache.h"|framework/core/CoreService.h:2: include "remote-settings/Cache.h"
an area includes scopes|game/save/SaveObject.h|#include "game/scopes/RootScope.h"|game/save/SaveObject.h:3: include "game/scopes/RootScope.h" — only scopes/ and start-up/
an area includes start-up|game/common/GameLocation.h|#include "game/start-up/GamePlatform.h"|game/common/GameLocation.h:2: include "game/start-up/GamePlatform.h" — only scopes/ and start-up/
an edge that is not allowed|game/common/GameLocation.h|#include "game/save/SaveObject.h"|game/common/GameLocation.h:2: include "game/save/SaveObject.h" — game/common/ may not include game/save/
a subfolder counts as its area|game/ui/common/document/DocumentLabel.h|#include "game/save/SaveObject.h"|game/ui/common/document/DocumentLabel.h:2: include "game/save/SaveObject.h" — game/ui/common/ may not
engine tests include game tests|tests/engine/LogTests.cpp|#include "tests/game/GameTestBed.h"|tests/engine/LogTests.cpp:2: include "tests/game/GameTestBed.h"
the test support includes the game|tests/support/TestPlatform.h|#include "game/save/SaveObject.h"|tests/support/TestPlatform.h:2: include "game/save/SaveObject.h"
the program includes tests|game/save/SaveObject.h|#include "tests/support/TestPlatform.h"|game/save/SaveObject.h:3: include "tests/support/TestPlatform.h" — only tests include tests/
an engine benchmark includes the framework|bench/LogBench.cpp|#include "framework/core/CoreService.h"|bench/LogBench.cpp:3: include "framework/core/CoreService.h"
a harness header includes the game|bench/BenchRatio.h|#include "game/save/SaveObject.h"|bench/BenchRatio.h:2: include "game/save/SaveObject.h"
an angle-bracket include|engine/core/Log.h|#  include <framework/core/CoreService.h>|engine/core/Log.h:2: include "framework/core/CoreService.h"
CASES

good_tree
sed -i 's/^<!-- \/allowed-edges -->$/| `unlisted` | `common` |\n&/' docs/architecture.md
expect_rejected "the page disagrees with the script" '> unlisted: common'

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "The layer check passed the good tree and rejected every bad include"

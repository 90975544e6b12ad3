#!/usr/bin/env bash
# Holds the layers and the game's areas: reads the includes of every C++ file of the project
# (tracked, or new and not ignored) and prints each include that crosses a boundary the wrong way
# as `file:line: include "x" — reason`, then exits with 1.
#
#   bash scripts/check-layers.sh [--root FOLDER]
#
# --root checks another copy of the project (a git work tree, or a plain folder, read whole).
#
# The rules:
# - The layers, lowest first: engine ← framework ← remote-settings ← game ← app. A file includes
#   only from its own layer and the layers below it, and no program file includes tests/ or bench/.
# - tests/<layer>/ ranks as its layer: it includes that layer and below, the tests of that layer
#   and below, and tests/support/. tests/support/ is the engine's: it includes engine/ and itself.
# - bench/: a benchmark (or a header the benchmarks of one layer share) listed in
#   bench/<layer>_sources.cmake ranks as that layer; the harness that every benchmark program
#   builds (each other file not named *Bench.cpp) ranks as the engine; any other
#   benchmark is a program of its own and ranks as app/. bench/ files may include bench/.
# - Inside game/, an area is a folder of game/ (ui/<name> under game/ui/; its subfolders belong to
#   it). Only scopes/ and start-up/ include scopes/ and start-up/; every other include from one
#   area into another must be an edge of ALLOWED_EDGES below, which docs/architecture.md §1 shows
#   as a table between the markers `<!-- allowed-edges -->` and `<!-- /allowed-edges -->`. When
#   the checked root holds that page, the two lists must agree.
set -euo pipefail

# area: the areas it may include ("*": every area).
ALLOWED_EDGES='
audio: common data save scenes
data: common
economy: common data
entities: audio data economy level save ui/level
integrations: common data
level: audio common data economy entities integrations save scenes ui/level ui/root
map: common data save scenes
save: common data
scenes: audio common data level map ui/root
scopes: *
start-up: *
ui/common: audio
ui/level: audio common data economy entities level scenes ui/common
ui/root: common scenes ui/common
'

usage() {
  echo "usage: $0 [--root FOLDER]" >&2
  exit 2
}

root="$(cd "$(dirname "$0")/.." && pwd)"
while [ $# -gt 0 ]; do
  case "$1" in
    --root)
      [ $# -ge 2 ] || usage
      root="$(cd "$2" && pwd)"
      shift 2
      ;;
    *) usage ;;
  esac
done
cd "$root"

# One edge list in a comparable form: "area: target target" with targets sorted, areas sorted.
normalise_edges() {
  awk -F: 'NF >= 2 { n = split($2, t, " "); if (n == 0) next; for (i = 2; i <= n; i++) { v = t[i]; j = i - 1;
             while (j > 0 && t[j] > v) { t[j + 1] = t[j]; j-- } t[j + 1] = v }
             line = $1 ":"; for (i = 1; i <= n; i++) line = line " " t[i]; print line }' | sort
}

failed=0

# The page's table: rows "| `area` | `target`, `target` |", "every area" for "*".
doc="docs/architecture.md"
if [ -f "$doc" ]; then
  documented="$(awk '/<!-- allowed-edges -->/ { inside = 1; next } /<!-- \/allowed-edges -->/ { inside = 0 }
      inside && /^\|/ && !/^\|[ -]*\|/ {
        n = split($0, cell, "|"); area = cell[2]; targets = cell[3]
        gsub(/[` ]/, "", area); if (area == "area") next
        gsub(/every area/, "*", targets); gsub(/—/, "", targets); gsub(/[`,]/, " ", targets)
        print area ": " targets }' "$doc" | normalise_edges)"
  expected="$(printf '%s\n' "$ALLOWED_EDGES" | normalise_edges)"
  if [ -z "$documented" ]; then
    echo "$doc: no table of allowed edges between <!-- allowed-edges --> markers"
    failed=1
  elif [ "$documented" != "$expected" ]; then
    echo "$doc: the allowed edges differ from scripts/check-layers.sh:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$documented") | sed -n "s/^[<>] /  &/p" || true
    echo "  (< the script, > the page)"
    failed=1
  fi
fi

if git rev-parse --show-toplevel >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel)" = "$root" ]; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
else
  mapfile -t files < <(find . \( -name '.git' -o -name 'build*' \) -prune -o \
                              -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort)
fi

# "bench/File.cpp layer" for each benchmark or header listed in a layer's benchmark list.
bench_layers=""
for list in bench/*_sources.cmake; do
  [ -f "$list" ] || continue
  layer="$(basename "$list" _sources.cmake)"
  for name in $(grep -oE '[A-Za-z0-9_./-]+\.(cpp|h)\b' "$list" || true); do
    bench_layers+="bench/$name $layer"$'\n'
  done
done

set +e
printf '%s\n' "${files[@]}" | awk -v edges="$ALLOWED_EDGES" -v benchLayers="$bench_layers" -v docFailed="$failed" '
BEGIN {
  rank["engine"] = 0; rank["framework"] = 1; rank["remote-settings"] = 2; rank["game"] = 3
  rank["app"] = 4
  for (name in rank) layerName[rank[name]] = name
  n = split(edges, lines, "\n")
  for (i = 1; i <= n; i++) {
    if (split(lines[i], parts, ":") < 2) continue
    m = split(parts[2], targets, " ")
    for (j = 1; j <= m; j++) allowed[parts[1] SUBSEP targets[j]] = 1
  }
  n = split(benchLayers, lines, "\n")
  for (i = 1; i <= n; i++) if (split(lines[i], parts, " ") == 2) benchRank[parts[1]] = rank[parts[2]]
  violations = 0; includes = 0; checked = 0
}

function top(path,   p) { split(path, p, "/"); return p[1] }
function second(path,   p) { split(path, p, "/"); return p[2] }

# The layer a file ranks as; -1 when it stands outside the rules.
function fileRank(file,   t, name) {
  t = top(file)
  if (t in rank) return rank[t]
  if (t == "tests") {
    if (second(file) == "support") return 0
    return (second(file) in rank) ? rank[second(file)] : rank["app"]
  }
  if (t == "bench") {
    if (file in benchRank) return benchRank[file]
    name = file; sub(/.*\//, "", name)
    return (name ~ /Bench\.cpp$/) ? rank["app"] : 0
  }
  return -1
}

function area(path,   p, n) {
  n = split(path, p, "/")
  if (p[1] != "game" || n < 3) return ""
  if (p[2] == "ui" && n >= 4) return "ui/" p[3]
  return p[2]
}

# Who the rule speaks of, for the message.
function owner(file,   t) {
  t = top(file)
  if (t == "tests") return (second(file) == "support") ? "the shared test support files" : "tests of " second(file) "/"
  if (t == "bench") return "benchmarks of " layerName[fileRank(file)] "/"
  return "files of " t "/"
}

function report(file, line, inc, reason) {
  printf "%s:%d: include \"%s\" — %s\n", file, line, inc, reason
  violations++
}

function check(file, line, inc,   r, t, s, from, to) {
  r = fileRank(file)
  if (r < 0) return
  t = top(inc)
  if (t in rank) {
    if (rank[t] > r) {
      report(file, line, inc, owner(file) " include only " layerName[r] "/ and the layers below it")
      return
    }
  } else if (t == "tests") {
    if (top(file) != "tests") { report(file, line, inc, "only tests include tests/"); return }
    s = second(inc)
    if (s != "support") {
      if (second(file) == "support") {
        report(file, line, inc, "tests/support/ serves the tests of every layer and includes only engine/")
        return
      }
      if (((s in rank) ? rank[s] : rank["app"]) > r) {
        report(file, line, inc, owner(file) " include only the tests of " layerName[r] "/ and below, and tests/support/")
        return
      }
    }
  } else if (t == "bench") {
    if (top(file) != "bench") { report(file, line, inc, "only benchmarks include bench/"); return }
  } else {
    return
  }

  from = area(file); to = area(inc)
  if (from == "" || to == "" || from == to) return
  if (to == "scopes" || to == "start-up") {
    if (from != "scopes" && from != "start-up")
      report(file, line, inc, "only scopes/ and start-up/ include game/" to "/")
    return
  }
  if (!((from SUBSEP "*") in allowed) && !((from SUBSEP to) in allowed))
    report(file, line, inc, "game/" from "/ may not include game/" to "/ (allowed edges: docs/architecture.md §1 and scripts/check-layers.sh)")
}

{
  file = $0
  if (file == "") next
  lineNumber = 0
  while ((getline text < file) > 0) {
    lineNumber++
    if (text !~ /^[ \t]*#[ \t]*include[ \t]*["<]/) continue
    inc = text
    sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", inc)
    sub(/[">].*$/, "", inc)
    includes++
    check(file, lineNumber, inc)
  }
  close(file)
  checked++
}

END {
  if (violations > 0) exit 1
  if (docFailed) exit 0
  printf "Layers: %d includes of %d files keep to the layers and the allowed edges\n", includes, checked
}
'
status=$?
set -e
if [ $status -ne 0 ] || [ $failed -ne 0 ]; then exit 1; fi

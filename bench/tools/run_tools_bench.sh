#!/usr/bin/env bash
# Times dbbuild and valmerge on a generated 3000-card list and 5001-line price
# list against their baselines, all in one run on this machine.
# Usage: run_tools_bench.sh BUILD_DIR [RUNS] [WORK_DIR]
# Without WORK_DIR the files go to a temporary folder that is removed at the end.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../median_ms.sh"
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-20}
if [ -n "${3:-}" ]; then
  work=$3
else
  work=$(mktemp -d /tmp/tools-bench-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
helper=$build/bench/tools/tools_bench_helper
dbbuild=$build/tools/dbbuild/dbbuild
valmerge=$build/tools/valmerge/valmerge
mkdir -p "$work"
cd "$work"
"$helper" generate "$work"

build_ms=$(median_ms "$dbbuild" x x)
list_ms=$(median_ms "$helper" read-list-write-records "$work")
# valmerge starts each run from the freshly built database, so that it
# writes every record it finds a price for.
cp cardvlt.cvx fresh.cvx
fresh_database() { cp fresh.cvx cardvlt.cvx; }
reset=fresh_database
merge_ms=$(median_ms "$valmerge" x x)
db_ms=$(median_ms "$helper" read-write-database "$work")
reset=true
cards=$(( $(stat -c %s cardvlt.cvx) / 1308 ))
echo "cards: $cards, price lines: $(grep -c . price.lst), runs: $runs (median)"
echo "dbbuild x x:                     $build_ms ms"
echo "baseline (list + 2 x records):   $list_ms ms   ratio $(awk "BEGIN {printf \"%.2f\", $build_ms / $list_ms}") (goal <= 3)"
echo "valmerge x x:                    $merge_ms ms"
echo "baseline (database read+write):  $db_ms ms   ratio $(awk "BEGIN {printf \"%.2f\", $merge_ms / $db_ms}") (goal <= 3)"

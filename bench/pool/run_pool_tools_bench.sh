#!/usr/bin/env bash
# Times dbbuild and valmerge on generated pools against their raw I/O
# (dbbuild: reading card.lst and writing the database once; valmerge: reading
# price.lst and reading and writing the database once), at two sizes ten
# times apart: 3,500 cards with 10,000 price lines and 35,000 with 100,000.
# Goals: at most 2 times the raw I/O at the larger size, and the time growing
# linearly (ten times the data, at most twelve times the time). Also shown:
# valmerge with 500,000 price lines (one line per printing).
# Usage: run_pool_tools_bench.sh BUILD_DIR [RUNS] [WORK_DIR]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../median_ms.sh"
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-7}
work=${3:-$(mktemp -d)}
helper=$build/bench/pool/pool_tools_helper
dbbuild=$build/tools/dbbuild/dbbuild
valmerge=$build/tools/valmerge/valmerge
mkdir -p "$work"

ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
fresh_database() { cp fresh.cvx cardvlt.cvx; }

declare -A build_ms merge_ms
fail=0
for size in "3500 10000" "35000 100000" "35000 500000"; do
  set -- $size
  dir=$work/pool-$1-$2
  mkdir -p "$dir"
  cd "$dir"
  "$helper" generate "$dir" "$1" "$2"
  reset=true
  b=$(median_ms "$dbbuild" x x)
  raw_b=$(median_ms "$helper" raw-dbbuild "$dir")
  cp cardvlt.cvx fresh.cvx
  reset=fresh_database
  m=$(median_ms "$valmerge" x x)
  raw_m=$(median_ms "$helper" raw-valmerge "$dir")
  reset=true
  build_ms[$1-$2]=$b
  merge_ms[$1-$2]=$m
  echo "$1 cards, $2 price lines:"
  echo "  dbbuild   $b ms, raw I/O $raw_b ms, ratio $(ratio "$b" "$raw_b")"
  echo "  valmerge  $m ms, raw I/O $raw_m ms, ratio $(ratio "$m" "$raw_m")"
  if [ "$1-$2" = 35000-100000 ]; then
    awk "BEGIN {exit !($b > 2 * $raw_b)}" && { echo "  GOAL MISSED: dbbuild above 2 x its raw I/O"; fail=1; }
    awk "BEGIN {exit !($m > 2 * $raw_m)}" && { echo "  GOAL MISSED: valmerge above 2 x its raw I/O"; fail=1; }
  fi
  cd "$work"
done
growth_b=$(ratio "${build_ms[35000-100000]}" "${build_ms[3500-10000]}")
growth_m=$(ratio "${merge_ms[35000-100000]}" "${merge_ms[3500-10000]}")
echo "growth at ten times the data: dbbuild x$growth_b, valmerge x$growth_m (goal <= 12)"
awk "BEGIN {exit !($growth_b > 12 || $growth_m > 12)}" && { echo "GOAL MISSED: growth beyond linear"; fail=1; }
echo "folder: $work"
exit $fail

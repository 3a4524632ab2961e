#!/usr/bin/env bash
# Times deckcheck on a 4000-row deck and deckconv on a 4000-line list against
# a generated 35,000-card database, next to `cat` of the files each reads.
# Goal: deckcheck at most 3 times `cat` of the database and the deck.
# Usage: run_names_bench.sh BUILD_DIR [RUNS] [WORK_DIR]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-11}
work=${3:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"
"$build/bench/names/names_bench_data" "$work"
deckcheck=$build/tools/deckcheck/deckcheck
deckconv=$build/tools/deckconv/deckconv

# Median wall time in milliseconds of RUNS runs of a command (its exit status
# is not looked at: an illegal deck exits 4).
median_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

cat cardvlt.cvx deck.tek list.txt > /dev/null  # into the page cache
check_ms=$(median_ms "$deckcheck" --format bench.fmt deck.tek)
cat_deck_ms=$(median_ms cat cardvlt.cvx deck.tek)
conv_ms=$(median_ms "$deckconv" --force list.txt out.tek)
cat_list_ms=$(median_ms cat cardvlt.cvx list.txt)
echo "cards: $(( $(stat -c %s cardvlt.cvx) / 1308 )), deck rows: $(( $(grep -c . deck.tek) - 1 )), runs: $runs (median), folder: $work"
echo "deckcheck, 4000 rows:            $check_ms ms"
echo "cat database + deck:             $cat_deck_ms ms   ratio $(awk "BEGIN {printf \"%.2f\", $check_ms / $cat_deck_ms}") (goal <= 3)"
echo "deckconv, 4000 lines:            $conv_ms ms"
echo "cat database + list:             $cat_list_ms ms   ratio $(awk "BEGIN {printf \"%.2f\", $conv_ms / $cat_list_ms}")"

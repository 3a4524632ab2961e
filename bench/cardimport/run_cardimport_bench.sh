#!/usr/bin/env bash
# Times cardimport on a generated bulk file of at least 300 MB against reading
# the file once (cat, warm), and its peak memory against the file size.
# Usage: bench/cardimport/run_cardimport_bench.sh BUILD_DIR [MB]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_cardimport_bench.sh BUILD_DIR [MB]}" && pwd)
mb=${2:-320}
work=$(mktemp -d /tmp/cardimport-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
file="$work/default-cards.json"
python3 "$here/make_bulk_file.py" "$file" "$mb"
size=$(stat -c %s "$file")
cat "$file" >/dev/null  # warm the page cache

best() {  # the best of three runs of a command, in seconds
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

cd "$work"
cat_time=$(best sh -c "cat '$file' > /dev/null")
import_time=$(best "$build/tools/cardimport/cardimport" --force "$file")
/usr/bin/time -v "$build/tools/cardimport/cardimport" --force "$file" >/dev/null 2>"$work/time.txt"
peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
echo "file:        $size bytes"
echo "cat:         $cat_time s"
echo "cardimport:  $import_time s (ratio $(echo "scale=2; $import_time / $cat_time" | bc))"
echo "peak memory: $((peak_kb * 1024)) bytes ($(echo "scale=2; $peak_kb * 1024 / $size" | bc) x the file)"

#!/usr/bin/env bash
# Times cardimport on a generated bulk file of at least 300 MB against reading
# the file once (cat, warm), and its peak memory against the file size. With
# a build made with -DCARDVAULT_BENCH=ON it also shows the floors: read() of
# the file into memory and simdjson's own parse of it (import_ceiling). The
# same file packed with gzip, xz and bzip2 is then read too: its time, and its
# peak memory against the unpacked size (the goal: under twice that).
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
ceiling="$build/bench/cardimport/import_ceiling"
if [ -x "$ceiling" ]; then "$ceiling" "$file"; fi

for packer in gzip xz bzip2; do
  "$packer" -1 -c "$file" > "$file.packed"
  packed_time=$(best "$build/tools/cardimport/cardimport" --force "$file.packed")
  /usr/bin/time -v "$build/tools/cardimport/cardimport" --force "$file.packed" >/dev/null 2>"$work/time.txt"
  peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  echo "$packer:        $packed_time s, peak memory $(echo "scale=2; $peak_kb * 1024 / $size" | bc) x the unpacked file"
done
rm -f "$file.packed"

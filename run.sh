#!/usr/bin/env bash
# Builds everything, prepares the sample workspace in workspace/ (the data
# files of data/, the card database built by dbbuild and priced by valmerge)
# and starts CardVault there. Usage: ./run.sh [deck file]
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCARDVAULT_TESTS=OFF >/dev/null
cmake --build build -j "$jobs" --target CardVault dbbuild valmerge webtab deckcheck >/dev/null
mkdir -p workspace
cd workspace
# The sample files are copied only where the workspace lacks them, so decks
# saved here and edited lists survive the next run.
for f in "$root"/data/* "$root"/data/formats/*.fmt; do
  name=$(basename "$f")
  [ -f "$f" ] || continue
  [ "$name" = README.md ] && continue
  [ -e "$name" ] || cp "$f" "$name"
done
if [ ! -s cardvlt.cvx ] || [ card.lst -nt cardvlt.cvx ] || [ price.lst -nt cardvlt.cvx ]; then
  "$root/build/tools/dbbuild/dbbuild" x x >/dev/null
  "$root/build/tools/valmerge/valmerge" x x >/dev/null
fi
exec "$root/build/app/CardVault" "$@"

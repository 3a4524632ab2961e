#!/usr/bin/env bash
# Builds everything, prepares the sample workspace in workspace/ (the data
# files of data/, the card database built by dbbuild and priced by valmerge)
# and starts CardVault there. Usage: ./run.sh [deck file]
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Its own build folder, so that it never changes the one the tests use.
build="$root/build-run"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Shows what a step printed when it fails and stops with the step's exit
# status; says nothing when it succeeds.
quietly() {
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "run.sh: failed (exit status $status): $*" >&2
    exit "$status"
  fi
}
echo "Building in build-run/ (the first time takes a few minutes)..."
quietly cmake -S . -B "$build" -DCARDVAULT_TESTS=OFF
quietly cmake --build "$build" -j "$jobs" --target CardVault dbbuild valmerge webtab cardimport deckconv deckcheck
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
  quietly "$build/tools/dbbuild/dbbuild" x x
  quietly "$build/tools/valmerge/valmerge" x x
fi
rm -f "$log"
trap - EXIT
exec "$build/app/CardVault" "$@"

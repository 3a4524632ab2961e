#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Usage: ./test.sh [build-folder] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
build=${1:-build}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
# The tests are switched on every time, whatever an earlier configuration said.
cmake -S . -B "$build" -DCARDVAULT_TESTS=ON -DCARDVAULT_WERROR=ON "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"

#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [build-folder] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
build=${1:-build}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCARDVAULT_WERROR=ON "$@"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing: as root
# with apt-get, otherwise it prints the command to run and fails.
set -euo pipefail
packages=(g++ cmake libgtest-dev libsimdjson-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  apt-get install -y "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds Tavolux and starts its window. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset); Tavolux needs a desktop session." >&2
  exit 1
fi
bash scripts/deps.sh build run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target tavolux
exec build/app/tavolux

#!/usr/bin/env bash
# Builds Tavolux and runs every test. Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

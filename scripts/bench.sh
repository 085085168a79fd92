#!/usr/bin/env bash
# Builds and runs the benchmarks: our encoder against libqrencode and libzint, then the window's
# Update against one encoding. Extra arguments go to both benchmark programs
# (for example --benchmark_filter=v40). Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVOLUX_BUILD_APP=ON -DTAVOLUX_BUILD_BENCH=ON
cmake --build build -j "$(nproc)" --target encoder_bench window_bench
build/bench/encoder_bench "$@"
QT_QPA_PLATFORM=offscreen build/bench/window_bench "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the encoder's fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz and runs it for SECONDS (default 60; 0 runs until stopped) in one process.
# Installs what is missing.
# Usage: scripts/fuzz.sh [SECONDS] [libFuzzer options...]
#   e.g. nice -n 19 bash scripts/fuzz.sh 1800
#        bash scripts/fuzz.sh 0 build-fuzz/artifacts/crash-...   (runs one saved input again)
# New inputs go to build-fuzz/corpus, crashing ones to build-fuzz/artifacts; the seeds in
# tests/fuzz_corpus are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;;
esac

bash scripts/deps.sh build fuzz

cmake -S fuzz -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target qrcode_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/artifacts
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

# 24 header bytes and up to 20 000 UTF-16 code units.
inputs=(build-fuzz/corpus tests/fuzz_corpus)
for arg in "$@"; do
  [ -f "$arg" ] && inputs=()   # a file named on the command line is run alone
done
exec build-fuzz/qrcode_fuzzer -max_len=40024 -timeout=60 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ \
  "$@" "${inputs[@]}"

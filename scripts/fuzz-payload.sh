#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzer of the payload parsers and the key=value entry point of --compose with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz and runs it for SECONDS
# (default 60; 0 runs until stopped). Installs what is missing.
# Usage: scripts/fuzz-payload.sh [SECONDS] [libFuzzer options...]
# New inputs go to build-fuzz/corpus-payload, crashing ones to build-fuzz/artifacts-payload; the
# seeds in tests/fuzz_corpus_payload are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz-payload.sh: SECONDS must be a whole number" >&2; exit 2 ;;
esac

bash scripts/deps.sh build fuzz

cmake -S fuzz -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target payload_fuzzer

mkdir -p build-fuzz/corpus-payload build-fuzz/artifacts-payload
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

inputs=(build-fuzz/corpus-payload tests/fuzz_corpus_payload)
for arg in "$@"; do
  [ -f "$arg" ] && inputs=()   # a file named on the command line is run alone
done
exec build-fuzz/payload_fuzzer -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix=build-fuzz/artifacts-payload/ \
  "$@" "${inputs[@]}"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What fuzz.sh, fuzz-cli.sh and fuzz-payload.sh share: builds one libFuzzer target with clang
# (AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz, installing what is missing, and
# runs it for SECONDS (default 60; 0 runs until stopped) in one process.
# Usage: scripts/fuzz-run.sh SCRIPT TARGET PART MAX_LEN TIMEOUT RSS_MB [SECONDS] [options...]
#   SCRIPT names the caller in messages. PART names the folders: new inputs go to
#   build-fuzz/corpus-PART, crashing ones to build-fuzz/artifacts-PART, and the seeds in
#   tests/fuzz_corpus_PART are only read (without PART: corpus, artifacts, tests/fuzz_corpus).
#   MAX_LEN, TIMEOUT and RSS_MB are libFuzzer's -max_len, -timeout and -rss_limit_mb.
#   A file named among the options is run alone.
set -euo pipefail
cd "$(dirname "$0")/.."

script=$1 target=$2 part=$3 max_len=$4 timeout=$5 rss=$6
shift 6
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
case "$seconds" in
  ''|*[!0-9]*) echo "$script: SECONDS must be a whole number" >&2; exit 2 ;;
esac

bash scripts/deps.sh build fuzz

cmake -S fuzz -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target "$target"

corpus=build-fuzz/corpus${part:+-$part}
artifacts=build-fuzz/artifacts${part:+-$part}
mkdir -p "$corpus" "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

inputs=("$corpus" "tests/fuzz_corpus${part:+_$part}")
for arg in "$@"; do
  [ -f "$arg" ] && inputs=()   # a file named on the command line is run alone
done
exec "build-fuzz/$target" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb="$rss" \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$@" "${inputs[@]}"

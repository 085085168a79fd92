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
# -max_len: 24 header bytes and up to 20 000 UTF-16 code units.
exec bash "$(dirname "$0")/fuzz-run.sh" fuzz.sh qrcode_fuzzer "" 40024 60 4096 "$@"

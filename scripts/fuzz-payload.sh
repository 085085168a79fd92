#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzer of the payload parsers and the key=value arguments of --compose with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz and runs it for SECONDS
# (default 60; 0 runs until stopped). Installs what is missing.
# Usage: scripts/fuzz-payload.sh [SECONDS] [libFuzzer options...]
# New inputs go to build-fuzz/corpus-payload, crashing ones to build-fuzz/artifacts-payload; the
# seeds in tests/fuzz_corpus_payload are only read.
exec bash "$(dirname "$0")/fuzz-run.sh" fuzz-payload.sh payload_fuzzer payload 4096 10 2048 "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzer of tavolux-cli's input handling (arguments, UTF-8, batch lines) with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz and runs it for SECONDS
# (default 60; 0 runs until stopped). Installs what is missing.
# Usage: scripts/fuzz-cli.sh [SECONDS] [libFuzzer options...]
# New inputs go to build-fuzz/corpus-cli, crashing ones to build-fuzz/artifacts-cli; the seeds in
# tests/fuzz_corpus_cli are only read.
exec bash "$(dirname "$0")/fuzz-run.sh" fuzz-cli.sh cli_fuzzer cli 4096 10 2048 "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tavolux and runs every test, then builds and runs every test again under AddressSanitizer
# and UndefinedBehaviorSanitizer with leak detection. Installs the Debian packages it needs when
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# This is the full check that continuous integration runs: a test that needs a program the build's
# packages install fails when the program is missing, instead of skipping
# (tests/support/RequiredTool.h).
export CI=true

bash scripts/deps.sh build cross
jobs=$(nproc)

# The build as shipped, for the prefix of the Debian packages that scripts/package.sh makes of it.
normal_leg() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTAVOLUX_BUILD_APP=ON \
    -DTAVOLUX_BUILD_TESTS=ON -DTAVOLUX_BUILD_BENCH=ON
  cmake --build build -j "$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
}

# The same tests in their own build folder, with every sanitizer report fatal: memory errors and
# undefined behaviour abort the test at once, leaks fail it at exit. Leaks of third-party
# libraries go in scripts/lsan.supp, never those of our own code.
sanitizer_leg() {
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLUX_BUILD_APP=ON \
    -DTAVOLUX_BUILD_TESTS=ON -DTAVOLUX_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=1 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$jobs"
}

# ThreadSanitizer on what runs on several threads: the encoder on threads against its one-thread
# results, and tavolux-cli's batch (which encodes and writes on several threads) through its
# tests. Only those programs are built, so that the leg stays short. A data race fails the test.
tsan_leg() {
  local flags="-fsanitize=thread -fno-omit-frame-pointer"
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLUX_BUILD_APP=OFF \
    -DTAVOLUX_BUILD_TESTS=ON -DTAVOLUX_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
  cmake --build build-tsan -j "$jobs" --target qrcode_thread_tests tavolux-cli cli_tests
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" --no-tests=error \
    -R '^(EncodeOnThreads|CliBatchTest|CliBatchStopTest|CliComposeBatchTest|Signals/CliInterruptTest)\.|^CliFamilyTest\.Batch'
}

# The library, the writers and their tests with a second compiler and standard library: clang++
# and libc++, with GoogleTest built from Debian's sources against libc++ (the installed one is
# built against libstdc++, as are Qt and Google Benchmark, so the window and the benchmark stay
# out). Warnings fail both of these legs, so that they stay warning-free.
libcxx_leg() {
  cmake -S . -B build-libcxx --toolchain cmake/ClangLibcxx.cmake -DCMAKE_BUILD_TYPE=Release \
    -DTAVOLUX_BUILD_APP=OFF -DTAVOLUX_BUILD_TESTS=ON -DTAVOLUX_BUILD_BENCH=OFF \
    -DTAVOLUX_GTEST_SOURCE_DIR=/usr/src/googletest -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build build-libcxx -j "$jobs"
  ctest --test-dir build-libcxx --output-on-failure -j "$jobs"
}

# The encoder for Windows: the MinGW-w64 cross compiler, GoogleTest built from Debian's sources,
# the encoder's tests run under Wine (the zbar round trips stay out: there is no zbar for
# Windows). The Wine prefix is made once, in the build folder; one Wine server stays up for the
# whole run instead of starting for each test.
mingw_leg() (
  cmake -S . -B build-mingw --toolchain cmake/MinGW-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DTAVOLUX_ENCODER_ONLY=ON -DTAVOLUX_BUILD_APP=OFF -DTAVOLUX_BUILD_TESTS=ON \
    -DTAVOLUX_BUILD_BENCH=OFF -DTAVOLUX_GTEST_SOURCE_DIR=/usr/src/googletest \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  cmake --build build-mingw -j "$jobs"
  export WINEPREFIX="$PWD/build-mingw/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  wineserver --persistent || true  # already up
  trap 'wineserver --kill' EXIT
  wineboot --init
  ctest --test-dir build-mingw --output-on-failure -j "$jobs"
)

normal_leg
# The install layout and the Debian package, from the release build above (scripts/package.sh).
echo "== Package check: install tree, .deb, lintian, programs outside the tree"
bash scripts/package.sh
echo "== ThreadSanitizer leg: the encoder on threads, the CLI's batch (build-tsan)"
tsan_leg
echo "== Sanitizer leg: AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer (build-asan)"
sanitizer_leg
echo "== clang++ and libc++ leg (build-libcxx)"
libcxx_leg
echo "== MinGW-w64 leg, tests under Wine (build-mingw)"
mingw_leg

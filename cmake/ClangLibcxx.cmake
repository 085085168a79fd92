# SPDX-License-Identifier: MIT
# Toolchain file: clang++ with LLVM's C++ library (Debian clang, libc++-dev, libc++abi-dev), to
# hold the code to a second compiler and standard library. Libraries built against libstdc++
# (Qt, the installed GoogleTest and Google Benchmark) cannot be linked in: build GoogleTest from
# source (TAVOLUX_GTEST_SOURCE_DIR) and leave the window and the benchmark off.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-stdlib=libc++")

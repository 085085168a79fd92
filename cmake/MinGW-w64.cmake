# SPDX-License-Identifier: MIT
# Toolchain file: 64-bit Windows programs from the MinGW-w64 cross compiler (Debian
# g++-mingw-w64-x86-64-posix), run under Wine (Debian wine, wine64) by CTest. Use with
# TAVOLUX_ENCODER_ONLY and GoogleTest built from source (TAVOLUX_GTEST_SOURCE_DIR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: libgcc, libstdc++ and winpthread linked in, so that Wine needs no
# compiler DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The Wine prefix lives in the build folder (created on the first run, which takes a while);
# WINEDEBUG=-all keeps Wine's own messages out of the test output, and the overrides keep it
# from offering to install .NET and a web engine.
find_program(TAVOLUX_WINE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${TAVOLUX_WINE})

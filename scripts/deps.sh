#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Tavolux needs, when they are missing.
# Usage: scripts/deps.sh [build|run|fuzz|cross|package|bench]...   (build is always included)
#   build    compilers, libraries, help2man, and the readers the tests use (zbar, librsvg,
#            poppler, and jsQR run by Node.js, which scripts/jsqr.sh installs with npm)
#   run      Qt's platform plugins, to show the window
#   fuzz     clang with libFuzzer and the sanitizer runtimes
#   cross    the other two compiler legs: clang with libc++, and MinGW-w64 with Wine to run tests
#   package  the Debian package tools and checkers
#   bench    the peers and tools the benchmarks time against
set -euo pipefail

packages=(cmake g++ make pkgconf qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          libjpeg62-turbo-dev libpng-dev libcairo2-dev fonts-dejavu-core googletest libgtest-dev
          libbenchmark-dev libzbar-dev zbar-tools librsvg2-bin poppler-utils libqrencode-dev
          libzint-dev help2man zsh zint)
# help2man: tavolux-cli's man page, made at build time; zsh: a test runs tavolux-cli's zsh
# completion script to check it against --help; zint: the independent encoder that the tests
# hold Micro QR and rMQR symbols to, module for module; nodejs and npm: jsQR, the second reader
# that the tests hold codes to (what a web page shows), in pinned versions from npm. A Node.js
# installed otherwise (with its own npm) serves as well.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
for extra in "$@"; do
  case "$extra" in
    build) ;;
    run) packages+=(qt6-qpa-plugins) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm-14) ;;  # llvm-14: readable sanitizer stacks
    cross) packages+=(clang libc++-dev libc++abi-dev g++-mingw-w64-x86-64-posix wine wine64) ;;
    # appstream: appstreamcli validates the AppStream metainfo.
    package) packages+=(dpkg-dev fakeroot file lintian desktop-file-utils appstream) ;;
    bench) packages+=(hyperfine qrencode) ;;
    *) echo "deps.sh: unknown set '$extra'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Not a Debian package: installed for the user running the build, outside the source tree.
bash "$(dirname "$0")/jsqr.sh"

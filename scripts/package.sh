#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Package check: installs Tavolux into a scratch root and checks the files and the desktop entry,
# builds the Debian package with CPack and checks it with lintian (errors fail) and its control
# fields, unpacks it and makes a code with the unpacked tavolux-cli that zbar reads back, and
# builds two programs outside the tree against the scratch install: one with
# find_package(TavoluxQRCode), one with pkg-config alone.
#
# Reuses build/ (the release build of scripts/test.sh) and configures it for the /usr prefix.
# Installs the Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build package
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package.sh: FAIL: $*" >&2; exit 1; }
step() { echo "== package: $*"; }

# A fresh build folder gets the programs and the library only; an existing one keeps its options.
options=()
[ -f build/CMakeCache.txt ] || options=(-DTAVOLUX_BUILD_TESTS=OFF -DTAVOLUX_BUILD_BENCH=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr "${options[@]}" >/dev/null
cmake --build build -j "$jobs"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' build/CMakeCache.txt)

step "cmake --install into a scratch root"
root=$scratch/root
cmake --install build --prefix "$root" >/dev/null
has_cli=no
[ -f "$root/bin/tavolux-cli" ] && has_cli=yes
expected=(
  bin/tavolux
  share/applications/tavolux.desktop
  share/icons/hicolor/64x64/apps/tavolux.png
  share/icons/hicolor/scalable/apps/tavolux.svg
  share/man/man1/tavolux.1.gz
  share/doc/tavolux/copyright
  share/doc/tavolux/changelog.gz
  include/qrcode/QRCodeGenerator.h
  "$libdir/libqrcode.a"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeConfig.cmake"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeConfigVersion.cmake"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeTargets.cmake"
  "$libdir/pkgconfig/tavolux-qrcode.pc"
)
[ "$has_cli" = yes ] && expected+=(bin/tavolux-cli share/man/man1/tavolux-cli.1.gz)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "cmake --install did not install $f"
done
(cd "$root" && find . -type f | sort | sed 's|^\./|  |')
desktop-file-validate "$root/share/applications/tavolux.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
file "$root/share/icons/hicolor/64x64/apps/tavolux.png" | grep -q "PNG image data, 64 x 64" ||
  fail "the hicolor 64x64 icon is not a 64 x 64 PNG"
for page in "$root"/share/man/man1/*.1.gz; do
  out=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1) ||
    fail "groff cannot format $(basename "$page")"
  [ -z "$out" ] || fail "groff warns on $(basename "$page"): $out"
done

step "cpack -G DEB"
(cd build && cpack -G DEB -B "$scratch/deb" >/dev/null)
arch=$(dpkg --print-architecture)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build/CMakeCache.txt)
[ -n "$version" ] || version=$(grep -m1 -o 'VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f2)
deb=$scratch/deb/tavolux_${version}_${arch}.deb
[ -f "$deb" ] || fail "cpack made $(ls "$scratch/deb"), not $(basename "$deb")"
dpkg-deb --field "$deb"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the package does not depend on Qt 6 Widgets"
dpkg-deb -f "$deb" Version | grep -qx "$version" || fail "package version is not $version"
# Every file and folder belongs to root; nothing is writable by group or others.
dpkg-deb -c "$deb" | awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w" \
  {print; bad = 1} END {exit bad}' || fail "files above are not owned by root or are writable"

step "lintian"
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" || fail "lintian reports errors"

step "dpkg-deb -x, then the unpacked programs"
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
for program in tavolux tavolux-cli; do
  [ "$program" = tavolux-cli ] && [ "$has_cli" = no ] && continue
  file "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
if [ "$has_cli" = yes ]; then
  text="https://example.com/tavolux/$RANDOM"
  "$unpacked/usr/bin/tavolux-cli" -o "$scratch/cli.png" "$text" ||
    fail "the unpacked tavolux-cli could not make a PNG"
  read_back=$(zbarimg --raw -q "$scratch/cli.png" 2>/dev/null) || fail "zbar cannot read the unpacked tavolux-cli's PNG"
  [ "$read_back" = "$text" ] || fail "zbar read '$read_back' from tavolux-cli's PNG, not '$text'"
else
  echo "tavolux-cli is not part of this build: skipped"
fi

# Builds nothing more than the outside program: decodes its PBM with zbar.
check_symbol() {  # PROGRAM LABEL
  local text="Tavolux $2 $RANDOM" got
  "$1" "$text" >"$scratch/symbol.pbm" || fail "the $2 program failed"
  got=$(zbarimg --raw -q "$scratch/symbol.pbm" 2>/dev/null) || fail "zbar cannot read the $2 program's symbol"
  [ "$got" = "$text" ] || fail "zbar read '$got' from the $2 program, not '$text'"
}

step "outside CMake project with find_package(TavoluxQRCode)"
cmake -S tests/packaging/outside -B "$scratch/outside" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$root" >/dev/null
cmake --build "$scratch/outside" >/dev/null
check_symbol "$scratch/outside/encode_pbm" find_package

step "outside program built with pkg-config (scratch install, then the unpacked package)"
for tree in "$root" "$unpacked/usr"; do
  # shellcheck disable=SC2046  # pkg-config's output is a list of words
  g++ -std=c++20 -O2 -o "$scratch/encode_pbm_pc" tests/packaging/outside/EncodePbm.cpp \
    $(PKG_CONFIG_PATH="$tree/$libdir/pkgconfig" pkg-config --cflags --libs tavolux-qrcode)
  check_symbol "$scratch/encode_pbm_pc" pkg-config
done
echo "== package: all checks passed ($(basename "$deb"))"

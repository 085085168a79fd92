#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Package check: installs Tavolux into a scratch root and checks the files, the desktop entry, the
# AppStream metainfo and the shared library (SONAME, exported symbols); builds the three Debian
# packages with one CPack run (tavolux, libtavolux-qrcode1, libtavolux-qrcode-dev) and checks
# their control fields, their files and lintian's verdict (no error, no warning, no hardening
# note); unpacks them and makes a code with the unpacked tavolux-cli that zbar reads back, and
# builds two programs outside the tree against the unpacked -dev package, one with
# find_package(TavoluxQRCode) and one with pkg-config alone, which link the shared library and
# run.
#
# Reuses build/ (the release build of scripts/test.sh). A fresh build/ is configured for the
# prefix /usr; one configured for another prefix, or without the multiarch library folder, is
# refused rather than packaged into the wrong folders. Installs the Debian packages it needs when
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build package
jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package.sh: FAIL: $*" >&2; exit 1; }
step() { echo "== package: $*"; }
cached() { sed -n "s/^$1:[A-Z]*=//p" build/CMakeCache.txt; }
# Matches in a pipe go to /dev/null rather than through grep -q, which stops reading at the first
# one: the writer would then die of SIGPIPE and fail the pipe under pipefail.

# A fresh build folder gets the programs and the library only; an existing one keeps its options.
options=()
[ -f build/CMakeCache.txt ] ||
  options=(-DCMAKE_INSTALL_PREFIX=/usr -DTAVOLUX_BUILD_TESTS=OFF -DTAVOLUX_BUILD_BENCH=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
prefix=$(cached CMAKE_INSTALL_PREFIX)
libdir=$(cached CMAKE_INSTALL_LIBDIR)
[ "$prefix" = /usr ] ||
  fail "build/ is configured for the prefix '$prefix', not /usr: configure it again with -DCMAKE_INSTALL_PREFIX=/usr"
[ "$libdir" = "lib/$multiarch" ] ||
  fail "build/ installs libraries into '$libdir', not the multiarch folder lib/$multiarch: configure a fresh build/ with -DCMAKE_INSTALL_PREFIX=/usr"
cmake --build build -j "$jobs"

version=$(cached CMAKE_PROJECT_VERSION)
major=${version%%.*}
arch=$(dpkg --print-architecture)
library_package=libtavolux-qrcode$major

step "cmake --install into a scratch root"
root=$scratch/root
cmake --install build --prefix "$root" >/dev/null
has_cli=no
[ -f "$root/bin/tavolux-cli" ] && has_cli=yes
expected=(
  bin/tavolux
  share/applications/io.github.tavolux.Tavolux.desktop
  share/metainfo/io.github.tavolux.Tavolux.metainfo.xml
  share/icons/hicolor/64x64/apps/tavolux.png
  share/icons/hicolor/scalable/apps/tavolux.svg
  share/man/man1/tavolux.1.gz
  share/doc/tavolux/README.md
  include/qrcode/QRCodeGenerator.h
  include/qrcode/Version.h
  "$libdir/libtavolux-qrcode.so.$version"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeConfig.cmake"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeConfigVersion.cmake"
  "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeTargets.cmake"
  "$libdir/pkgconfig/tavolux-qrcode.pc"
)
for package in tavolux "$library_package" libtavolux-qrcode-dev; do
  expected+=("share/doc/$package/copyright" "share/doc/$package/changelog.gz")
done
[ "$has_cli" = yes ] && expected+=(bin/tavolux-cli share/man/man1/tavolux-cli.1.gz
  share/bash-completion/completions/tavolux-cli share/zsh/vendor-completions/_tavolux-cli)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "cmake --install did not install $f"
done
(cd "$root" && find . -type f | sort | sed 's|^\./|  |')
desktop-file-validate "$root/share/applications/io.github.tavolux.Tavolux.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --pedantic --no-net "$root/share/metainfo/io.github.tavolux.Tavolux.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
file "$root/share/icons/hicolor/64x64/apps/tavolux.png" | grep "PNG image data, 64 x 64" >/dev/null ||
  fail "the hicolor 64x64 icon is not a 64 x 64 PNG"
for page in "$root"/share/man/man1/*.1.gz; do
  out=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1) ||
    fail "groff cannot format $(basename "$page")"
  [ -z "$out" ] || fail "groff warns on $(basename "$page"): $out"
done

step "the shared library: SONAME and exported symbols"
so=$root/$libdir/libtavolux-qrcode.so.$version
soname=$(readelf -d "$so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libtavolux-qrcode.so.$major" ] || fail "SONAME is '$soname', not libtavolux-qrcode.so.$major"
[ "$(readlink "$root/$libdir/libtavolux-qrcode.so.$major")" = "libtavolux-qrcode.so.$version" ] ||
  fail "libtavolux-qrcode.so.$major does not point to libtavolux-qrcode.so.$version"
[ "$(readlink "$root/$libdir/libtavolux-qrcode.so")" = "libtavolux-qrcode.so.$major" ] ||
  fail "libtavolux-qrcode.so does not point to libtavolux-qrcode.so.$major"
# Every exported name lies in namespace qrcode (with the type information the compiler makes
# for its classes); the internal stages stay hidden.
exported=$(nm -D --defined-only "$so" | c++filt | cut -d' ' -f3-)
[ -n "$exported" ] || fail "the shared library exports nothing"
outside=$(grep -vE '^((typeinfo|typeinfo name|vtable) for )?qrcode::' <<<"$exported" || true)
[ -z "$outside" ] || fail "the shared library exports names outside namespace qrcode: $outside"
echo "$(wc -l <<<"$exported") symbols exported, all in namespace qrcode"

step "cpack -G DEB"
(cd build && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb_tavolux=$scratch/deb/tavolux_${version}_${arch}.deb
deb_library=$scratch/deb/${library_package}_${version}_${arch}.deb
deb_dev=$scratch/deb/libtavolux-qrcode-dev_${version}_${arch}.deb
debs=("$deb_tavolux" "$deb_library" "$deb_dev")
made=$(cd "$scratch/deb" && ls ./*.deb | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${debs[@]##*/}" | sort)
[ "$made" = "$wanted" ] || fail "cpack made $(echo "$made" | tr '\n' ' '), not $(echo "$wanted" | tr '\n' ' ')"
field() { dpkg-deb -f "$1" "$2"; }
for deb in "${debs[@]}"; do
  echo "-- $(basename "$deb")"
  dpkg-deb --field "$deb"
  [ "$(field "$deb" Version)" = "$version" ] || fail "$(basename "$deb"): version is not $version"
  [ "$(field "$deb" Source)" = tavolux ] || fail "$(basename "$deb"): source is not tavolux"
  # Every file and folder belongs to root; nothing but a symbolic link is writable by group or
  # others.
  dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 !~ /^l/ && (substr($1, 6, 1) == "w" ||
    substr($1, 9, 1) == "w")) {print; bad = 1} END {exit bad}' ||
    fail "files above are not owned by root or are writable"
  # Libraries only in the multiarch folder.
  ! dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | grep -E '^\./usr/lib/' |
    grep -vE "^\./usr/lib/$multiarch/" ||
    fail "$(basename "$deb") puts the files above into /usr/lib, outside /usr/lib/$multiarch"
done
# What each package holds, as paths under /usr.
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort; }

# libtavolux-qrcode1: the library and its two documents, nothing else.
[ "$(files_of "$deb_library")" = "$(printf '%s\n' "$libdir/libtavolux-qrcode.so.$major" \
  "$libdir/libtavolux-qrcode.so.$version" "share/doc/$library_package/changelog.gz" \
  "share/doc/$library_package/copyright" | sort)" ] ||
  fail "$library_package holds other files than the library: $(files_of "$deb_library" | tr '\n' ' ')"
[ "$(field "$deb_library" Multi-Arch)" = same ] || fail "$library_package is not Multi-Arch: same"
[ "$(field "$deb_library" Section)" = libs ] || fail "$library_package is not in section libs"
dpkg-deb --ctrl-tarfile "$deb_library" | tar -xOf - ./shlibs >"$scratch/shlibs" ||
  fail "$library_package has no shlibs file"
grep -qx "libtavolux-qrcode $major $library_package (>= $version)" "$scratch/shlibs" ||
  fail "$library_package's shlibs file is not right: $(cat "$scratch/shlibs")"
field "$deb_library" Depends | grep 'libstdc++6' >/dev/null || fail "$library_package does not depend on libstdc++6"

# libtavolux-qrcode-dev: headers, the .so link, the CMake package, pkg-config; on the library.
dev_files=$(files_of "$deb_dev")
for f in "$libdir/libtavolux-qrcode.so" include/qrcode/QRCodeGenerator.h include/qrcode/Version.h \
  "$libdir/pkgconfig/tavolux-qrcode.pc" "$libdir/cmake/TavoluxQRCode/TavoluxQRCodeConfig.cmake"; do
  grep -qx "$f" <<<"$dev_files" || fail "libtavolux-qrcode-dev lacks /usr/$f"
done
! grep -E '\.so\.|^bin/|\.a$' <<<"$dev_files" || fail "libtavolux-qrcode-dev holds the files above"
[ "$(field "$deb_dev" Multi-Arch)" = same ] || fail "libtavolux-qrcode-dev is not Multi-Arch: same"
field "$deb_dev" Depends | grep -F "$library_package (= $version)" >/dev/null ||
  fail "libtavolux-qrcode-dev does not depend on $library_package (= $version)"

# tavolux: the programs, on the library and Qt.
! files_of "$deb_tavolux" | grep -E '^include/|libtavolux-qrcode' ||
  fail "the tavolux package holds the library files above"
field "$deb_tavolux" Depends | grep 'libqt6widgets6' >/dev/null || fail "tavolux does not depend on Qt 6 Widgets"
field "$deb_tavolux" Depends | grep -F "$library_package (= $version)" >/dev/null ||
  fail "tavolux does not depend on $library_package (= $version)"

step "lintian"
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[@]}" | tee "$scratch/lintian" ||
  fail "lintian reports errors or warnings"
! grep -E 'hardening-' "$scratch/lintian" || fail "lintian notes the missing hardening above"

step "dpkg-deb -x, then the unpacked programs"
unpacked=$scratch/unpacked
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$unpacked"
done
export LD_LIBRARY_PATH=$unpacked/usr/$libdir
for program in tavolux tavolux-cli; do
  [ "$program" = tavolux-cli ] && [ "$has_cli" = no ] && continue
  file "$unpacked/usr/bin/$program" | grep ', stripped' >/dev/null || fail "$program is not stripped"
  ! ldd "$unpacked/usr/bin/$program" | grep 'not found' || fail "$program misses the libraries above"
done
ldd "$unpacked/usr/bin/tavolux" | grep -F "$unpacked/usr/$libdir/libtavolux-qrcode.so.$major" >/dev/null ||
  fail "the unpacked tavolux does not load the unpacked libtavolux-qrcode.so.$major"
if [ "$has_cli" = yes ]; then
  text="https://example.com/tavolux/$RANDOM"
  "$unpacked/usr/bin/tavolux-cli" -o "$scratch/cli.png" "$text" ||
    fail "the unpacked tavolux-cli could not make a PNG"
  read_back=$(zbarimg --raw -q "$scratch/cli.png" 2>/dev/null) || fail "zbar cannot read the unpacked tavolux-cli's PNG"
  [ "$read_back" = "$text" ] || fail "zbar read '$read_back' from tavolux-cli's PNG, not '$text'"
else
  echo "tavolux-cli is not part of this build: skipped"
fi

# tavolux-cli's completions, as installed by the package: bash's offers for "-" are the options
# of the unpacked program's --help, exactly; the zsh script names each of them.
if [ "$has_cli" = yes ]; then
  step "shell completion against --help"
  bash_completion=$unpacked/usr/share/bash-completion/completions/tavolux-cli
  zsh_completion=$unpacked/usr/share/zsh/vendor-completions/_tavolux-cli
  [ -f "$bash_completion" ] && [ -f "$zsh_completion" ] ||
    fail "the tavolux package lacks the bash or zsh completion of tavolux-cli"
  help_options=$("$unpacked/usr/bin/tavolux-cli" --help |
    sed -n 's/^ \{2,\}\(-.*\)$/\1/p' |  # option lines: indented, beginning with -
    sed 's/ \{2,\}.*//' |                # the head, before the description's column
    grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[ ,]*//' | sort -u)
  # The function that the script registers for tavolux-cli, run as bash runs it on Tab.
  # shellcheck disable=SC2016  # expanded by the inner bash
  offered=$(bash -c 'source "$0" || exit 1
    function=$(complete -p tavolux-cli | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
    [ -n "$function" ] || exit 1
    COMP_WORDS=(tavolux-cli -) COMP_CWORD=1 COMP_LINE="tavolux-cli -" COMP_POINT=13
    "$function" tavolux-cli - tavolux-cli
    printf "%s\n" "${COMPREPLY[@]}"' "$bash_completion" | sed 's/=$//' | sort -u) ||
    fail "the bash completion does not register a function for tavolux-cli"
  [ -n "$help_options" ] && [ "$offered" = "$help_options" ] ||
    fail "bash completion offers other options than --help (< help, > completion): $(diff <(echo "$help_options") <(echo "$offered") | tr '\n' ' ')"
  for option in $help_options; do
    grep -F -- "$option" "$zsh_completion" >/dev/null || fail "the zsh completion lacks $option"
  done
  echo "$(wc -l <<<"$help_options") options, the same in --help and the completions"
fi

# An outside program built against the packages: it links the shared library, reports the
# version of the headers, and draws a symbol that zbar reads back.
check_outside() {  # PROGRAM LABEL
  local text="Tavolux $2 $RANDOM" got
  readelf -d "$1" | grep -F "[libtavolux-qrcode.so.$major]" >/dev/null ||
    fail "the $2 program does not link libtavolux-qrcode.so.$major"
  ! ldd "$1" | grep "/build/qrcode/" >/dev/null || fail "the $2 program loads the library of the build tree"
  [ "$("$1" --version)" = "$version" ] || fail "the $2 program reports the headers' version $("$1" --version), not $version"
  "$1" "$text" >"$scratch/symbol.pbm" || fail "the $2 program failed"
  got=$(zbarimg --raw -q "$scratch/symbol.pbm" 2>/dev/null) || fail "zbar cannot read the $2 program's symbol"
  [ "$got" = "$text" ] || fail "zbar read '$got' from the $2 program, not '$text'"
}

step "outside CMake project with find_package(TavoluxQRCode), against the unpacked packages"
cmake -S tests/packaging/outside -B "$scratch/outside" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$unpacked/usr" >/dev/null
cmake --build "$scratch/outside" >/dev/null
check_outside "$scratch/outside/encode_pbm" find_package

step "outside program built with pkg-config (the unpacked packages, then the scratch install)"
for tree in "$unpacked/usr" "$root"; do
  # shellcheck disable=SC2046  # pkg-config's output is a list of words
  g++ -std=c++20 -O2 -o "$scratch/encode_pbm_pc" tests/packaging/outside/EncodePbm.cpp \
    $(PKG_CONFIG_PATH="$tree/$libdir/pkgconfig" pkg-config --cflags --libs tavolux-qrcode)
  LD_LIBRARY_PATH=$tree/$libdir check_outside "$scratch/encode_pbm_pc" pkg-config
done
echo "== package: all checks passed ($(cd "$scratch/deb" && echo ./*.deb | sed 's|\./||g'))"

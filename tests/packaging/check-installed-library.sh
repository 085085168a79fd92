#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the encoder's library (components Library and Development) into a scratch prefix and
# builds against that prefix alone: every installed header compiles on its own, no header of the encoder is
# installed beyond those the build lists, and the example of README.md's "Using the encoder in your
# program" compiles with `pkg-config --cflags --libs tavolux-qrcode`, links and draws a symbol.
# A header that a public one includes but the install leaves out fails here.
#
# Usage: check-installed-library.sh BUILD_DIR SCRATCH_DIR README CXX CXXFLAGS HEADER...
set -euo pipefail
build=$1 scratch=$2 readme=$3 cxx=$4
read -r -a cxxflags <<<"$5"
shift 5
rm -rf "$scratch"
mkdir -p "$scratch"
for component in Library Development; do
  cmake --install "$build" --prefix "$scratch/root" --component "$component" >/dev/null
done

fail() { echo "FAIL: $*" >&2; exit 1; }

# Exactly the listed headers, under include/qrcode/.
expected=$(printf '%s\n' "$@" | sort)
installed=$(cd "$scratch/root/include/qrcode" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] ||
  fail "installed headers differ from the list: $(diff <(echo "$expected") <(echo "$installed") | tr '\n' ' ')"

# Each header on its own, with nothing of the source tree on the include path.
for header in "$@"; do
  printf '#include <qrcode/%s>\n' "$header" >"$scratch/one.cpp"
  "$cxx" "${cxxflags[@]}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$scratch/root/include" "$scratch/one.cpp" ||
    fail "qrcode/$header does not compile from the install tree alone"
done

# README's example, taken from the first C++ block of its section.
awk '/^## Using the encoder in your program/ {in_section = 1; next}
     in_section && /^## / {exit}
     in_section && /^```cpp/ {in_block = 1; next}
     in_block && /^```/ {exit}
     in_block {print}' "$readme" >"$scratch/example.cpp"
[ -s "$scratch/example.cpp" ] || fail "no C++ example in README.md's section on using the encoder"
pcdir=$(dirname "$(find "$scratch/root" -name tavolux-qrcode.pc)")
# shellcheck disable=SC2046  # pkg-config's output is a list of words
"$cxx" "${cxxflags[@]}" -std=c++20 -Wall -Wextra -Werror -o "$scratch/example" "$scratch/example.cpp" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs tavolux-qrcode) ||
  fail "README.md's example does not build with pkg-config"
# With a shared library installed, pkg-config links that one.
if [ -e "$(dirname "$pcdir")/libtavolux-qrcode.so" ]; then
  readelf -d "$scratch/example" | grep -q 'NEEDED.*\[libtavolux-qrcode\.so\.[0-9]*\]' ||
    fail "README.md's example does not link the shared library libtavolux-qrcode.so"
fi
# The shared library from the scratch prefix, not from the build tree.
LD_LIBRARY_PATH="$(dirname "$pcdir")" "$scratch/example" >"$scratch/example.out" ||
  fail "README.md's example failed"
# Lines of text about the symbol may come first; then the symbol to the end, a square of rows,
# two characters per module: at least 11 rows (Micro QR M1) of 2 * rows characters.
symbol=$(sed -n '/^\(##\|  \)\+$/,$p' "$scratch/example.out")
rows=$(printf '%s\n' "$symbol" | wc -l)
widths=$(printf '%s\n' "$symbol" | awk '{print length($0)}' | sort -u)
[ "$rows" -ge 11 ] && [ "$widths" = "$((2 * rows))" ] ||
  fail "README.md's example printed $rows rows of widths $widths, not a square symbol"
echo "ok: ${#} headers, README example ($rows rows)"

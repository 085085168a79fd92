#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs jsQR, the JavaScript QR reader that the tests read codes with besides zbar, and pngjs,
# which its runner (tests/support/jsqr-read.js) reads PNG files with: the pinned versions below,
# with npm, into a cache folder outside the source tree. Nothing is installed when they are there.
# Usage: scripts/jsqr.sh [FOLDER]   (default: $XDG_CACHE_HOME or ~/.cache, then tavolux-jsqr)
# The build looks in the same default folder, or in TAVOLUX_JSQR_DIR, when it is configured; the
# tests also take TAVOLUX_JSQR_DIR when it is set as they run.
set -euo pipefail

jsqr_version=1.4.0
pngjs_version=7.0.0
dir=${1:-${TAVOLUX_JSQR_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tavolux-jsqr}}

installed() {
  node -e '
    const [dir, jsqr, pngjs] = process.argv.slice(1);
    const version = (name) => require(dir + "/node_modules/" + name + "/package.json").version;
    process.exit(version("jsqr") === jsqr && version("pngjs") === pngjs ? 0 : 1);' \
    "$dir" "$jsqr_version" "$pngjs_version" 2>/dev/null
}

command -v node >/dev/null && command -v npm >/dev/null ||
  { echo "jsqr.sh: node and npm are needed (Debian packages nodejs and npm)" >&2; exit 1; }
installed && exit 0
mkdir -p "$dir"
[ -f "$dir/package.json" ] || printf '{ "name": "tavolux-jsqr", "private": true }\n' >"$dir/package.json"
echo "Installing jsqr@$jsqr_version and pngjs@$pngjs_version into $dir"
(cd "$dir" && npm install --no-audit --no-fund --silent --save-exact \
  "jsqr@$jsqr_version" "pngjs@$pngjs_version")
installed || { echo "jsqr.sh: jsqr and pngjs are not usable in $dir after npm install" >&2; exit 1; }

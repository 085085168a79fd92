#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tavolux and starts its window. Installs the Debian packages it needs when missing.
# Usage: bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# A window needs a desktop session; say so before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "run.sh: Tavolux opens a window, so run this from a desktop session" \
       "(or under a virtual X server such as Xvfb, with DISPLAY set)." >&2
  exit 1
fi

bash scripts/deps.sh build run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target tavolux

status=0
build/app/tavolux || status=$?
if [ "$status" -ne 0 ]; then
  echo "run.sh: Tavolux ended with status $status. If it could not open its window, check that" \
       "the display '${DISPLAY:-${WAYLAND_DISPLAY:-}}' belongs to a running desktop session." >&2
fi
exit "$status"

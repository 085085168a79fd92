#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the window's start: launch to the first window mapped on the X server, and the resident
# memory then, for tavolux and, when it is installed, zint-qt (Debian zint-qt, another Qt tool
# that draws QR codes) in the same run, alternating, on a virtual X server (Xvfb; openbox too with
# --wm). Usage: scripts/startup.sh [--wm] [RUNS]   (default 15 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."

wm=0
if [ "${1:-}" = "--wm" ]; then wm=1; shift; fi
runs=${1:-15}
bash scripts/deps.sh build run
command -v Xvfb >/dev/null || { echo "startup.sh: needs Xvfb (Debian xvfb)"; exit 1; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVOLUX_BUILD_APP=ON -DTAVOLUX_BUILD_BENCH=ON
cmake --build build -j "$(nproc)" --target tavolux window_startup

programs=("$PWD/build/app/tavolux")
if command -v zint-qt >/dev/null; then
  programs+=(zint-qt)
else
  echo "startup.sh: zint-qt is not installed; timing tavolux alone"
fi

display=:$((90 + RANDOM % 60))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
others=()
trap 'kill "${others[@]}" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
if [ "$wm" = 1 ]; then
  command -v openbox >/dev/null || { echo "startup.sh: --wm needs openbox"; exit 1; }
  openbox >/dev/null 2>&1 &
  others+=($!)
  sleep 1
fi

results=$(mktemp)
# One start of each first, so that every run finds the files in the page cache.
for program in "${programs[@]}"; do build/bench/window_startup "$program" >/dev/null 2>&1; done
for ((i = 0; i < runs; i++)); do
  for program in "${programs[@]}"; do build/bench/window_startup "$program" 2>/dev/null; done
done >"$results"
for program in "${programs[@]}"; do
  grep -F "$program: " "$results" | sed 's/.*: \([0-9.]*\) ms, RSS \([0-9]*\) kB/\1 \2/' |
    sort -n | awk -v name="$(basename "$program")" '
      { t[NR] = $1; r[NR] = $2 }
      END { printf "%-8s median %6.1f ms (fastest %6.1f, slowest %6.1f), RSS %d kB\n",
                   name, t[int((NR + 1) / 2)], t[1], t[NR], r[int((NR + 1) / 2)] }'
done
rm -f "$results"

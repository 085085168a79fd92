#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs the benchmarks: our encoder against libqrencode and libzint, then the window's
# Update against one encoding, then tavolux-cli against the command-line peers with hyperfine: a
# batch of 10 000 links to PNG against zint --batch, and one PNG per process against qrencode, zint
# and /bin/true.
# Extra arguments go to both benchmark programs (for example --benchmark_filter=v40). Installs the
# Debian packages it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVOLUX_BUILD_APP=ON -DTAVOLUX_BUILD_BENCH=ON
cmake --build build -j "$(nproc)" --target encoder_bench window_bench tavolux-cli
build/bench/encoder_bench "$@"
QT_QPA_PLATFORM=offscreen build/bench/window_bench "$@"

# ---- tavolux-cli against zint and qrencode, each pair measured in the same run ----------------
cli=$PWD/build/cli/tavolux-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Our mean time over the peer's, from hyperfine's CSV (command,mean,...): ours first.
ratio() {
  awk -F, 'NR == 2 { ours = $2 } NR == 3 { peer = $2 }
           END { printf "tavolux-cli / %s: %.3f s / %.3f s = %.2f\n", name, ours, peer, ours / peer }' \
      name="$2" "$1"
}

# 10 000 links of about 50 bytes, the same at every run.
awk 'BEGIN { for (i = 1; i <= 10000; i++)
               printf "https://example.com/menu/table-%05d?ref=qr%08d\n", i, (i * 7919) % 100000000 }' \
  > "$work/links.txt"
echo "== Batch: 10 000 links to PNG at scale 4 (target: at most 0.25 x zint)"
hyperfine --warmup 1 --runs 5 --export-csv "$work/batch.csv" \
  --prepare "rm -rf '$work/ours' '$work/zint'; mkdir -p '$work/ours' '$work/zint'" \
  -n tavolux-cli "'$cli' --batch '$work/links.txt' -s 4 -o '$work/ours/code-{n}.png'" \
  -n zint "cd '$work/zint' && zint --batch -b QRCODE --secure=1 --scale=4 -i '$work/links.txt' -o '~~~~~.png'"
ratio "$work/batch.csv" zint

# One PNG per process against qrencode, zint and /bin/true (bench/startup-cli.sh): the installed
# tavolux-cli when the tavolux package is installed, as users run it, else the build's.
program=$cli
if dpkg-query -W -f='${Status}' tavolux 2>/dev/null | grep -q 'install ok installed'; then
  program=/usr/bin/tavolux-cli
else
  echo "== The tavolux package is not installed: timing the build's tavolux-cli, whose RUNPATH" \
    "makes the loader look in the build tree first"
fi
bash bench/startup-cli.sh "$program"

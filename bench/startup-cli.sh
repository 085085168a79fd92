#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One PNG per process: tavolux-cli against qrencode and zint, and /bin/true for the cost of
# starting any process, measured with hyperfine in the same run. Each program writes the same
# link as a PNG of the same size (296 x 296 pixels: 8 pixels a module, a quiet zone of 4) into a
# folder in memory (/dev/shm when there is one), so that the file system's flushes do not time
# the disk instead of the programs.
#
# The commands take turns: ROUNDS rounds (default 5) of RUNS runs each (default 300), every
# command once per round, so that a busy spell of the machine falls on all of them. The table
# gives per command the median of the rounds' medians, the fastest run, and the processor time
# (user + system) per run; then each against qrencode.
#
# Usage: bench/startup-cli.sh [PROGRAM [ROUNDS [RUNS]]]
#   PROGRAM  the tavolux-cli to time (default: the installed one, /usr/bin/tavolux-cli)
set -euo pipefail

program=${1:-/usr/bin/tavolux-cli}
rounds=${2:-5}
runs=${3:-300}
for tool in hyperfine qrencode zint; do
  command -v "$tool" >/dev/null || { echo "startup-cli.sh: needs $tool" >&2; exit 1; }
done
[ -x "$program" ] || { echo "startup-cli.sh: no program $program (install the tavolux package, or name one)" >&2; exit 1; }

base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/startup-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

link="https://example.com/menu/table-00042?ref=qr00332598"
names=(tavolux-cli qrencode zint true)
commands=(
  "$program -s 8 -o ours.png $link"
  "qrencode -s 8 -m 4 -o qrencode.png $link"
  "zint -b QRCODE --secure=1 --scale=4 --quietzones -o zint.png -d $link"
  "/bin/true"
)
# The same picture size from all three, and a code that reads back where zbar is at hand.
for i in 0 1 2; do
  ${commands[$i]} >/dev/null
done
for f in ours.png qrencode.png zint.png; do
  file "$f" | grep -F "296 x 296" >/dev/null || { echo "startup-cli.sh: $f is not 296 x 296: $(file -b "$f")" >&2; exit 1; }
done
if command -v zbarimg >/dev/null; then
  [ "$(zbarimg -q --raw ours.png 2>/dev/null)" = "$link" ] || { echo "startup-cli.sh: zbar does not read $program's PNG" >&2; exit 1; }
fi

echo "== One PNG per process: $program ($(ldd "$program" | grep -c '=>') libraries), $rounds rounds of $runs runs"
arguments=()
for i in "${!names[@]}"; do
  arguments+=(-n "${names[$i]}" "${commands[$i]}")
done
: >rounds.csv
for ((round = 1; round <= rounds; round++)); do
  hyperfine -N --style none --warmup 30 --runs "$runs" --export-csv "round.csv" "${arguments[@]}" >/dev/null 2>&1
  # command,mean,stddev,median,user,system,min,max (seconds)
  tail -n +2 round.csv >>rounds.csv
done

awk -F, -v rounds="$rounds" '
  { n = $1; count[n]++; median[n, count[n]] = $4; cpu[n] += $5 + $6
    if (!(n in fastest) || $7 < fastest[n]) fastest[n] = $7
    if (!(n in order)) { order[n] = ++names; name[names] = n } }
  function middle(n,    i, j, k, t, v) {
    k = count[n]
    for (i = 1; i <= k; i++) v[i] = median[n, i]
    for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  END {
    printf "%-12s %12s %12s %14s\n", "command", "median ms", "fastest ms", "user+sys ms"
    for (i = 1; i <= names; i++) {
      n = name[i]; m[n] = middle(n); c[n] = cpu[n] / count[n]
      printf "%-12s %12.3f %12.3f %14.3f\n", n, m[n] * 1000, fastest[n] * 1000, c[n] * 1000
    }
    printf "\nagainst qrencode (at most 1.00 is the goal):\n"
    for (i = 1; i <= names; i++) {
      n = name[i]
      if (n == "qrencode") continue
      printf "%-12s median %.2f x, fastest %.2f x, processor time %.2f x\n", n,
             m[n] / m["qrencode"], fastest[n] / fastest["qrencode"], c[n] / c["qrencode"]
    }
  }' rounds.csv

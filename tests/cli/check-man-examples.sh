#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The examples of tavolux-cli's man page read as a user types them, quotes included: each example
# command of tavolux-cli.h2m must appear, as written, in the page that groff renders.
#
# Usage: check-man-examples.sh H2M MANPAGE (roff, plain or gzip)
set -euo pipefail
h2m=$1 page=$2
command -v groff >/dev/null || exec bash "$(dirname "$0")/../support/require-tool.sh" groff

rendered=$(if [[ $page == *.gz ]]; then zcat "$page"; else cat "$page"; fi |
  groff -man -Tascii -P-cbou 2>/dev/null | sed -e 's/  */ /g' -e 's/^ //')
status=0 count=0
while IFS= read -r example; do
  count=$((count + 1))
  if ! grep -qxF -- "$example" <<<"$rendered"; then
    echo "FAIL: the man page does not show the example as typed: $example" >&2
    status=1
  fi
done < <(sed -n 's/^\.B \(tavolux.*\)$/\1/p' "$h2m" | sed -e 's/\\(dq/"/g' -e 's/\\-/-/g')
[ "$count" -gt 0 ] || { echo "FAIL: no examples in $h2m" >&2; exit 1; }
[ "$status" -eq 0 ] && echo "ok: $count examples shown as typed"
exit "$status"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tavolux-cli's man page, made by help2man from --help, read as groff renders it: both usage
# lines in SYNOPSIS (none under DESCRIPTION), and the table of payload keys one key to a line,
# as --help gives it, never two keys run together into one paragraph.
#
# Usage: check-man-layout.sh PROGRAM MANPAGE (roff, plain or gzip)
set -euo pipefail
command -v groff >/dev/null || exec bash "$(dirname "$0")/../support/require-tool.sh" groff
program=$1 page=$2

rendered=$(if [[ $page == *.gz ]]; then zcat "$page"; else cat "$page"; fi |
  groff -man -Tascii -P-cbou 2>/dev/null | sed -e 's/  */ /g' -e 's/^ //')
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$rendered")
description=$(sed -n '/^DESCRIPTION$/,/^Payloads of/p' <<<"$rendered")
while IFS= read -r usage; do
  grep -qxF -- "$usage" <<<"$synopsis" || fail "SYNOPSIS lacks: $usage"
  if grep -qF -- "$usage" <<<"$description"; then
    fail "a usage line is under DESCRIPTION: $usage"
  fi
done < <("$program" --help | sed -n -e 's/^Usage: //p' -e 's/^ *or: *//p')

# The rows of --help's key table, and the lines of the page's table that name a requirement.
rows=$("$program" --help | sed -n '/^Payloads of/,/^Formats:/p' |
  grep -cE '^ +[a-z]+ +(required\*?|optional) ')
table=$(sed -n '/^Payloads of/,/^Formats:/p' <<<"$rendered")
lines=$(grep -cE '^([a-z]+ )?(required\*?|optional)( |$)' <<<"$table" || true)
[ "$rows" -gt 0 ] || fail "no key table in --help"
[ "$lines" -eq "$rows" ] || fail "$rows keys in --help, $lines lines with a key's requirement in the page"
if grep -E '(required\*?|optional) .* (required\*?|optional)( |$)' <<<"$table"; then
  fail "keys run together on one line (above)"
fi
[ "$status" -eq 0 ] && echo "ok: usage in SYNOPSIS, $rows keys one to a line"
exit "$status"

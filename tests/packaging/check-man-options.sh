#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The options that tavolux-cli's man page defines are exactly those of `tavolux-cli --help`: every
# short and long option named at the head of an option line of the help (indented, beginning with
# "-"), against every option named in a tagged paragraph of the page (.TP, or .HP
# for an option line without description) outside its examples.
#
# Usage: check-man-options.sh PROGRAM MANPAGE (roff, plain or gzip)
set -euo pipefail
program=$1 page=$2

options_in() { grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[ ,]*//' | sort -u; }

help_options=$("$program" --help |
  sed -n 's/^ \{2,\}\(-.*\)$/\1/p' |  # option lines: indented, beginning with -
  sed 's/ \{2,\}.*//' |               # the head, before the description's column
  options_in)

man_options=$(if [[ $page == *.gz ]]; then zcat "$page"; else cat "$page"; fi |
  awk '/^\.SH/ { examples = ($0 ~ /EXAMPLE/) }
       !examples && tagged { print; tagged = 0; next }
       !examples && /^\.(TP|HP)/ { tagged = 1 }' |
  sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(em/ /g' |
  options_in)

if [ -z "$help_options" ] || [ "$help_options" != "$man_options" ]; then
  echo "FAIL: options of --help and of the man page differ (< help, > man page):" >&2
  diff <(echo "$help_options") <(echo "$man_options") >&2 || true
  exit 1
fi
echo "ok: $(echo "$help_options" | wc -l) options, the same in --help and the man page"

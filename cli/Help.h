// SPDX-License-Identifier: MIT
#pragma once

// The text of --help, the one description of the command line (the README carries a copy, and a
// test keeps the two the same).

namespace tavolux::cli {

inline constexpr const char* HELP_TEXT =
    R"(Usage: tavolux-cli [OPTIONS] [TEXT]
Makes a QR code (ISO/IEC 18004, model 2) of a text, or one code for each line of a file.

  TEXT                   the text (UTF-8); without it, standard input read to its end, a leading
                         byte-order mark and one final LF or CR LF dropped
  -e, --encoding NAME    auto | numeric | alphanumeric | iso-8859-1 | utf-8 | utf-8-bom
                         (the window's six options, in that order; default auto). auto takes
                         numeric, alphanumeric or ISO-8859-1 when the whole text allows it, else
                         UTF-8 behind a byte-order mark (EF BB BF), as the window does
  -l, --level L|M|Q|H    error-correction level (default L)
      --eci              UTF-8 byte data gets the ECI designator 26 in front (ISO/IEC 18004 ECI);
                         ISO-8859-1, numeric and alphanumeric data get none
  -q, --quiet-zone N     0..100 modules (default 4)
  -s, --scale N          pixels per module for PNG and JPEG, and the SVG's nominal size (default 8)
  -o, --output FILE      format from the extension: .png .svg .pdf .jpg or .jpeg .txt; "-" is
                         standard output
  -f, --format NAME      png | svg | pdf | jpg | txt | term: overrides the extension; without -o and
                         -f, a terminal gets the code drawn in text (term)
      --batch FILE       one text per line ("-": standard input); -o is then a pattern where {n}
                         stands for the line number
      --verify           read every picture back with zbar and fail unless it gives the same bytes
  -h, --help, --version

Formats:
  png   1-bit greyscale, --scale pixels per module (1..100)
  jpg   greyscale, baseline, quality 80, --scale pixels per module
  svg   one path, viewBox in modules, crisp edges; nominal size --scale pixels per module
  pdf   one page of vector drawing, 1 mm per module
  txt   one line per row, quiet zone included: "1" dark, "0" light
  term  two rows per line in Unicode half blocks, black on white in explicit colours, so that a
        phone reads it from a dark or a light terminal
  Without -o, or with -o -, the code goes to standard output: term on a terminal, PNG when
  standard output is a file or a pipe (tavolux-cli TEXT > code.png). PNG, JPEG and PDF are never
  sent to a terminal.

Files are written whole or not at all: into a temporary file beside the target, renamed over it
once complete; a replaced file keeps its permissions. A symbolic link is followed and stays a link;
a device, a named pipe or a socket is written to directly; a file that you may not write is
refused, as cp refuses it. A batch reads the lines (LF or CR LF; an empty line is an error; a
leading byte-order mark is dropped) and makes them on every processor core; {n} is the line number
from 1. A line that fails is reported with its number on standard error and the other lines are
still written, unless every line would fail the same way (a missing folder, no permission, a full
or read-only disk): the batch then stops and says so once. Ctrl-C or SIGTERM removes the temporary
files, and a batch says how many lines were written.

--verify scans PNG and JPEG as decoded from the file's bytes, and txt and term as read back from
their text; SVG and PDF are vector drawings of the same modules, which are scanned. The bytes must
be those that the encoding puts in the code: the text, less what numeric, alphanumeric or
iso-8859-1 leave out (reported as a warning), in its byte form. Nothing is written when a check
fails.

Exit status: 0 success; 1 a code could not be made, checked or written (too long, invalid UTF-8,
empty text, nothing left of it under the encoding, a file that cannot be read or written); 2 bad
usage; 130 or 143 ended by SIGINT (Ctrl-C) or SIGTERM.
)";

}  // namespace tavolux::cli

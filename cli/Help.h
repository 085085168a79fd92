// SPDX-License-Identifier: MIT
#pragma once

// The text of --help around the table of options (Options.h puts them together; the README carries
// a copy, and a test keeps the two the same).

namespace tavolux::cli {

// Holds the fixed prose of the help screen as two raw string literals, one to go before the option
// table and one after it. Nothing is computed: line breaks, indentation and quotes reach the user
// exactly as typed here, and a backslash would too. The head stops right after its last
// parenthesis with no newline, so whatever is joined to it must bring its own line break, while
// the tail both begins and ends with one. The delimiter is the bare form, so a closing parenthesis
// directly followed by a double quote would end either text early.
inline constexpr const char* HELP_HEAD =
    R"(Usage: tavolux-cli [OPTIONS] [TEXT]
  or:  tavolux-cli [OPTIONS] --compose KIND key=value...
Makes a QR code (ISO/IEC 18004, model 2) of a text, or one code for each line of a file; also
Micro QR codes, rMQR codes (ISO/IEC 23941) and structured-append series.

  TEXT                   the text (UTF-8); without it, or when it is "-", standard input read to
                         its end, a leading byte-order mark and one final LF or CR LF dropped
                         (printf - | tavolux-cli makes the code of a lone "-"))";

inline constexpr const char* HELP_TAIL = R"(
Formats:
  png   1-bit greyscale (a 1-bit palette in other colours), --scale pixels per module (1..100)
  jpg   greyscale (RGB in colours), baseline, quality 80, --scale pixels per module
  svg   one path, viewBox in modules, crisp edges; nominal size --scale pixels per module
  pdf   one page of vector drawing, 1 mm per module (or --size)
  txt   one line per row, quiet zone included: "1" dark, "0" light
  term  two rows per line in Unicode half blocks, black on white in explicit colours, so that a
        phone reads it from a dark or a light terminal
  utf8  two rows per line in full blocks, half blocks and spaces, light on a dark background, no
        escape codes: a drawing that survives copy and paste (as qrencode's UTF8)
  json  one JSON object a code, on a line of its own: symbol, version, level, mask, width,
        height, eci, sequence (with --parts), segments (mode, chars, bits), data_bits,
        capacity_bits, and modules (the rows without quiet zone, "1" dark); with --batch and no
        -o, one line for each text, on standard output
  On a terminal, term and utf8 check its width: a code that does not fit is not drawn, and the
  message says how many columns it needs.
  Without -o, or with -o -, the code goes to standard output: term on a terminal, PNG when
  standard output is a file or a pipe (tavolux-cli TEXT > code.png). PNG, JPEG and PDF are never
  sent to a terminal.

Files are written whole or not at all: into a temporary file beside the target, renamed over it
once complete; a replaced file keeps its permissions. A symbolic link is followed and stays a link;
a device, a named pipe or a socket is written to directly; /dev/stdout, /dev/stderr and /dev/fd/N
are written through the open descriptor, so that >> appends; a file that you may not write is
refused, as cp refuses it. A batch reads the lines (LF or CR LF; an empty line is an error; a
leading byte-order mark is dropped) and makes them on every processor core; {n} is the line number
from 1. With --parts, a pattern that would give two codes one name ("c{n}{p}": line 1 part 11 and
line 11 part 1) is refused before anything is written: put a character other than a digit between
{n} and {p}. A line that fails is reported with its number on standard error and the other lines
are still written, unless every line would fail the same way (a missing folder, no permission, a
full or read-only disk): the batch then stops and says so once. A signal that ends the program
(Ctrl-C, SIGTERM, SIGHUP of a closed terminal, SIGQUIT, SIGALRM, SIGUSR1...) removes the temporary
files, a batch says how many lines were written, and the program then ends by that signal. Out of
memory, or of threads, a run says so and fails, leaving no file behind.

--verify scans PNG and JPEG as decoded from the file's bytes, and txt and term as read back from
their text; SVG and PDF are vector drawings of the same modules, which are scanned. What zbar shows,
reading the character set from the ECI designator or else guessing it as it does for a user, must be
the text: all of it, less what numeric, alphanumeric or iso-8859-1 leave out (reported as a
warning). UTF-8 without ECI 26 (-e utf-8) often fails, as zbar takes it for another character set.
Nothing is written when a check fails. zbar reads QR codes only: --verify refuses Micro QR and rMQR.
The symbols of a series (--parts) are scanned side by side in one picture, the only way a reader
joins them; json's modules are drawn and scanned.

Exit status: 0 success; 1 a code could not be made, checked or written (too long, invalid UTF-8,
empty text or batch file, nothing left of it under the encoding, a file that cannot be read or
written, out of memory); 2 bad usage; ended by a signal, as a shell shows it: 128 plus its number
(130 SIGINT, 129 SIGHUP, 143 SIGTERM).
)";

}  // namespace tavolux::cli

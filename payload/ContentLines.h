// SPDX-License-Identifier: MIT
#pragma once

// The content lines that vCard 3.0 (RFC 2426, over RFC 2425) and iCalendar (RFC 5545 3.1) share:
// NAME;PARAM=VALUE:value, CRLF line ends, long lines folded by a CRLF and one blank, and the
// same escapes in text values: \\ \; \, and \n for a line break.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavolux::payload {

struct TContentLine {
  // The property name in capitals, without a group prefix ("item1.TEL" gives "TEL").
  std::string Name;
  // The parameters' names in capitals, for checks such as VALUE=DATE and TZID.
  std::vector<std::string> ParamNames;
  // The parameters as written after the name, ";TYPE=CELL" and so on (empty when none).
  std::string Params;
  // The value as written, escapes and all; but a vCard 2.1 value in quoted-printable comes
  // decoded (soft line breaks joined, =XX made bytes), and one in ISO-8859-1 or Windows-1252
  // (CHARSET=) comes as UTF-8.
  std::string Value;
  // True for ENCODING=QUOTED-PRINTABLE (or the bare QUOTED-PRINTABLE of vCard 2.1).
  bool QuotedPrintable = false;
  // The CHARSET parameter's value as written; empty when there is none.
  std::string Charset;
  // Where the line lies in the text it was read from: from its first character to past its line
  // end, folds included, so that an edit can replace this one line and keep every other byte.
  std::size_t Begin = 0;
  std::size_t End = 0;
  // The name with its group prefix and parameters, as written (unfolded): "item1.TEL;TYPE=CELL".
  std::string Head;
  // The line end as found (CRLF, LF or CR; empty on a last line without one).
  std::string Break;
  // True when the line was folded, so that a rewritten line is folded as well.
  bool Folded = false;
};

// Lines unfolded (CRLF, or a lone LF or CR, then a space or tab, continue the line; in a
// quoted-printable line, a '=' before the line end does too) and split into name, parameters and
// value; lines with no ':' outside quotes, and blank lines, are skipped.
std::vector<TContentLine> ReadContentLines(std::string_view Text);

// Head:Value and Break, folded when Folded is set: after each 75 octets a Break (CRLF when
// Break is empty) and one blank start a continuation line, never inside a UTF-8 sequence
// (RFC 6350 3.2, RFC 5545 3.1). With QuotedPrintable, Value is encoded so (=XX for '=', for
// bytes outside printable ASCII and for a final blank) and folded by soft line breaks, a '='
// before the Break, never inside an =XX.
std::string WriteContentLine(std::string_view Head, std::string_view Value, std::string_view Break,
                             bool Folded, bool QuotedPrintable = false);

// A text value escaped: \ ; , as \\ \; \, and each line break (CRLF, CR or LF) as \n, so that a
// value can never end its line and start a property of its own.
std::string EscapeText(std::string_view Value);

// Escapes undone: \n and \N give LF; \\ \; \, \: give the character; any other backslash stays.
std::string UnescapeText(std::string_view Value);

// A structured value (N, ADR, ORG) cut at each unescaped ';', each part unescaped.
std::vector<std::string> SplitComponents(std::string_view Value);

// Appends NAME:Value and CRLF.
void AppendLine(std::string& Out, std::string_view Name, std::string_view Value);

}  // namespace tavolux::payload

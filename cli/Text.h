// SPDX-License-Identifier: MIT
#pragma once

// Input text: strict UTF-8 to UTF-16, lines of a batch, the final line break of standard input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavolux::cli {

// Where and why UTF-8 is invalid. Line and Byte count from 1: Byte is the offset of the first
// byte of the bad sequence within its line (lines end at LF).
struct TUtf8Error {
  long long Line = 1;
  long long Byte = 1;
  std::string Reason;
};

// The UTF-16 form of Text, which must be well-formed UTF-8 (RFC 3629): no overlong forms, no
// surrogates (U+D800..U+DFFF), nothing above U+10FFFF, no stray or missing continuation bytes.
// Code points above U+FFFF become surrogate pairs. On error, Error is set and the result is empty.
std::u16string DecodeUtf8(std::string_view Text, TUtf8Error& Error, bool& Failed);

// Text less a leading UTF-8 byte-order mark (EF BB BF), which an editor such as Notepad puts at the
// start of a file saved as "UTF-8 with BOM": it marks the encoding and is no part of the text. For
// files and standard input only; a mark inside the text, or in an argument, is kept.
std::string_view DropByteOrderMark(std::string_view Text);

// The text of standard input: everything, less one final LF or CR LF.
std::string_view DropFinalLineBreak(std::string_view Text);

struct TLine {
  long long Number;  // from 1
  std::string_view Text;
};

// The lines of a batch file: split at LF, a CR before the LF dropped; a last line without LF
// counts; nothing after a final LF.
std::vector<TLine> SplitLines(std::string_view Text);

// The words of one batch line of --compose, as a POSIX shell splits and unquotes them, with no
// expansion: blanks (space, tab) part words; '...' keeps everything inside; "..." keeps
// everything but a backslash before $ ` " \ (which stands for that character); outside quotes a
// backslash keeps the next character. Nothing when a quote is left open or a backslash ends the
// line, with Error saying so.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view Line, std::string& Error);

}  // namespace tavolux::cli

// SPDX-License-Identifier: MIT
#pragma once

// Text analysis: what an encoding option makes of a text before any bit is written, the mode of
// the whole text, the characters its filter keeps and the byte form that the segments carry
// (ISO/IEC 18004 7.3 and 7.4). ChooseMode, FilterContent, ByteFormOf and LeftOut, the part that
// other programs use, are declared in Content.h.

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Content.h"
#include "qrcode/Mode.h"
#include "qrcode/ModeTable.h"

namespace qrcode {

// Value of a code unit in the alphanumeric set (ISO/IEC 18004 Table 5), -1 outside it.
constexpr int AlphanumericCode(char16_t C) {
  return C < ALPHANUMERIC_TABLE.size() ? ALPHANUMERIC_TABLE[C] : -1;
}

// The UTF-8 form of a UTF-16 text (RFC 3629). A surrogate pair gives the four bytes of its code
// point; an unpaired surrogate gives U+FFFD (EF BF BD).
std::vector<std::uint8_t> Utf16ToUtf8(const std::u16string& Text);

// A text as the segment stage takes it under an encoding option.
struct TTextForm {
  // The one mode of the whole text (qmNumeric, qmAlphanumeric, qmByte or qmKanji).
  TMode Mode = TMode::qmTerminator;
  // The option after Auto's choice.
  int EncodeOptions = 0;
  // Digits, characters, bytes or Kanji characters in Mode.
  int Used = 0;
  // Code units that the option's filter dropped.
  int FilteredOut = 0;
  // The byte form is UTF-8, which an ECI designator may name.
  bool Utf8 = false;
  // A character that the form cannot hold (under Strict, one the filter would drop), as a code
  // point, and the index of its first code unit; BadIndex -1 when there is none.
  char32_t BadCharacter = 0;
  int BadIndex = -1;
};

// Data behind the UTF-8 designator goes without the byte-order mark, which the designator makes
// needless and which readers would show as a character (U+FEFF) in front of the text. Drops the
// mark from a UTF-8 form that has one (option 5, or Auto's choice of it), from Bytes and from
// Form's count, and gives the form option 4.
void DropMark(TTextForm& Form, std::vector<std::uint8_t>& Bytes);

// The mode, filter and byte form of Content under EncodeOptions (any int; unknown values give
// byte mode without bytes). Under Shift JIS (6) the form is Kanji mode when every character is a
// double-byte one that Kanji mode holds, else byte mode, and a character without a Shift JIS form
// is reported. Bytes gets the byte form: the ASCII digits or
// characters in numeric and alphanumeric mode, the bytes of byte mode (a byte-order mark included),
// the Shift JIS pairs in Kanji mode. With Strict a character that the filter would drop is
// reported, not dropped.
TTextForm FormText(const std::u16string& Content, int EncodeOptions, bool Strict,
                   std::vector<std::uint8_t>& Bytes);

}  // namespace qrcode

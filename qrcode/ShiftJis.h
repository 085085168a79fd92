// SPDX-License-Identifier: MIT
#pragma once

// Shift JIS, the byte form of Japanese text that Kanji mode builds on (ISO/IEC 18004 7.4.6):
// JIS X 0201 in single bytes (ASCII, with the yen sign at 5C and the overline at 7E, and the
// half-width katakana A1..DF; the characters at 5C and 7E are left out, see ShiftJisOf) and JIS X
// 0208 in double bytes. The vendor extensions of code page 932 are not part of it.

#include <cstdint>
#include <string>

#include "qrcode/Export.h"

namespace qrcode {

// The Shift JIS form of a code point: a single byte as 0x00..0xDF, a double byte as
// lead * 256 + trail (0x8140..0xEAA4); -1 when the code point has none (every code point above
// the basic plane, every surrogate), or none that every reader shows as that character:
// - \ ¥ ~ ‾ (U+005C, U+00A5, U+007E, U+203E): readers show the bytes 5C and 7E as JIS X 0201
//   has them (¥ and ‾) in data that they take for Shift JIS, and as ASCII has them (\ and ~) in
//   data that looks like ASCII, so neither character of either byte reads back for sure;
// - ￠ ￡ ￢ (U+FFE0..U+FFE2): their double bytes are those of ¢ £ ¬, which readers show.
// No two characters share a form.
QRCODE_API int ShiftJisOf(char32_t CodePoint);

// One of the characters above that the table of JIS X 0201 and JIS X 0208 has a form for but
// ShiftJisOf refuses, because readers show that form as another character.
QRCODE_API bool UnsureShiftJis(char32_t CodePoint);

// The Shift JIS form of Text, appended to Out (which is cleared first). A surrogate pair stands
// for its code point. False when a character has no Shift JIS form: BadChar is then the first
// such character (its code point; an unpaired surrogate is reported as itself) and Out holds the
// form of the text before it.
QRCODE_API bool ToShiftJis(const std::u16string& Text, std::string& Out, char32_t& BadChar);

// A double-byte Shift JIS character that Kanji mode holds (ISO/IEC 18004 7.4.6): 8140..9FFC or
// E040..EBBF, with a second byte in 40..7E or 80..FC.
QRCODE_API bool IsKanjiPair(std::uint8_t First, std::uint8_t Second);

// The 13-bit Kanji-mode value of a pair that IsKanjiPair accepts (ISO/IEC 18004 7.4.6): subtract
// 8140 (or C140 from E040 on), then the high byte times C0 plus the low byte. 0 for any other
// pair.
QRCODE_API std::uint16_t KanjiValue(std::uint8_t First, std::uint8_t Second);

}  // namespace qrcode

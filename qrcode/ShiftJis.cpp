// SPDX-License-Identifier: MIT
#include "qrcode/ShiftJis.h"

#include <bit>

#include "qrcode/ShiftJisTable.h"
#include "qrcode/Unicode.h"

namespace qrcode {

namespace {

// Characters whose form readers show as another character (ShiftJis.h).
bool Unsure(char32_t CodePoint) {
  // U+FFE0 to U+FFE2 are the full-width cent, pound and not signs.
  switch (CodePoint) {
    case U'\\':
    case U'~':
    case 0x00A5:
    case 0x203E:
    case 0xFFE0:
    case 0xFFE1:
    case 0xFFE2:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool UnsureShiftJis(char32_t CodePoint) {
  return Unsure(CodePoint);
}

int ShiftJisOf(char32_t CodePoint) {
  using namespace sjis_table;
  // Anything above FFFF would index SJIS_PAGE past 0xFF, so this test must come before the lookup.
  if (CodePoint > 0xFFFF || Unsure(CodePoint)) {
    return -1;
  }
  const std::uint8_t Slot = SJIS_PAGE[CodePoint >> 8];
  if (Slot == NO_PAGE) {
    return -1;
  }
  // The rank of the code point among the mapped ones is its index in SJIS_CODES.
  const int Word = Slot * 4 + static_cast<int>((CodePoint >> 6) & 3);
  const std::uint64_t Mask = SJIS_MASK[Word];
  // The low 6 bits pick one of the word's 64 code points: U+3042 is bit 2 of word 1 of page 30.
  const std::uint64_t Bit = std::uint64_t{1} << (CodePoint & 63);
  if ((Mask & Bit) == 0) {
    return -1;
  }
  // Mask & (Bit - 1) keeps only the mapped code points below this one in its word; for U+3042
  // those can be U+3040 and U+3041.
  return SJIS_CODES[SJIS_RANK[Word] + std::popcount(Mask & (Bit - 1))];
}

bool ToShiftJis(const std::u16string& Text, std::string& Out, char32_t& BadChar) {
  Out.clear();
  Out.reserve(Text.size() * 2);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char32_t C = CodePointAt(Text, I);
    I += UnitsOf(C) - 1;
    const int Form = ShiftJisOf(C);
    if (Form < 0) {
      BadChar = C;
      return false;
    }
    // A double-byte form goes out lead byte first: 0x82A0 becomes 82, then A0.
    if (Form > 0xFF) {
      Out += static_cast<char>(Form >> 8);
    }
    Out += static_cast<char>(Form & 0xFF);
  }
  return true;
}

bool IsKanjiPair(std::uint8_t First, std::uint8_t Second) {
  // The gap A0..DF between the lead ranges holds the single-byte katakana.
  const bool Lead = (First >= 0x81 && First <= 0x9F) || (First >= 0xE0 && First <= 0xEB);
  const bool Trail = (Second >= 0x40 && Second <= 0x7E) || (Second >= 0x80 && Second <= 0xFC);
  return Lead && Trail && !(First == 0xEB && Second > 0xBF);
}

std::uint16_t KanjiValue(std::uint8_t First, std::uint8_t Second) {
  // 8140 also gives 0, so callers need IsKanjiPair to tell the two apart.
  if (!IsKanjiPair(First, Second)) {
    return 0;
  }
  // 82A0 - 8140 = 0160, giving 1 * C0 + 60 = 120 (hex). The two offsets join the ranges: 9FFC
  // gives 173C and E040 gives 1740. The last pair, EBBF, gives 1FFF, the most that 13 bits hold.
  const int Code = First * 256 + Second - (First <= 0x9F ? 0x8140 : 0xC140);
  return static_cast<std::uint16_t>((Code >> 8) * 0xC0 + (Code & 0xFF));
}

}  // namespace qrcode

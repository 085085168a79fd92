// SPDX-License-Identifier: MIT
#pragma once

// UTF-16 as the encoder, tavolux-cli and the window read it: code points out of surrogate pairs,
// and the "U+XXXX" name of a code point that a message shows by its number.

#include <cstddef>
#include <string>
#include <string_view>

namespace qrcode {

constexpr bool IsHighSurrogate(char32_t C) {
  return C >= 0xD800 && C <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t C) {
  return C >= 0xD800 && C <= 0xDFFF;
}

// The code point at Index (0 <= Index < size): a surrogate pair as one, a lone surrogate as
// itself. The code point takes two code units when it is above U+FFFF, else one.
constexpr char32_t CodePointAt(std::u16string_view Text, std::size_t Index) {
  const char32_t C = Text[Index];
  if (IsHighSurrogate(C) && Index + 1 < Text.size() && IsLowSurrogate(Text[Index + 1])) {
    return 0x10000 + ((C - 0xD800) << 10) + (Text[Index + 1] - 0xDC00);
  }
  return C;
}

// Code units of a code point in UTF-16.
constexpr std::size_t UnitsOf(char32_t C) {
  return C > 0xFFFF ? 2 : 1;
}

// "U+0041", "U+00E9", "U+1F600": the code point in upper-case hexadecimal, at least four digits.
inline std::string CodePointName(char32_t C) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string Digits;
  for (char32_t V = C; V != 0 || Digits.size() < 4; V >>= 4) {
    Digits.insert(Digits.begin(), HEX[V & 0xF]);
  }
  Digits.insert(0, "U+");
  return Digits;
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

// Small texts that tests write out by hand, in the UTF-16 form the encoder takes.

#include <cstddef>
#include <string>

namespace tavolux::test {

// UTF-16 of a well-formed UTF-8 text (the test's own literals); beyond the basic plane as a
// surrogate pair.
inline std::u16string Utf16(const std::string& Utf8) {
  std::u16string Out;
  for (std::size_t I = 0; I < Utf8.size();) {
    const auto B = static_cast<unsigned char>(Utf8[I]);
    const int Length = B < 0x80 ? 1 : B < 0xE0 ? 2 : B < 0xF0 ? 3 : 4;
    char32_t C = Length == 1 ? B : Length == 2 ? B & 0x1F : Length == 3 ? B & 0x0F : B & 0x07;
    for (int K = 1; K < Length; ++K) {
      C = (C << 6) | (static_cast<unsigned char>(Utf8[I + K]) & 0x3F);
    }
    if (C >= 0x10000) {
      Out += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
      Out += static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
    } else {
      Out += static_cast<char16_t>(C);
    }
    I += static_cast<std::size_t>(Length);
  }
  return Out;
}

// N characters taken in turn from Alphabet: Repeat(u"7", 3) is "777", Repeat(u"ab", 3) "aba".
inline std::u16string Repeat(const std::u16string& Alphabet, int N) {
  std::u16string Out;
  for (int I = 0; I < N; ++I) {
    Out += Alphabet[static_cast<std::size_t>(I) % Alphabet.size()];
  }
  return Out;
}

inline std::u16string Repeat(char16_t C, int N) {
  return std::u16string(static_cast<std::size_t>(N), C);
}

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#pragma once

// The per-mode tables of ISO/IEC 18004: mode indicators, widths of the character-count field and
// the values of the alphanumeric set.

#include <array>

#include "qrcode/Mode.h"

namespace qrcode {

// 4-bit mode indicators (ISO/IEC 18004 Table 2), indexed by the TMode ordinal. Not in ordinal
// order: ECI is 0111 and FNC1 in first position 0101.
inline constexpr std::array<int, 10> ModeBits = {0x0, 0x1, 0x2, 0x3, 0x4, 0x7, 0x8, 0x5, 0x9, 0xD};

// Width of the character-count field (ISO/IEC 18004 Table 3) per mode, for versions 1-9, 10-26
// and 27-40.
inline constexpr std::array<std::array<int, 3>, 10> ModeCharacterCountBits = {{
    {0, 0, 0},     // terminator
    {10, 12, 14},  // numeric
    {9, 11, 13},   // alphanumeric
    {0, 0, 0},     // structured append
    {8, 16, 16},   // byte
    {0, 0, 0},     // ECI
    {8, 10, 12},   // Kanji
    {0, 0, 0},     // FNC1, first position
    {0, 0, 0},     // FNC1, second position
    {8, 10, 12},   // Hanzi
}};

// Values of the 45-character alphanumeric set (ISO/IEC 18004 Table 5), indexed by character code;
// -1 for every code outside the set.
inline constexpr std::array<int, 96> ALPHANUMERIC_TABLE = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x00-0x0f
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x10-0x1f
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  // 0x20-0x2f
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  // 0x30-0x3f
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // 0x40-0x4f
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1,  // 0x50-0x5f
};

// The column of ModeCharacterCountBits for a version number.
constexpr int VersionClass(int VersionNumber) {
  return VersionNumber <= 9 ? 0 : (VersionNumber <= 26 ? 1 : 2);
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

// The numbers of Micro QR symbols M1 to M4 (ISO/IEC 18004 6.4.1 Table 2 and 3, Table 7 and 9):
// sizes, codewords per level, the mode indicator and count widths, the terminator and the symbol
// number of the format information. Micro QR has one Reed-Solomon block; M1 has error detection
// only, and the last data codeword of M1 and M3 is 4 bits long.

#include <array>

namespace qrcode::microtable {

inline constexpr int VERSIONS = 4;

struct Row {
  int Side;
  int TotalCodewords;
  // Data codewords at L, M, Q; 0 where the version lacks the level. M1's one entry is in the L
  // column, as it has error detection only.
  std::array<int, 3> DataCodewords;
  // Symbol numbers of the format information at L, M, Q (ISO/IEC 18004 Table 13); -1 where the
  // version lacks the level.
  std::array<int, 3> SymbolNumber;
  int ModeIndicatorBits;
  // Character count widths: numeric, alphanumeric, byte, Kanji; 0 where the version lacks the
  // mode.
  std::array<int, 4> CountBits;
  int TerminatorBits;
};

// clang-format off
inline constexpr std::array<Row, VERSIONS> Rows = {{
    // side total  data L  M  Q     number L  M  Q   mode  count N  A  B  K  term
    {11,   5,      {{3,  0, 0}},   {{0, -1, -1}},   0,    {{3, 0, 0, 0}},   3},   // M1
    {13,  10,      {{5,  4, 0}},   {{1,  2, -1}},   1,    {{4, 3, 0, 0}},   5},   // M2
    {15,  17,      {{11, 9, 0}},   {{3,  4, -1}},   2,    {{5, 4, 4, 3}},   7},   // M3
    {17,  24,      {{16, 14, 10}}, {{5,  6,  7}},   3,    {{6, 5, 5, 4}},   9},   // M4
}};
// clang-format on

// Whether the last data codeword is 4 bits long (M1 and M3).
constexpr bool HasHalfCodeword(int Version) {
  return Version == 1 || Version == 3;
}

}  // namespace qrcode::microtable

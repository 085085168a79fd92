// SPDX-License-Identifier: MIT
#pragma once

// The numbers of rMQR symbols (ISO/IEC 23941 Table 3, 5, 6 and 8), versions R7x43 to R17x139 in
// the order of their version indicator (0..31): sizes, codewords, the Reed-Solomon blocks at the
// two levels M and H, and the widths of the character count fields. The blocks of a layout split
// the data codewords as evenly as possible, the shorter blocks first, each with the same number
// of error-correction codewords. The alignment-pattern columns depend on the width alone.

#include <array>

namespace qrcode::rmqrtable {

inline constexpr int VERSIONS = 32;

struct Blocks {
  int ECCodewordsPerBlock;
  int Count;
};

struct Row {
  int Height;
  int Width;
  int TotalCodewords;
  Blocks M;
  Blocks H;
  // Character count widths: numeric, alphanumeric, byte, Kanji.
  std::array<int, 4> CountBits;
};

// clang-format off
inline constexpr std::array<Row, VERSIONS> Rows = {{
    // H   W   total  M: EC  n    H: EC  n    count N  A  B  K
    { 7,  43,  13,   {7,  1},    {10, 1},    {{4, 3, 3, 2}}},   // R7x43
    { 7,  59,  21,   {9,  1},    {14, 1},    {{5, 5, 4, 3}}},   // R7x59
    { 7,  77,  32,   {12, 1},    {22, 1},    {{6, 5, 5, 4}}},   // R7x77
    { 7,  99,  44,   {16, 1},    {30, 1},    {{7, 6, 5, 5}}},   // R7x99
    { 7, 139,  68,   {24, 1},    {22, 2},    {{7, 6, 6, 5}}},   // R7x139
    { 9,  43,  21,   {9,  1},    {14, 1},    {{5, 5, 4, 3}}},   // R9x43
    { 9,  59,  33,   {12, 1},    {22, 1},    {{6, 5, 5, 4}}},   // R9x59
    { 9,  77,  49,   {18, 1},    {16, 2},    {{7, 6, 5, 5}}},   // R9x77
    { 9,  99,  66,   {24, 1},    {22, 2},    {{7, 6, 6, 5}}},   // R9x99
    { 9, 139,  99,   {18, 2},    {22, 3},    {{8, 7, 6, 6}}},   // R9x139
    {11,  27,  15,   {8,  1},    {10, 1},    {{4, 4, 3, 2}}},   // R11x27
    {11,  43,  31,   {12, 1},    {20, 1},    {{6, 5, 5, 4}}},   // R11x43
    {11,  59,  47,   {16, 1},    {16, 2},    {{7, 6, 5, 5}}},   // R11x59
    {11,  77,  67,   {24, 1},    {22, 2},    {{7, 6, 6, 5}}},   // R11x77
    {11,  99,  89,   {16, 2},    {30, 2},    {{8, 7, 6, 6}}},   // R11x99
    {11, 139, 132,   {24, 2},    {30, 3},    {{8, 7, 7, 6}}},   // R11x139
    {13,  27,  21,   {9,  1},    {14, 1},    {{5, 5, 4, 3}}},   // R13x27
    {13,  43,  41,   {14, 1},    {28, 1},    {{6, 6, 5, 5}}},   // R13x43
    {13,  59,  60,   {22, 1},    {20, 2},    {{7, 6, 6, 5}}},   // R13x59
    {13,  77,  85,   {16, 2},    {28, 2},    {{7, 7, 6, 6}}},   // R13x77
    {13,  99, 113,   {20, 2},    {26, 3},    {{8, 7, 7, 6}}},   // R13x99
    {13, 139, 166,   {20, 3},    {28, 4},    {{8, 8, 7, 7}}},   // R13x139
    {15,  43,  51,   {18, 1},    {18, 2},    {{7, 6, 6, 5}}},   // R15x43
    {15,  59,  74,   {26, 1},    {24, 2},    {{7, 7, 6, 5}}},   // R15x59
    {15,  77, 103,   {18, 2},    {24, 3},    {{8, 7, 7, 6}}},   // R15x77
    {15,  99, 136,   {24, 2},    {22, 4},    {{8, 7, 7, 6}}},   // R15x99
    {15, 139, 199,   {24, 3},    {26, 5},    {{9, 8, 7, 7}}},   // R15x139
    {17,  43,  61,   {22, 1},    {20, 2},    {{7, 6, 6, 5}}},   // R17x43
    {17,  59,  88,   {16, 2},    {30, 2},    {{8, 7, 6, 6}}},   // R17x59
    {17,  77, 122,   {22, 2},    {28, 3},    {{8, 7, 7, 6}}},   // R17x77
    {17,  99, 160,   {20, 3},    {26, 4},    {{8, 8, 7, 6}}},   // R17x99
    {17, 139, 232,   {20, 4},    {26, 6},    {{9, 8, 8, 7}}},   // R17x139
}};
// clang-format on

// Centre columns of the alignment patterns by width, padded with -1 (ISO/IEC 23941 Table 2).
constexpr std::array<int, 4> AlignmentColumns(int Width) {
  switch (Width) {
    case 43:
      return {21, -1, -1, -1};
    case 59:
      return {19, 39, -1, -1};
    case 77:
      return {25, 51, -1, -1};
    case 99:
      return {23, 49, 75, -1};
    case 139:
      return {27, 55, 83, 111};
    default:
      return {-1, -1, -1, -1};
  }
}

}  // namespace qrcode::rmqrtable

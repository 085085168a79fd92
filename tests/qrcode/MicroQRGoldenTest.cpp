// SPDX-License-Identifier: MIT
// Micro QR symbols worked out by hand from ISO/IEC 18004, one per version, module for module:
// the data bits, the codewords, the Reed-Solomon codewords, the placement, the format word of each
// of the four masks and each mask's score. They hold the encoder to the standard itself, not only
// to another encoder's output.
//
// The rules used (ISO/IEC 18004):
// - one finder pattern at the top left with its separator; timing patterns along row 0 and
//   column 0, dark at even positions;
// - mode indicators of 0 (M1), 1 (M2), 2 (M3) and 3 (M4) bits; count fields: numeric 3/4/5/6,
//   alphanumeric -/3/4/5, byte -/-/4/5 bits for M1/M2/M3/M4; terminators of 3/5/7/9 zeros, cut
//   short where the capacity ends;
// - data capacity in bits: M1 20, M2-L 40, M2-M 32, M3-L 84, M3-M 68, M4-L 128, M4-M 112, M4-Q
//   80; the last data codeword of M1 and M3 has 4 bits (its low nibble 0 for Reed-Solomon), pad
//   codewords EC 11 ..., and 0000 for a last 4-bit codeword;
// - one block; error correction codewords: M1 2, M2-L 5, M3-M 8, M4-Q 14, by the generator
//   polynomial with roots alpha^0.. over GF(256) modulo 100011101;
// - data and error-correction codewords placed in the two-module zigzag from the lower right,
//   up and down, through columns 1 to the right edge (column 0 is the timing pattern);
// - masks 00: i mod 2 = 0; 01: (i div 2 + j div 3) mod 2 = 0; 10: ((i j) mod 2 + (i j) mod 3)
//   mod 2 = 0; 11: ((i + j) mod 2 + (i j) mod 3) mod 2 = 0 (i the row, j the column), data
//   modules only;
// - the mask score: SUM1 and SUM2 the dark modules of the right edge (column W-1) and of the
//   lower edge (row W-1), each without the timing pattern's module; SUM1 x 16 + SUM2 when
//   SUM1 <= SUM2, else SUM2 x 16 + SUM1; the highest score wins, the lower mask number on a tie;
// - the format word: symbol number (M1 0, M2-L 1, M2-M 2, M3-L 3, M3-M 4, M4-L 5, M4-M 6, M4-Q 7)
//   in 3 bits, the mask in 2, 10 BCH bits (generator 10100110111), XORed with 100010001000101
//   (0x4445); its bits 0 to 7 go down column 8 from row 1 to row 8, bits 8 to 14 along row 8
//   from column 7 to column 1.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qrcode/Encode.h"

namespace qrcode {
namespace {

struct TGolden {
  const char* Name;
  std::u16string Text;
  int Version;
  int Level;
  int Mask;                            // the mask of the highest score
  std::array<const char*, 4> Formats;  // the format word of masks 0 to 3, bit 14 first
  std::array<int, 4> Scores;           // of masks 0 to 3
  std::vector<std::string> Rows;       // '#' dark, '.' light
};

const TGolden GOLDEN[] = {
    // M1, "01234": numeric, no mode indicator; count 5 in 3 bits: 101; "012" in 10 bits
    // 0000001100, "34" in 7 bits 0100010: 20 bits, the whole capacity, so no terminator.
    // Data codewords A0 62 and the 4-bit 2; RS of A0 62 20 with 2 codewords: 7D 9F.
    // Mask scores: 0: SUM1 8, SUM2 2 -> 2x16+8 = 40; 1: 6, 7 -> 103; 2: 5, 4 -> 69;
    // 3: 8, 3 -> 56. Mask 1 wins.
    {"M1",
     u"01234",
     1,
     LEVEL_NONE,
     1,
     {"100010001000101", "100000101110010", "100111000101011", "100101100011100"},
     {40, 103, 69, 56},
     {
         "#######.#.#",
         "#.....#...#",
         "#.###.#.###",
         "#.###.#..#.",
         "#.###.#....",
         "#.....#.#.#",
         "#######.#.#",
         "........###",
         "##.....#...",
         "....###.#.#",
         "###.#.####.",
     }},
    // M2-L, "HELLO": alphanumeric, mode 1; count 5 in 3 bits: 101; "HE" 17x45+14 = 779
    // 01100001011, "LL" 966 01111000110, "O" 24 in 6 bits 011000: 32 bits; terminator 00000,
    // then 000 to the 40 bits of M2-L. Data D6 16 F1 98 00; RS with 5 codewords: A2 BD 4B 98 65.
    // Mask scores: 0: 7, 4 -> 71; 1: 3, 6 -> 54; 2: 7, 4 -> 71; 3: 7, 4 -> 71. Masks 0, 2 and 3
    // tie: mask 0 wins.
    {"M2_L",
     u"HELLO",
     2,
     LEVEL_L,
     0,
     {"101010110101110", "101000010011001", "101111111000000", "101101011110111"},
     {71, 54, 71, 71},
     {
         "#######.#.#.#",
         "#.....#...##.",
         "#.###.#.#.###",
         "#.###.#.#.###",
         "#.###.#.###..",
         "#.....#.....#",
         "#######.###.#",
         "...........#.",
         "##.#.#.######",
         ".#...#.#..#.#",
         "##.#.##..#..#",
         ".#.#..###..#.",
         "#.##...#.#...",
     }},
    // M3-M, "Micro": byte mode 10; count 5 in 4 bits: 0101; M 4D, i 69, c 63, r 72, o 6F:
    // 46 bits; terminator 0000000 (53), 000 to the byte (56); pad codeword EC, then the last
    // 4-bit codeword 0000: data 95 35 A5 8D C9 BC 00 EC 0 (68 bits). RS of 95 35 A5 8D C9 BC 00
    // EC 00 with 8 codewords: 96 93 F4 11 BF 38 28 5E.
    // Mask scores: 0: 6, 8 -> 104; 1: 8, 6 -> 104; 2: 10, 7 -> 122; 3: 7, 8 -> 120. Mask 2 wins.
    {"M3_M",
     u"Micro",
     3,
     LEVEL_M,
     2,
     {"000011011011110", "000001111101001", "000110010110000", "000100110000111"},
     {104, 104, 122, 120},
     {
         "#######.#.#.#.#",
         "#.....#..###.##",
         "#.###.#..######",
         "#.###.#..###.##",
         "#.###.#..######",
         "#.....#.#..#..#",
         "#######.#.#.##.",
         ".........#....#",
         "#...##..##.#...",
         "....##.#..##.#.",
         "##..#..#.#.##.#",
         ".#.....#..####.",
         "#.####.##..##.#",
         ".##..####.#.#.#",
         "####..#.....###",
     }},
    // M4-Q, "HELLO 42": alphanumeric, mode 001; count 8 in 5 bits: 01000; "HE" 01100001011,
    // "LL" 01111000110, "O " 24x45+36 = 1116 10001011100, "42" 4x45+2 = 182 00010110110: 52 bits;
    // terminator of 9 zeros (61), 000 to the byte (64); pad EC 11 to the 10 codewords of M4-Q:
    // data 28 61 6F 1A 2E 0B 60 00 EC 11; RS with 14 codewords:
    // 00 A4 C3 28 93 3C 98 A9 01 29 FB E6 4E 2E.
    // Mask scores: 0: 10, 9 -> 9x16+10 = 154; 1: 4, 9 -> 73; 2: 6, 5 -> 86; 3: 6, 9 -> 105.
    // Mask 0 wins.
    {"M4_Q",
     u"HELLO 42",
     4,
     LEVEL_Q,
     0,
     {"011010011100011", "011000111010100", "011111010001101", "011101110111010"},
     {154, 73, 86, 105},
     {
         "#######.#.#.#.#.#",
         "#.....#.###.....#",
         "#.###.#.###.##.#.",
         "#.###.#.....####.",
         "#.###.#....#.#.##",
         "#.....#........##",
         "#######.##.####..",
         "........#.#...#.#",
         "#.##.#..#####...#",
         ".#..#..#..##.#.#.",
         "###.####..####.##",
         ".##.#...#..#....#",
         "##....##...####.#",
         "...##............",
         "##.#.#.#.....###.",
         ".####.##.##.#...#",
         "##....##.##..####",
     }},
};

std::vector<std::string> RowsOf(const TEncodeResult& R) {
  std::vector<std::string> Rows;
  for (int Y = 0; Y < R.Height; ++Y) {
    std::string Row;
    for (int X = 0; X < R.Width; ++X) {
      Row += R.IsDark(X, Y) ? '#' : '.';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

// The mask score of a Micro QR symbol, by the rule above.
int MicroScore(const std::vector<std::string>& Rows) {
  const int W = static_cast<int>(Rows.size());
  int Sum1 = 0, Sum2 = 0;
  for (int I = 1; I < W; ++I) {
    Sum1 += Rows[I][W - 1] == '#' ? 1 : 0;
    Sum2 += Rows[W - 1][I] == '#' ? 1 : 0;
  }
  return Sum1 <= Sum2 ? Sum1 * 16 + Sum2 : Sum2 * 16 + Sum1;
}

// The format word read from its 15 modules, bit 14 first.
std::string FormatOf(const std::vector<std::string>& Rows) {
  std::string Bits;
  for (int X = 1; X <= 7; ++X) {
    Bits += Rows[8][X] == '#' ? '1' : '0';  // bits 14..8
  }
  for (int Y = 8; Y >= 1; --Y) {
    Bits += Rows[Y][8] == '#' ? '1' : '0';  // bits 7..0
  }
  return Bits;
}

TEncodeSettings SettingsOf(const TGolden& G, int Mask) {
  TEncodeSettings S;
  S.Kind = TSymbolKind::skMicroQR;
  S.Version = G.Version;
  S.Level = G.Level;
  S.Mask = Mask;
  return S;
}

class MicroQRGolden : public testing::TestWithParam<TGolden> {};

// The symbol with the mask the encoder chooses is the hand-made one.
TEST_P(MicroQRGolden, ChosenMaskGivesTheHandMadeSymbol) {
  const TGolden& G = GetParam();
  const TEncodeResult R = Encode(G.Text, SettingsOf(G, MASK_AUTO));
  ASSERT_TRUE(R.Ok());
  EXPECT_EQ(R.VersionName, std::string(G.Name).substr(0, 2));  // "M1".."M4"
  EXPECT_EQ(R.Mask, G.Mask);
  EXPECT_EQ(RowsOf(R), G.Rows);
}

// Each mask asked for by name gives its format word and its score; the mask the golden symbol
// carries gives that very symbol.
TEST_P(MicroQRGolden, EachMaskHasItsFormatWordAndScore) {
  const TGolden& G = GetParam();
  for (int Mask = 0; Mask < 4; ++Mask) {
    const TEncodeResult R = Encode(G.Text, SettingsOf(G, Mask));
    ASSERT_TRUE(R.Ok()) << "mask " << Mask;
    EXPECT_EQ(R.Mask, Mask);
    const auto Rows = RowsOf(R);
    EXPECT_EQ(FormatOf(Rows), G.Formats[Mask]) << "mask " << Mask;
    EXPECT_EQ(MicroScore(Rows), G.Scores[Mask]) << "mask " << Mask;
    if (Mask == G.Mask) {
      EXPECT_EQ(Rows, G.Rows);
    }
  }
  // The hand-made symbol carries its own format word and score.
  EXPECT_EQ(FormatOf(G.Rows), G.Formats[G.Mask]);
  EXPECT_EQ(MicroScore(G.Rows), G.Scores[G.Mask]);
}

INSTANTIATE_TEST_SUITE_P(Versions, MicroQRGolden, testing::ValuesIn(GOLDEN),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
// The ECI designator in front of UTF-8 byte data: read back by zbar, and its bits read out of the
// symbol by a reader written here from ISO/IEC 18004 (function patterns, placement, masks).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrcode/Describe.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/support/ZbarDecode.h"

namespace {

using qrcode::Describe;
using qrcode::GenerateQRCode;
using qrcode::T2DBooleanArray;
using qrcode::TMode;

// ---------------------------------------------------------------------------------------------
// A small reader for symbols of versions 1 and 2, whose codewords form one block at every level,
// so the data stream is the codewords in placement order.

bool IsFunctionModule(int X, int Y, int Side) {
  const bool Finder = (X < 9 && Y < 9) || (X >= Side - 8 && Y < 9) || (X < 9 && Y >= Side - 8);
  const bool Timing = X == 6 || Y == 6;
  // Version 2 has one alignment pattern, centred at (Side - 7, Side - 7).
  const bool Alignment =
      Side == 25 && X >= Side - 9 && X <= Side - 5 && Y >= Side - 9 && Y <= Side - 5;
  return Finder || Timing || Alignment;
}

// Data masks of ISO/IEC 18004 Table 10 (i the row, j the column).
bool MaskInverts(int Mask, int J, int I) {
  switch (Mask) {
    case 0:
      return (I + J) % 2 == 0;
    case 1:
      return I % 2 == 0;
    case 2:
      return J % 3 == 0;
    case 3:
      return (I + J) % 3 == 0;
    case 4:
      return (I / 2 + J / 3) % 2 == 0;
    case 5:
      return (I * J) % 2 + (I * J) % 3 == 0;
    case 6:
      return ((I * J) % 2 + (I * J) % 3) % 2 == 0;
    default:
      return ((I + J) % 2 + (I * J) % 3) % 2 == 0;
  }
}

// The mask of the format information around the top-left finder: its bits 10..12 after undoing
// the XOR pattern 101010000010010 (bits 0..5 down column 8, 7 and 8 below the timing row, then
// leftwards along row 8).
int MaskFromFormat(const T2DBooleanArray& Grid) {
  const int Cells[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int Word = 0;
  for (int I = 0; I < 15; ++I) {
    Word |= (Grid[Cells[I][0]][Cells[I][1]] ? 1 : 0) << I;
  }
  Word ^= 0b101010000010010;
  return (Word >> 10) & 7;
}

// The unmasked bits of the data cells in placement order: two-module columns from the right,
// upwards and downwards in turn, skipping the vertical timing column (ISO/IEC 18004 7.7.3).
std::string DataStream(const T2DBooleanArray& Grid) {
  const int Side = static_cast<int>(Grid.size());
  const int Mask = MaskFromFormat(Grid);
  std::string Bits;
  bool Upward = true;
  for (int Right = Side - 1; Right >= 1; Right -= 2) {
    if (Right == 6) {
      Right = 5;
    }
    for (int Step = 0; Step < Side; ++Step) {
      const int Y = Upward ? Side - 1 - Step : Step;
      for (int X = Right; X >= Right - 1; --X) {
        if (!IsFunctionModule(X, Y, Side)) {
          Bits += (Grid[X][Y] != MaskInverts(Mask, X, Y)) ? '1' : '0';
        }
      }
    }
    Upward = !Upward;
  }
  return Bits;
}

TEST(EciReader, ReadsAPlainSegmentHeader) {
  // Numeric "12345" at level L, version 1: 0001, count 0000000101, 0001111011 (123) ...
  const T2DBooleanArray Grid = GenerateQRCode(u"12345", 0, qrcode::LEVEL_L);
  ASSERT_EQ(Grid.size(), 21u);
  EXPECT_EQ(DataStream(Grid).substr(0, 24),
            "0001"
            "0000000101"
            "0001111011");
}

// ---------------------------------------------------------------------------------------------

struct TEciCase {
  const char* Name;
  std::u16string Text;
  int Option;
  int Level;
  bool Designator;        // whether the data is UTF-8 and so gets ECI 26
  std::string FirstBits;  // the first bits of the data stream
  std::string Bytes;      // what zbar returns in binary mode
};

class Eci : public testing::TestWithParam<TEciCase> {};

TEST_P(Eci, HeaderAndText) {
  const TEciCase& C = GetParam();
  const T2DBooleanArray Grid = GenerateQRCode(C.Text, C.Option, C.Level, true);
  ASSERT_TRUE(Grid.size() == 21u || Grid.size() == 25u) << "reader covers versions 1 and 2";
  EXPECT_EQ(DataStream(Grid).substr(0, C.FirstBits.size()), C.FirstBits);
  const auto Decoded = tavolux::test::DecodeGrid(Grid);
  ASSERT_TRUE(Decoded.has_value());
  EXPECT_EQ(*Decoded, C.Bytes);
  EXPECT_EQ(Describe(C.Text, C.Option, C.Level, true).Eci, C.Designator);
}

INSTANTIATE_TEST_SUITE_P(EveryOption, Eci,
                         testing::Values(
                             // ECI 0111, designator 00011010, then byte mode 0100 and the count.
                             TEciCase{"utf8", u"\u00E9", 4, qrcode::LEVEL_L, true,
                                      "0111"
                                      "00011010"
                                      "0100"
                                      "00000010"
                                      "11000011"
                                      "10101001",
                                      "\xC3\xA9"},
                             // Behind the designator the byte-order mark is left out, under
                             // the option that writes it and under Auto's choice of it.
                             TEciCase{"utf8_mark", u"\u00E9", 5, qrcode::LEVEL_M, true,
                                      "0111"
                                      "00011010"
                                      "0100"
                                      "00000010"
                                      "11000011",
                                      "\xC3\xA9"},
                             TEciCase{"auto_utf8", u"\u0394", 0, qrcode::LEVEL_Q, true,
                                      "0111"
                                      "00011010"
                                      "0100"
                                      "00000010"
                                      "11001110",
                                      "\xCE\x94"},
                             TEciCase{"utf8_level_h", u"ab", 4, qrcode::LEVEL_H, true,
                                      "0111"
                                      "00011010"
                                      "0100"
                                      "00000010"
                                      "01100001",
                                      "ab"},
                             // No designator for ISO-8859-1, numeric or alphanumeric data.
                             TEciCase{"latin1", u"\u00E9", 3, qrcode::LEVEL_L, false,
                                      "0100"
                                      "00000001"
                                      "11101001",
                                      "\xE9"},
                             TEciCase{"auto_latin1", u"ab", 0, qrcode::LEVEL_L, false,
                                      "0100"
                                      "00000010",
                                      "ab"},
                             TEciCase{"numeric", u"42", 0, qrcode::LEVEL_H, false,
                                      "0001"
                                      "0000000010",
                                      "42"},
                             TEciCase{"alphanumeric", u"AB", 2, qrcode::LEVEL_M, false,
                                      "0010"
                                      "000000010",
                                      "AB"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Eci, TwelveBitsCountInTheVersionChoice) {
  // Version 1-L has 152 data bits: 17 bytes after a byte-mode header of 12 bits, but only 16
  // once the 12 bits of the ECI header stand in front.
  const std::u16string Sixteen(16, u'x');
  const std::u16string Seventeen(17, u'x');
  EXPECT_EQ(GenerateQRCode(Sixteen, 4, qrcode::LEVEL_L, true).size(), 21u);
  EXPECT_EQ(GenerateQRCode(Seventeen, 4, qrcode::LEVEL_L, true).size(), 25u);
  EXPECT_EQ(GenerateQRCode(Seventeen, 4, qrcode::LEVEL_L, false).size(), 21u);
  const qrcode::TDescription D = Describe(Sixteen, 4, qrcode::LEVEL_L, true);
  EXPECT_EQ(D.Capacity, 16);
  // Version 40-L: 23648 data bits less 4 + 12 + 16 header bits hold 2952 bytes.
  EXPECT_EQ(D.MaxCapacity, 2952);
  EXPECT_TRUE(D.Eci);
  EXPECT_EQ(GenerateQRCode(std::u16string(2952, u'x'), 4, qrcode::LEVEL_L, true).size(), 177u);
  EXPECT_TRUE(GenerateQRCode(std::u16string(2953, u'x'), 4, qrcode::LEVEL_L, true).empty());
}

}  // namespace

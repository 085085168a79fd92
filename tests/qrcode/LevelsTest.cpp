// SPDX-License-Identifier: MIT
// Levels M, Q and H, the ECI designator and the description of a text, held to figures of
// ISO/IEC 18004 worked out here (LevelsRoundTripTest.cpp reads them back with zbar).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "qrcode/Describe.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/support/TextOf.h"

namespace {

using qrcode::Describe;
using qrcode::GenerateQRCode;
using qrcode::LEVEL_H;
using qrcode::LEVEL_L;
using qrcode::LEVEL_M;
using qrcode::LEVEL_Q;
using qrcode::T2DBooleanArray;
using qrcode::TMode;

const char* const LEVEL_NAMES[] = {"L", "M", "Q", "H"};
// Level indicators of the format information (ISO/IEC 18004 Table 12), by ordinal L, M, Q, H.
constexpr std::array<int, 4> LEVEL_INDICATORS = {0b01, 0b00, 0b11, 0b10};

using tavolux::test::Repeat;

TEST(Levels, OutsideZeroToThreeGiveNoSymbol) {
  for (const int Level : {-1, 4, 100}) {
    EXPECT_TRUE(GenerateQRCode(u"HELLO", 0, Level).empty()) << Level;
    EXPECT_TRUE(GenerateQRCode(u"HELLO", 0, Level, true).empty()) << Level;
    EXPECT_EQ(Describe(u"HELLO", 0, Level).Mode, TMode::qmTerminator) << Level;
  }
}

TEST(Levels, TwoArgumentFormIsLevelL) {
  EXPECT_EQ(GenerateQRCode(u"https://example.com", 0),
            GenerateQRCode(u"https://example.com", 0, LEVEL_L));
  EXPECT_EQ(GenerateQRCode(u"https://example.com", 0),
            GenerateQRCode(u"https://example.com", 0, LEVEL_L, false));
}

// ---------------------------------------------------------------------------------------------
// Format information, recomputed here: BCH (15,5) with generator x^10 + x^8 + x^5 + x^4 + x^2 +
// x + 1, then XOR 101010000010010 (ISO/IEC 18004 7.9.1 and Annex C).

int FormatWord(int LevelIndicator, int Mask) {
  const int Data = (LevelIndicator << 3) | Mask;
  int Remainder = Data << 10;
  for (int Bit = 14; Bit >= 10; --Bit) {
    if ((Remainder >> Bit) & 1) {
      Remainder ^= 0b10100110111 << (Bit - 10);
    }
  }
  return ((Data << 10) | Remainder) ^ 0b101010000010010;
}

// Cells of format bit I (0 least significant), as (column, row): the copy around the top-left
// finder and the copy split between the other two.
std::pair<int, int> FirstCopyCell(int I) {
  if (I < 6) {
    return {8, I};
  }
  if (I < 8) {
    return {8, I + 1};
  }
  if (I == 8) {
    return {7, 8};
  }
  return {14 - I, 8};
}

std::pair<int, int> SecondCopyCell(int I, int Side) {
  return I < 8 ? std::pair{Side - 1 - I, 8} : std::pair{8, Side - 15 + I};
}

int ReadFormat(const T2DBooleanArray& Grid, bool Second) {
  const int Side = static_cast<int>(Grid.size());
  int Word = 0;
  for (int I = 0; I < 15; ++I) {
    const auto [X, Y] = Second ? SecondCopyCell(I, Side) : FirstCopyCell(I);
    Word |= (Grid[X][Y] ? 1 : 0) << I;
  }
  return Word;
}

// The mask named by the format information of a symbol at Level, or -1 when neither copy is a
// valid word of that level or the copies differ.
int MaskOf(const T2DBooleanArray& Grid, int Level) {
  const int First = ReadFormat(Grid, false);
  if (First != ReadFormat(Grid, true)) {
    return -1;
  }
  for (int Mask = 0; Mask < 8; ++Mask) {
    if (FormatWord(LEVEL_INDICATORS[Level], Mask) == First) {
      return Mask;
    }
  }
  return -1;
}

TEST(FormatWord, KnownWordOfTheStandard) {
  // ISO/IEC 18004 Annex C: level M, mask 5 gives 100000011001110.
  EXPECT_EQ(FormatWord(0b00, 0b101), 0b100000011001110);
}

class FormatInformation : public testing::TestWithParam<int> {};

TEST_P(FormatInformation, BothCopiesCarryTheLevel) {
  const int Level = GetParam();
  const std::vector<std::u16string> Texts = {
      u"", u"1", u"HELLO", u"https://example.com/x", Repeat(u"z", 120), Repeat(u"7", 2000)};
  for (const std::u16string& Text : Texts) {
    const T2DBooleanArray Grid = GenerateQRCode(Text, 0, Level);
    ASSERT_FALSE(Grid.empty());
    EXPECT_GE(MaskOf(Grid, Level), 0) << "text of " << Text.size() << " units";
    const int Side = static_cast<int>(Grid.size());
    EXPECT_TRUE(Grid[8][Side - 8]) << "dark module";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FormatInformation,
                         testing::Values(LEVEL_L, LEVEL_M, LEVEL_Q, LEVEL_H),
                         [](const auto& Info) { return LEVEL_NAMES[Info.param]; });

// ---------------------------------------------------------------------------------------------
// Capacities of ISO/IEC 18004 Table 7, as an oracle for the version choice and the description.

struct TCapacity {
  int Version;
  int Level;
  int Digits;
  int Characters;
  int Bytes;
};

class StandardCapacity : public testing::TestWithParam<TCapacity> {};

struct TModeText {
  TMode Mode;
  char16_t Unit;
  int Option;
};
// Texts of one repeated unit: digits and capitals under Auto, lower-case letters as ISO-8859-1.
constexpr std::array<TModeText, 3> MODE_TEXTS = {{
    {TMode::qmNumeric, u'7', 0},
    {TMode::qmAlphanumeric, u'Q', 0},
    {TMode::qmByte, u'q', 3},
}};

int CapacityOf(const TCapacity& C, TMode Mode) {
  return Mode == TMode::qmNumeric        ? C.Digits
         : Mode == TMode::qmAlphanumeric ? C.Characters
                                         : C.Bytes;
}

TEST_P(StandardCapacity, DescribeGivesTheVersionAndItsCapacity) {
  const TCapacity& C = GetParam();
  for (const TModeText& M : MODE_TEXTS) {
    const int Limit = CapacityOf(C, M.Mode);
    const qrcode::TDescription D = Describe(Repeat(M.Unit, Limit), M.Option, C.Level);
    EXPECT_EQ(D.Mode, M.Mode);
    EXPECT_EQ(D.Version, C.Version) << Limit << " units";
    EXPECT_EQ(D.Side, 17 + 4 * C.Version);
    EXPECT_EQ(D.Used, Limit);
    EXPECT_EQ(D.Capacity, Limit);
    EXPECT_EQ(D.FilteredOut, 0);
    EXPECT_FALSE(D.Eci);
    const qrcode::TDescription Past = Describe(Repeat(M.Unit, Limit + 1), M.Option, C.Level);
    EXPECT_EQ(Past.Used, Limit + 1);
    EXPECT_EQ(Past.MaxCapacity, D.MaxCapacity);
    if (C.Version == 40) {
      EXPECT_EQ(D.MaxCapacity, Limit);
      EXPECT_EQ(Past.Version, 0);
      EXPECT_EQ(Past.Side, 0);
      EXPECT_EQ(Past.Capacity, 0);
    } else {
      EXPECT_EQ(Past.Version, C.Version + 1);
    }
  }
}

TEST_P(StandardCapacity, GenerateGivesTheVersionAtTheLimitOnly) {
  const TCapacity& C = GetParam();
  for (const TModeText& M : MODE_TEXTS) {
    const int Limit = CapacityOf(C, M.Mode);
    EXPECT_EQ(GenerateQRCode(Repeat(M.Unit, Limit), M.Option, C.Level).size(),
              static_cast<std::size_t>(17 + 4 * C.Version));
    const std::size_t PastSide =
        GenerateQRCode(Repeat(M.Unit, Limit + 1), M.Option, C.Level).size();
    EXPECT_EQ(PastSide, C.Version == 40 ? 0u : static_cast<std::size_t>(21 + 4 * C.Version));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table7, StandardCapacity,
    testing::Values(TCapacity{1, LEVEL_L, 41, 25, 17}, TCapacity{1, LEVEL_M, 34, 20, 14},
                    TCapacity{1, LEVEL_Q, 27, 16, 11}, TCapacity{1, LEVEL_H, 17, 10, 7},
                    TCapacity{9, LEVEL_L, 552, 335, 230}, TCapacity{9, LEVEL_M, 432, 262, 180},
                    TCapacity{9, LEVEL_Q, 312, 189, 130}, TCapacity{9, LEVEL_H, 235, 143, 98},
                    TCapacity{10, LEVEL_L, 652, 395, 271}, TCapacity{10, LEVEL_M, 513, 311, 213},
                    TCapacity{10, LEVEL_Q, 364, 221, 151}, TCapacity{10, LEVEL_H, 288, 174, 119},
                    TCapacity{40, LEVEL_L, 7089, 4296, 2953},
                    TCapacity{40, LEVEL_M, 5596, 3391, 2331},
                    TCapacity{40, LEVEL_Q, 3993, 2420, 1663},
                    TCapacity{40, LEVEL_H, 3057, 1852, 1273}),
    [](const auto& Info) {
      std::string Name = "v";
      Name += std::to_string(Info.param.Version);
      Name += LEVEL_NAMES[Info.param.Level];
      return Name;
    });

// Data codewords per version at L, M, Q, H (ISO/IEC 18004 Table 7).
// clang-format off
constexpr std::array<std::array<int, 4>, 40> DATA_CODEWORDS = {{
    {19, 16, 13, 9},  // 1
    {34, 28, 22, 16},  // 2
    {55, 44, 34, 26},  // 3
    {80, 64, 48, 36},  // 4
    {108, 86, 62, 46},  // 5
    {136, 108, 76, 60},  // 6
    {156, 124, 88, 66},  // 7
    {194, 154, 110, 86},  // 8
    {232, 182, 132, 100},  // 9
    {274, 216, 154, 122},  // 10
    {324, 254, 180, 140},  // 11
    {370, 290, 206, 158},  // 12
    {428, 334, 244, 180},  // 13
    {461, 365, 261, 197},  // 14
    {523, 415, 295, 223},  // 15
    {589, 453, 325, 253},  // 16
    {647, 507, 367, 283},  // 17
    {721, 563, 397, 313},  // 18
    {795, 627, 445, 341},  // 19
    {861, 669, 485, 385},  // 20
    {932, 714, 512, 406},  // 21
    {1006, 782, 568, 442},  // 22
    {1094, 860, 614, 464},  // 23
    {1174, 914, 664, 514},  // 24
    {1276, 1000, 718, 538},  // 25
    {1370, 1062, 754, 596},  // 26
    {1468, 1128, 808, 628},  // 27
    {1531, 1193, 871, 661},  // 28
    {1631, 1267, 911, 701},  // 29
    {1735, 1373, 985, 745},  // 30
    {1843, 1455, 1033, 793},  // 31
    {1955, 1541, 1115, 845},  // 32
    {2071, 1631, 1171, 901},  // 33
    {2191, 1725, 1231, 961},  // 34
    {2306, 1812, 1286, 986},  // 35
    {2434, 1914, 1354, 1054},  // 36
    {2566, 1992, 1426, 1096},  // 37
    {2702, 2102, 1502, 1142},  // 38
    {2812, 2216, 1582, 1222},  // 39
    {2956, 2334, 1666, 1276},  // 40
}};
// clang-format on

// Width of the count field (ISO/IEC 18004 Table 3) for numeric, alphanumeric and byte mode.
int CountWidth(TMode Mode, int Version) {
  const int Class = Version <= 9 ? 0 : Version <= 26 ? 1 : 2;
  constexpr int WIDTHS[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
  return WIDTHS[Mode == TMode::qmNumeric ? 0 : Mode == TMode::qmAlphanumeric ? 1 : 2][Class];
}

int SegmentBits(TMode Mode, int Units, bool Eci, int Version) {
  const int Data = Mode == TMode::qmNumeric ? 10 * (Units / 3) + std::array{0, 4, 7}[Units % 3]
                   : Mode == TMode::qmAlphanumeric ? 11 * (Units / 2) + 6 * (Units % 2)
                                                   : 8 * Units;
  return (Eci ? 12 : 0) + 4 + CountWidth(Mode, Version) + Data;
}

// The smallest version whose data codewords hold the whole segment with its own count width.
int SmallestHoldingVersion(TMode Mode, int Units, bool Eci, int Level) {
  for (int V = 1; V <= 40; ++V) {
    if (SegmentBits(Mode, Units, Eci, V) <= 8 * DATA_CODEWORDS[V - 1][Level]) {
      return V;
    }
  }
  return 0;
}

// Every length of every mode at every level, with and without the ECI header (UTF-8 bytes under
// option 4, which writes no mark): the version chosen always holds its whole stream, so no count
// field pushes data out of the symbol, and it is the smallest that does.
class VersionChoice : public testing::TestWithParam<int> {};

TEST_P(VersionChoice, SmallestVersionThatHoldsTheStream) {
  const int Level = GetParam();
  struct TRun {
    TModeText Text;
    bool Eci;
  };
  const TRun Runs[] = {{MODE_TEXTS[0], false},
                       {MODE_TEXTS[1], false},
                       {MODE_TEXTS[2], false},
                       {{TMode::qmByte, u'q', 4}, true}};
  for (const TRun& Run : Runs) {
    std::u16string Text;
    for (int Units = 0;; ++Units, Text += Run.Text.Unit) {
      const qrcode::TDescription D = Describe(Text, Run.Text.Option, Level, Run.Eci);
      ASSERT_EQ(D.Eci, Run.Eci);
      const int Expected = SmallestHoldingVersion(Run.Text.Mode, Units, Run.Eci, Level);
      ASSERT_EQ(D.Version, Expected) << Units << " units, mode " << static_cast<int>(D.Mode);
      if (Expected == 0) {
        break;
      }
      ASSERT_LE(Units, D.Capacity);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, VersionChoice,
                         testing::Values(LEVEL_L, LEVEL_M, LEVEL_Q, LEVEL_H),
                         [](const auto& Info) { return LEVEL_NAMES[Info.param]; });

}  // namespace

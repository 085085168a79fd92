// SPDX-License-Identifier: MIT
#include "qrcode/reference/Version.h"

#include <gtest/gtest.h>

#include <array>

#include "qrcode/reference/ModeInfo.h"

namespace qrcode {
namespace {

// Per level (L, M, Q, H) and version 1..40: data codewords and number of blocks, as listed in
// ISO/IEC 18004 Tables 7 and 9.
constexpr std::array<std::array<int, 40>, 4> kDataCodewords = {{
    {19,   34,   55,   80,   108,  136,  156,  194,  232,  274,  324,  370,  428,  461,
     523,  589,  647,  721,  795,  861,  932,  1006, 1094, 1174, 1276, 1370, 1468, 1531,
     1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956},
    {16,   28,   44,   64,   86,   108,  124,  154,  182,  216,  254,  290,  334,  365,
     415,  453,  507,  563,  627,  669,  714,  782,  860,  914,  1000, 1062, 1128, 1193,
     1267, 1373, 1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334},
    {13,  22,  34,   48,   62,   76,   88,   110,  132,  154,  180,  206, 244, 261,
     295, 325, 367,  397,  445,  485,  512,  568,  614,  664,  718,  754, 808, 871,
     911, 985, 1033, 1115, 1171, 1231, 1286, 1354, 1426, 1502, 1582, 1666},
    {9,   16,  26,  36,  46,  60,  66,  86,   100,  122,  140,  158, 180, 197,
     223, 253, 283, 313, 341, 385, 406, 442,  464,  514,  538,  596, 628, 661,
     701, 745, 793, 845, 901, 961, 986, 1054, 1096, 1142, 1222, 1276},
}};
// Both tables are indexed by level ordinal, then version - 1: version 5 at Q is kBlocks[2][4] = 4
// blocks sharing kDataCodewords[2][4] = 62 data codewords, that is two blocks of 15 and two of 16.
constexpr std::array<std::array<int, 40>, 4> kBlocks = {{
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

// Modules left for data and error correction once every function pattern is drawn, counted
// from the symbol's structure rather than taken from any table.
int DataModules(int V) {
  const int N = 17 + 4 * V;
  int Modules = N * N;
  // A 7 x 7 finder and its separator fill an 8 x 8 corner, and three corners have one.
  Modules -= 3 * 64;        // finder patterns with their separators
  Modules -= 2 * 15 + 1;    // both format-information copies and the dark module
  // Each timing line loses 8 modules at both ends to the corners already subtracted, so N - 16
  // remain: 5 per line in version 1, which leaves 441 - 192 - 31 - 10 = 208 modules, or 26
  // codewords.
  Modules -= 2 * (N - 16);  // timing patterns between the separators
  if (V >= 2) {
    // Three of the K * K grid positions fall on finder patterns and stay empty. With K = 2 one
    // pattern is left and none touches a timing line, so the overlap term is zero; with K = 3 the
    // six patterns cost 150 - 10 = 140 modules.
    const int K = V / 7 + 2;  // alignment centres per axis
    // k * k - 3 patterns; those on row or column 6 share 5 modules with a timing pattern.
    Modules -= 25 * (K * K - 3) - 2 * 5 * (K - 2);
  }
  if (V >= 7) {
    // Two copies of 18 modules each. Version 7 ends at 1568 modules, exactly 196 codewords.
    Modules -= 2 * 18;  // version information
  }
  return Modules;
}

// Turns a table row into the two-bit value the constructor takes. Flipping the low bit swaps 0
// with 1 and 2 with 3, so rows L, M, Q, H become 1, 0, 3, 2.
TErrorCorrectionLevel LevelForOrdinal(int Ordinal) {
  return TErrorCorrectionLevel(Ordinal ^ 1);
}

TEST(Version, LevelOrdinalsFollowLMQH) {
  EXPECT_EQ(TErrorCorrectionLevel(1).Ordinal(), 0);  // L = 01
  EXPECT_EQ(TErrorCorrectionLevel(0).Ordinal(), 1);  // M = 00
  EXPECT_EQ(TErrorCorrectionLevel(3).Ordinal(), 2);  // Q = 11
  EXPECT_EQ(TErrorCorrectionLevel(2).Ordinal(), 3);  // H = 10
  // The copy starts as H, so reading back 1 shows that Assign replaced the old value.
  TErrorCorrectionLevel Copy(2);
  Copy.Assign(TErrorCorrectionLevel(1));
  EXPECT_EQ(Copy.Bits(), 1);
}

TEST(Version, EveryLayoutMatchesTheStandard) {
  for (int V = 1; V <= 40; ++V) {
    SCOPED_TRACE(V);
    const auto Version = TVersion::GetVersionForNumber(V);
    // Must stop the test here, since everything below dereferences Version.
    ASSERT_NE(Version, nullptr);
    EXPECT_EQ(Version->VersionNumber, V);
    EXPECT_EQ(Version->GetDimensionForVersion(), 17 + 4 * V);
    // The division drops the remainder bits: version 2 has 359 modules, hence 44 codewords and 7
    // bits over.
    EXPECT_EQ(Version->GetTotalCodewords(), DataModules(V) / 8);
    // The version-wide ECCodewords is the per-block count of level L, not a total and not valid
    // for the other levels.
    EXPECT_EQ(Version->ECCodewords, Version->ECBlocks[0].GetECCodewordsPerBlock());
    for (int L = 0; L < 4; ++L) {
      SCOPED_TRACE(L);
      const TECBlocks& Layout = Version->GetECBlocksForLevel(LevelForOrdinal(L));
      // Comparing addresses proves that the lookup returns the version's own entry, stored in L,
      // M, Q, H order, and not a copy. Layout therefore depends on Version staying alive.
      EXPECT_EQ(&Layout, &Version->ECBlocks[L]);
      int Total = 0;
      int Data = 0;
      for (const TECB& Group : Layout.GetECBlocks()) {
        // Error correction is the same length in every block of a level; only the data length
        // differs by group. For version 5 at Q: 2 * (15 + 18) + 2 * (16 + 18) = 134.
        Total += Group.GetCount() * (Group.GetDataCodewords() + Layout.GetECCodewordsPerBlock());
        Data += Group.GetCount() * Group.GetDataCodewords();
      }
      EXPECT_EQ(Total, Version->GetTotalCodewords());
      EXPECT_EQ(Data, kDataCodewords[L][V - 1]);
      EXPECT_EQ(Layout.GetNumBlocks(), kBlocks[L][V - 1]);
      EXPECT_EQ(Layout.GetTotalECCodewords() + Data, Version->GetTotalCodewords());
      const auto& Groups = Layout.GetECBlocks();
      ASSERT_TRUE(Groups.size() == 1 || Groups.size() == 2);
      if (Groups.size() == 2) {
        // Shorter blocks come first, and the second group's blocks carry exactly one more data
        // codeword.
        EXPECT_EQ(Groups[1].GetDataCodewords(), Groups[0].GetDataCodewords() + 1);
      }
    }
  }
}

// Modules that do not fill a whole codeword are left over. Version 14 has 4651 of them, and 4651 -
// 8 * 581 = 3. Versions 1, 7 to 13 and 35 to 40 come out even.
TEST(Version, RemainderBitsByVersionRange) {
  for (int V = 1; V <= 40; ++V) {
    const int Expected = (V >= 2 && V <= 6)                               ? 7
                         : ((V >= 14 && V <= 20) || (V >= 28 && V <= 34)) ? 3
                         : (V >= 21 && V <= 27)                           ? 4
                                                                          : 0;
    EXPECT_EQ(DataModules(V) - 8 * TVersion::GetVersionForNumber(V)->GetTotalCodewords(), Expected)
        << "version " << V;
  }
}

// Level here is the ordinal that indexes ECBlocks directly, not the two-bit value: 3 means H,
// whereas TErrorCorrectionLevel(3) is Q. Each group is a block count followed by data codewords
// per block.
TEST(Version, TellingRows) {
  const struct {
    int V, Level, EC;
    std::vector<std::pair<int, int>> Groups;
  } Rows[] = {
      {1, 0, 7, {{1, 19}}},
      {1, 3, 17, {{1, 9}}},
      {2, 0, 10, {{1, 34}}},
      {5, 2, 18, {{2, 15}, {2, 16}}},
      {7, 3, 26, {{4, 13}, {1, 14}}},
      {10, 0, 18, {{2, 68}, {2, 69}}},
      {22, 3, 24, {{34, 13}}},
      {40, 0, 30, {{19, 118}, {6, 119}}},
      {40, 3, 30, {{20, 15}, {61, 16}}},
  };
  for (const auto& Row : Rows) {
    const auto Version = TVersion::GetVersionForNumber(Row.V);
    const TECBlocks& Layout = Version->ECBlocks[Row.Level];
    EXPECT_EQ(Layout.GetECCodewordsPerBlock(), Row.EC) << Row.V;
    // The sizes must agree before the loop, which indexes both lists by the same G.
    ASSERT_EQ(Layout.GetECBlocks().size(), Row.Groups.size()) << Row.V;
    for (std::size_t G = 0; G < Row.Groups.size(); ++G) {
      EXPECT_EQ(Layout.GetECBlocks()[G].GetCount(), Row.Groups[G].first) << Row.V;
      EXPECT_EQ(Layout.GetECBlocks()[G].GetDataCodewords(), Row.Groups[G].second) << Row.V;
    }
  }
}

TEST(Version, AlignmentCentres) {
  EXPECT_TRUE(TVersion::GetVersionForNumber(1)->AlignmentPatternCenters.empty());
  const struct {
    int V;
    TIntegerArray Centres;
  } Known[] = {
      {2, {6, 18}},
      {7, {6, 22, 38}},
      {32, {6, 34, 60, 86, 112, 138}},
      {36, {6, 24, 50, 76, 102, 128, 154}},
      {40, {6, 30, 58, 86, 114, 142, 170}},
  };
  for (const auto& K : Known) {
    EXPECT_EQ(TVersion::GetVersionForNumber(K.V)->AlignmentPatternCenters, K.Centres) << K.V;
  }
  // Structure of Annex E: v/7 + 2 centres from 6 to side - 7, evenly spaced by an even step
  // after the first gap.
  for (int V = 2; V <= 40; ++V) {
    const auto Version = TVersion::GetVersionForNumber(V);
    const auto& C = Version->AlignmentPatternCenters;
    ASSERT_EQ(static_cast<int>(C.size()), V / 7 + 2) << V;
    EXPECT_EQ(C.front(), 6) << V;
    EXPECT_EQ(C.back(), 17 + 4 * V - 7) << V;
    if (C.size() > 2) {
      // The step is read from the last gap because the first may differ: version 36 starts with a
      // gap of 18 and continues in steps of 26.
      const int Step = C[C.size() - 1] - C[C.size() - 2];
      EXPECT_EQ(Step % 2, 0) << V;
      // Starting at 2 leaves out the gap between the first two centres.
      for (std::size_t I = 2; I < C.size(); ++I) {
        EXPECT_EQ(C[I] - C[I - 1], Step) << V;
      }
    }
  }
}

TEST(Version, OnlyNumbersOneToFortyExist) {
  EXPECT_EQ(TVersion::GetVersionForNumber(0), nullptr);
  EXPECT_EQ(TVersion::GetVersionForNumber(41), nullptr);
  EXPECT_EQ(TVersion::GetVersionForNumber(-1), nullptr);
  EXPECT_EQ(TVersion::GetVersionForNumber(40)->GetDimensionForVersion(), 177);
}

TEST(Version, ChooseVersionTakesTheSmallestThatHolds) {
  const TErrorCorrectionLevel L(1);
  // Even an empty payload gets a symbol, the smallest one.
  EXPECT_EQ(TVersion::ChooseVersion(0, L)->VersionNumber, 1);
  // Every boundary: a version's exact capacity stays in it, one bit more moves on.
  for (int V = 1; V <= 40; ++V) {
    const int Bits = 8 * kDataCodewords[0][V - 1];
    EXPECT_EQ(TVersion::ChooseVersion(Bits, L)->VersionNumber, V);
    // Seven bits fewer still reach into the last codeword: 265 bits need 34 codewords, which
    // version 2 holds and version 1, with 19, does not.
    EXPECT_EQ(TVersion::ChooseVersion(Bits - 7, L)->VersionNumber, V);
    // A partly used codeword counts as a whole one: 153 bits need 20 codewords, so version 1 no
    // longer fits.
    const auto Next = TVersion::ChooseVersion(Bits + 1, L);
    if (V < 40) {
      ASSERT_NE(Next, nullptr);
      EXPECT_EQ(Next->VersionNumber, V + 1);
    } else {
      // Past 23648 bits at level L there is no larger version, and the result is null, which
      // callers have to check.
      EXPECT_EQ(Next, nullptr);
    }
  }
  // Other levels read their own layouts.
  EXPECT_EQ(TVersion::ChooseVersion(8 * 9, TErrorCorrectionLevel(2))->VersionNumber, 1);
  // Level H holds 9 data codewords in version 1, so 10 move on to version 2; at level L they would
  // still fit version 1.
  EXPECT_EQ(TVersion::ChooseVersion(8 * 10, TErrorCorrectionLevel(2))->VersionNumber, 2);
}

// The cases sit on the edges of the classes 1 to 9, 10 to 26 and 27 to 40. Byte mode has the same
// width in the upper two, and ECI has no count field at all.
TEST(Mode, CountFieldWidthFollowsTheVersionClass) {
  const struct {
    TMode Mode;
    int V;
    int Bits;
  } Cases[] = {
      {TMode::qmByte, 9, 8},
      {TMode::qmByte, 10, 16},
      {TMode::qmByte, 40, 16},
      {TMode::qmNumeric, 9, 10},
      {TMode::qmNumeric, 26, 12},
      {TMode::qmNumeric, 27, 14},
      {TMode::qmAlphanumeric, 1, 9},
      {TMode::qmAlphanumeric, 10, 11},
      {TMode::qmAlphanumeric, 40, 13},
      {TMode::qmKanji, 27, 12},
      {TMode::qmECI, 5, 0},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(GetModeCharacterCountBits(C.Mode, *TVersion::GetVersionForNumber(C.V)), C.Bits)
        << static_cast<int>(C.Mode) << " at " << C.V;
  }
}

TEST(Mode, Indicators) {
  const int Expected[] = {0b0000, 0b0001, 0b0010, 0b0011, 0b0100,
                          0b0111, 0b1000, 0b0101, 0b1001, 0b1101};
  // Casting 0 to 9 ties the table to the numeric order of the TMode enumerators, so reordering
  // them breaks this test. That order is not the order of the indicators: value 5 maps to 0111 and
  // value 7 to 0101.
  for (int M = 0; M < 10; ++M) {
    EXPECT_EQ(GetModeBits(static_cast<TMode>(M)), Expected[M]) << M;
  }
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include "qrcode/reference/MatrixUtil.h"
#include "tests/qrcode/reference/TestBits.h"
#include "tests/support/SymbolOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qrcode {
namespace {

using test::PseudoRandomBits;

// --- Independent helpers: nothing below calls the code under test ---

using tavolux::test::FormatWord;
using tavolux::test::Gf2Remainder;
using tavolux::test::VersionWord;

int Side(int Version) {
  return 17 + 4 * Version;
}

// Alignment centres per axis: none for version 1, else version / 7 + 2 (ISO/IEC 18004, Annex E).
int AlignmentCentresPerAxis(int Version) {
  return Version == 1 ? 0 : Version / 7 + 2;
}

// Data modules counted from the function patterns: three 8 x 8 finder corners, two timing lines,
// the dark module, 2 x 15 format cells, 25 cells per alignment pattern less the 5 each shares with
// a timing line, and 2 x 18 version cells from version 7.
int ExpectedDataModules(int Version) {
  const int N = Side(Version);
  const int K = AlignmentCentresPerAxis(Version);
  int Function = 3 * 64 + 2 * (N - 16) + 1 + 30;
  if (K > 0) {
    Function += 25 * (K * K - 3) - 2 * 5 * (K - 2);
  }
  if (Version >= 7) {
    Function += 36;
  }
  return N * N - Function;
}

int RemainderBits(int Version) {
  if (Version >= 2 && Version <= 6)
    return 7;
  if ((Version >= 14 && Version <= 20) || (Version >= 28 && Version <= 34))
    return 3;
  if (Version >= 21 && Version <= 27)
    return 4;
  return 0;
}

TBitArray ZeroBits(int NumBits) {
  TBitArray Bits;
  for (int I = 0; I < NumBits; ++I) {
    Bits.AppendBit(false);
  }
  return Bits;
}

int TotalCodewords(int Version) {
  return TVersion::GetVersionForNumber(Version)->TotalCodewords;
}

// Every step of BuildMatrix short of the data placement: what is still empty is data.
TByteMatrix Skeleton(int Version, int Mask) {
  TByteMatrix M(Side(Version), Side(Version));
  TMatrixUtil Util;
  Util.ClearMatrix(M);
  Util.EmbedBasicPatterns(Version, M);
  Util.EmbedTypeInfo(TErrorCorrectionLevel(1), Mask, M);
  Util.MaybeEmbedVersionInfo(Version, M);
  EXPECT_FALSE(Util.MatrixUtilError());
  return M;
}

TByteMatrix Build(const TBitArray& Bits, int Version, int Mask, bool* Error = nullptr) {
  TByteMatrix M(Side(Version), Side(Version));
  TMatrixUtil Util;
  Util.BuildMatrix(Bits, TErrorCorrectionLevel(1), Version, Mask, M);
  if (Error != nullptr) {
    *Error = Util.MatrixUtilError();
  }
  return M;
}

// --- BCH codes, format and version information ---

TEST(MatrixUtilBch, FindMSBSetCountsLogicalShifts) {
  const std::array<std::pair<int, int>, 6> Cases = {
      {{0, 0}, {1, 1}, {2, 2}, {0x537, 11}, {0x1F25, 13}, {-1, 32}}};
  for (const auto& [Value, Expected] : Cases) {
    EXPECT_EQ(TMatrixUtil::FindMSBSet(Value), Expected) << Value;
  }
}

TEST(MatrixUtilBch, CalculateBCHCodeIsTheGf2Remainder) {
  for (int Value = 0; Value < 64; ++Value) {
    EXPECT_EQ(TMatrixUtil::CalculateBCHCode(Value, TYPE_INFO_POLY),
              Gf2Remainder(static_cast<std::uint32_t>(Value) << 10, 0x537))
        << Value;
    EXPECT_EQ(TMatrixUtil::CalculateBCHCode(Value, VERSION_INFO_POLY),
              Gf2Remainder(static_cast<std::uint32_t>(Value) << 12, 0x1F25))
        << Value;
  }
}

// Level L format words of ISO/IEC 18004 Annex C, masks 0 to 7.
constexpr std::array<int, 8> kLevelLFormatWords = {0x77C4, 0x72F3, 0x7DAA, 0x789D,
                                                   0x662F, 0x6318, 0x6C41, 0x6976};

int ReadWord(const TBitArray& Bits) {
  int Word = 0;
  for (int I = 0; I < Bits.GetSize(); ++I) {
    Word = (Word << 1) | (Bits.Get(I) ? 1 : 0);
  }
  return Word;
}

TEST(MatrixUtilFormatInfo, WordsForLevelLMatchAnnexC) {
  for (int Mask = 0; Mask < 8; ++Mask) {
    ASSERT_EQ(FormatWord(1, Mask), kLevelLFormatWords[Mask]) << "test helper, mask " << Mask;
    TMatrixUtil Util;
    TBitArray Bits;
    Util.MakeTypeInfoBits(TErrorCorrectionLevel(1), Mask, Bits);
    EXPECT_EQ(Bits.GetSize(), 15);
    EXPECT_EQ(ReadWord(Bits), kLevelLFormatWords[Mask]) << "mask " << Mask;
    EXPECT_FALSE(Util.MatrixUtilError());
  }
  // Anchors of Annex C at mask 0 for the other levels: M (00) is 0x5412 itself, Q (11) 0x355F,
  // H (10) 0x1689.
  EXPECT_EQ(FormatWord(0, 0), 0x5412);
  EXPECT_EQ(FormatWord(3, 0), 0x355F);
  EXPECT_EQ(FormatWord(2, 0), 0x1689);
  for (int LevelBits = 0; LevelBits < 4; ++LevelBits) {
    for (int Mask = 0; Mask < 8; ++Mask) {
      TBitArray Bits;
      TMatrixUtil().MakeTypeInfoBits(TErrorCorrectionLevel(LevelBits), Mask, Bits);
      EXPECT_EQ(ReadWord(Bits), FormatWord(LevelBits, Mask)) << LevelBits << ", mask " << Mask;
    }
  }
}

TEST(MatrixUtilFormatInfo, BothCopiesReadBackFromABuiltSymbol) {
  for (const int Version : {1, 7, 40}) {
    const int N = Side(Version);
    for (int Mask = 0; Mask < 8; ++Mask) {
      const TByteMatrix M = Build(PseudoRandomBits(TotalCodewords(Version) * 8, 7), Version, Mask);
      // Format bit i (i = 0 the least significant) around the top-left finder, then the copy
      // split between the bottom-left and top-right finders (ISO/IEC 18004, figure 25).
      const std::array<std::pair<int, int>, 15> First = {{{8, 0},
                                                          {8, 1},
                                                          {8, 2},
                                                          {8, 3},
                                                          {8, 4},
                                                          {8, 5},
                                                          {8, 7},
                                                          {8, 8},
                                                          {7, 8},
                                                          {5, 8},
                                                          {4, 8},
                                                          {3, 8},
                                                          {2, 8},
                                                          {1, 8},
                                                          {0, 8}}};
      int FirstWord = 0;
      int SecondWord = 0;
      for (int I = 0; I < 15; ++I) {
        FirstWord |= M.Get(First[I].first, First[I].second) << I;
        const int Second = I < 8 ? M.Get(N - 1 - I, 8) : M.Get(8, N - 15 + I);
        SecondWord |= Second << I;
      }
      EXPECT_EQ(FirstWord, kLevelLFormatWords[Mask]) << "version " << Version << " mask " << Mask;
      EXPECT_EQ(SecondWord, kLevelLFormatWords[Mask]) << "version " << Version << " mask " << Mask;
    }
  }
  // Mask 0 spelled from bit 14 at (0, 8) round to bit 0 at (8, 0).
  const TByteMatrix M = Build(ZeroBits(26 * 8), 1, 0);
  std::string Spelled;
  for (int X : {0, 1, 2, 3, 4, 5, 7, 8})
    Spelled += static_cast<char>('0' + M.Get(X, 8));
  for (int Y : {7, 5, 4, 3, 2, 1, 0})
    Spelled += static_cast<char>('0' + M.Get(8, Y));
  EXPECT_EQ(Spelled, "111011111000100");
}

TEST(MatrixUtilVersionInfo, WordsMatchAnnexDAndBothBlocksReadBack) {
  // A few anchors of ISO/IEC 18004 Annex D for the test's own BCH routine.
  EXPECT_EQ(VersionWord(7), 0x07C94);
  EXPECT_EQ(VersionWord(8), 0x085BC);
  EXPECT_EQ(VersionWord(21), 0x15683);
  EXPECT_EQ(VersionWord(40), 0x28C69);

  for (int Version = 7; Version <= 40; ++Version) {
    const int Expected = VersionWord(Version);
    TMatrixUtil Util;
    TBitArray Bits;
    Util.MakeVersionInfoBits(Version, Bits);
    EXPECT_EQ(Bits.GetSize(), 18);
    EXPECT_EQ(ReadWord(Bits), Expected) << "version " << Version;
    EXPECT_FALSE(Util.MatrixUtilError());

    // Word bit k: column k / 3, row N - 11 + k % 3 above the bottom-left finder, and transposed
    // left of the top-right finder (ISO/IEC 18004, 7.10).
    const int N = Side(Version);
    const TByteMatrix M =
        Build(PseudoRandomBits(TotalCodewords(Version) * 8, 11), Version, Version % 8);
    int BottomLeft = 0;
    int TopRight = 0;
    for (int K = 0; K < 18; ++K) {
      BottomLeft |= M.Get(K / 3, N - 11 + K % 3) << K;
      TopRight |= M.Get(N - 11 + K % 3, K / 3) << K;
    }
    EXPECT_EQ(BottomLeft, Expected) << "version " << Version;
    EXPECT_EQ(TopRight, Expected) << "version " << Version;
  }
}

TEST(MatrixUtilVersionInfo, NothingBelowVersion7) {
  TByteMatrix M(Side(6), Side(6));
  TMatrixUtil Util;
  Util.ClearMatrix(M);
  Util.MaybeEmbedVersionInfo(6, M);
  for (int Y = 0; Y < M.Height(); ++Y) {
    for (int X = 0; X < M.Width(); ++X) {
      ASSERT_EQ(M.Get(X, Y), -1) << X << "," << Y;
    }
  }
}

// --- Structure, every version ---

class MatrixUtilStructure : public ::testing::TestWithParam<int> {};

TEST_P(MatrixUtilStructure, FunctionPatternsAndDataCells) {
  const int Version = GetParam();
  const int N = Side(Version);
  const int Total = TotalCodewords(Version);
  const TByteMatrix Skel = Skeleton(Version, 3);

  int DataCells = 0;
  for (int Y = 0; Y < N; ++Y) {
    for (int X = 0; X < N; ++X) {
      DataCells += Skel.Get(X, Y) == -1 ? 1 : 0;
    }
  }
  EXPECT_EQ(DataCells, ExpectedDataModules(Version));
  EXPECT_EQ(DataCells, Total * 8 + RemainderBits(Version));

  bool Error = true;
  const TByteMatrix M = Build(PseudoRandomBits(Total * 8, Version), Version, 3, &Error);
  EXPECT_FALSE(Error);
  for (int Y = 0; Y < N; ++Y) {
    for (int X = 0; X < N; ++X) {
      ASSERT_NE(M.Get(X, Y), -1) << X << "," << Y;
      // The data placement writes no function cell.
      if (Skel.Get(X, Y) != -1) {
        ASSERT_EQ(M.Get(X, Y), Skel.Get(X, Y)) << X << "," << Y;
      }
    }
  }

  // Finders and separators by Chebyshev distance from each finder's centre: dark core and ring,
  // light ring, light separator.
  for (const auto& [CX, CY] : {std::pair{3, 3}, std::pair{N - 4, 3}, std::pair{3, N - 4}}) {
    for (int DY = -4; DY <= 4; ++DY) {
      for (int DX = -4; DX <= 4; ++DX) {
        const int X = CX + DX;
        const int Y = CY + DY;
        if (X < 0 || Y < 0 || X >= N || Y >= N)
          continue;
        const int D = std::max(std::abs(DX), std::abs(DY));
        EXPECT_EQ(M.Get(X, Y), (D <= 1 || D == 3) ? 1 : 0) << X << "," << Y;
      }
    }
  }

  EXPECT_EQ(M.Get(8, N - 8), 1) << "dark module";

  for (int I = 8; I <= N - 9; ++I) {
    EXPECT_EQ(M.Get(I, 6), (I + 1) % 2) << "timing row, column " << I;
    EXPECT_EQ(M.Get(6, I), (I + 1) % 2) << "timing column, row " << I;
  }

  // Alignment patterns: find every 5 x 5 window that reads as one among the function patterns
  // (data would blur the count), and check them against the centre grid less the finder corners.
  TByteMatrix Basic(N, N);
  TMatrixUtil Util;
  Util.ClearMatrix(Basic);
  Util.EmbedBasicPatterns(Version, Basic);
  std::set<std::pair<int, int>> Found;
  for (int Y = 2; Y < N - 2; ++Y) {
    for (int X = 2; X < N - 2; ++X) {
      bool Match = true;
      for (int DY = -2; DY <= 2 && Match; ++DY) {
        for (int DX = -2; DX <= 2 && Match; ++DX) {
          const int D = std::max(std::abs(DX), std::abs(DY));
          Match = Basic.Get(X + DX, Y + DY) == (D == 1 ? 0 : 1);
        }
      }
      if (Match)
        Found.insert({X, Y});
    }
  }
  const int K = AlignmentCentresPerAxis(Version);
  EXPECT_EQ(static_cast<int>(Found.size()), K == 0 ? 0 : K * K - 3);
  std::set<std::pair<int, int>> Expected;
  const TIntegerArray Centres = TVersion::GetVersionForNumber(Version)->AlignmentPatternCenters;
  for (const int Y : Centres) {
    for (const int X : Centres) {
      const bool InFinder = (X == 6 && Y == 6) || (X == 6 && Y == N - 7) || (X == N - 7 && Y == 6);
      if (!InFinder)
        Expected.insert({X, Y});
    }
  }
  EXPECT_EQ(Found, Expected);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, MatrixUtilStructure, ::testing::Range(1, 41));

TEST(MatrixUtilStructureTable, SpotCounts) {
  // Data cells and alignment patterns of a few versions, as listed in ISO/IEC 18004 Table 1.
  const std::array<std::array<int, 2>, 4> Cases = {{{1, 208}, {2, 359}, {7, 1568}, {40, 29648}}};
  for (const auto& [Version, Cells] : Cases) {
    EXPECT_EQ(ExpectedDataModules(Version), Cells) << Version;
  }
}

TEST(MatrixUtilStructureTable, CoordinateTableRowsMatchAnnexE) {
  using Row = std::array<int, 7>;
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[0], (Row{-1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[1], (Row{6, 18, -1, -1, -1, -1, -1}));
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[6], (Row{6, 22, 38, -1, -1, -1, -1}));
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[31], (Row{6, 34, 60, 86, 112, 138, -1}));
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[35], (Row{6, 24, 50, 76, 102, 128, 154}));
  EXPECT_EQ(POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[39], (Row{6, 30, 58, 86, 114, 142, 170}));
  for (int Version = 1; Version <= 40; ++Version) {
    const TIntegerArray Centres = TVersion::GetVersionForNumber(Version)->AlignmentPatternCenters;
    const Row& TableRow = POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[Version - 1];
    for (int I = 0; I < 7; ++I) {
      const int Expected = I < static_cast<int>(Centres.size()) ? Centres[I] : -1;
      EXPECT_EQ(TableRow[I], Expected) << "version " << Version << " entry " << I;
    }
  }
}

TEST(MatrixUtilStructureTable, RebuildingEqualsAFreshBuild) {
  const TBitArray Bits = PseudoRandomBits(TotalCodewords(7) * 8, 99);
  TByteMatrix Reused(Side(7), Side(7));
  TMatrixUtil().BuildMatrix(Bits, TErrorCorrectionLevel(1), 7, 2, Reused);
  TMatrixUtil().BuildMatrix(Bits, TErrorCorrectionLevel(1), 7, 5, Reused);
  EXPECT_EQ(Reused.GetArray(), Build(Bits, 7, 5).GetArray());
}

// --- Data placement ---

// Where each data bit lands: build with only that bit set and see which cell differs from the
// all-zero build under the same mask.
std::vector<std::pair<int, int>> PlacementOrder(int Version, int Mask) {
  const int NumBits = TotalCodewords(Version) * 8;
  const TByteMatrix Zero = Build(ZeroBits(NumBits), Version, Mask);
  std::vector<std::pair<int, int>> Order;
  for (int B = 0; B < NumBits; ++B) {
    TBitArray Bits;
    for (int I = 0; I < NumBits; ++I)
      Bits.AppendBit(I == B);
    const TByteMatrix One = Build(Bits, Version, Mask);
    std::vector<std::pair<int, int>> Diff;
    for (int Y = 0; Y < One.Height(); ++Y) {
      for (int X = 0; X < One.Width(); ++X) {
        if (One.Get(X, Y) != Zero.Get(X, Y))
          Diff.push_back({X, Y});
      }
    }
    EXPECT_EQ(Diff.size(), 1u) << "bit " << B;
    Order.push_back(Diff.empty() ? std::pair{-1, -1} : Diff[0]);
  }
  return Order;
}

TEST(MatrixUtilDataPlacement, Version1ZigZag) {
  const std::vector<std::pair<int, int>> Order = PlacementOrder(1, 5);
  ASSERT_EQ(Order.size(), 208u);

  // First codeword: up the rightmost column pair, right cell first.
  const std::vector<std::pair<int, int>> FirstCodeword = {{20, 20}, {19, 20}, {20, 19}, {19, 19},
                                                          {20, 18}, {19, 18}, {20, 17}, {19, 17}};
  EXPECT_EQ(std::vector(Order.begin(), Order.begin() + 8), FirstCodeword);
  // Three codewords fill columns 20/19 from row 20 up to row 9; the fourth turns at the format
  // row and runs down columns 18/17.
  EXPECT_EQ(Order[23], (std::pair{19, 9}));
  EXPECT_EQ(Order[24], (std::pair{18, 9}));
  EXPECT_EQ(Order[25], (std::pair{17, 9}));
  EXPECT_EQ(Order[26], (std::pair{18, 10}));
  // The last bit ends the downward run of columns 1/0 above the bottom-left separator.
  EXPECT_EQ(Order[207], (std::pair{0, 12}));

  // The whole walk: column pairs right to left with column 6 left out, alternately up and down,
  // visiting every data cell of the skeleton once.
  const TByteMatrix Skel = Skeleton(1, 5);
  const std::vector<std::pair<int, int>> Pairs = {{20, 19}, {18, 17}, {16, 15}, {14, 13}, {12, 11},
                                                  {10, 9},  {8, 7},   {5, 4},   {3, 2},   {1, 0}};
  std::vector<std::pair<int, int>> Expected;
  bool Up = true;
  for (const auto& [Right, Left] : Pairs) {
    for (int Step = 0; Step < 21; ++Step) {
      const int Y = Up ? 20 - Step : Step;
      for (const int X : {Right, Left}) {
        if (Skel.Get(X, Y) == -1)
          Expected.push_back({X, Y});
      }
    }
    Up = !Up;
  }
  EXPECT_EQ(Order, Expected);
  for (const auto& Cell : Order) {
    EXPECT_NE(Cell.first, 6);
  }
}

TEST(MatrixUtilDataPlacement, UnmaskedCellsGiveBackTheCodewords) {
  // Codewords 0xB2, 0x0F: undoing the mask over the first 16 cells of the walk must spell them.
  const std::vector<std::pair<int, int>> Walk = {
      {20, 20}, {19, 20}, {20, 19}, {19, 19}, {20, 18}, {19, 18}, {20, 17}, {19, 17},
      {20, 16}, {19, 16}, {20, 15}, {19, 15}, {20, 14}, {19, 14}, {20, 13}, {19, 13}};
  const std::string Expected = "1011001000001111";
  for (int Mask = 0; Mask < 8; ++Mask) {
    TBitArray Bits;
    Bits.AppendBits(0xB2, 8);
    Bits.AppendBits(0x0F, 8);
    for (int I = 2; I < 26; ++I)
      Bits.AppendBits(0, 8);
    const TByteMatrix M = Build(Bits, 1, Mask);
    std::string Read;
    for (const auto& [X, Y] : Walk) {
      const int Bit = M.Get(X, Y) ^ (TMaskUtil::GetDataMaskBit(Mask, X, Y) ? 1 : 0);
      Read += static_cast<char>('0' + Bit);
    }
    EXPECT_EQ(Read, Expected) << "mask " << Mask;
  }
}

TEST(MatrixUtilDataPlacement, MaskTouchesEveryDataCellAndNothingElse) {
  // With all-zero data every data cell shows the mask itself and every other cell the skeleton.
  for (const int Version : {2, 7}) {
    for (int Mask = 0; Mask < 8; ++Mask) {
      const TByteMatrix Skel = Skeleton(Version, Mask);
      const TByteMatrix M = Build(ZeroBits(TotalCodewords(Version) * 8), Version, Mask);
      for (int Y = 0; Y < M.Height(); ++Y) {
        for (int X = 0; X < M.Width(); ++X) {
          const int Expected = Skel.Get(X, Y) == -1
                                   ? (TMaskUtil::GetDataMaskBit(Mask, X, Y) ? 1 : 0)
                                   : Skel.Get(X, Y);
          ASSERT_EQ(M.Get(X, Y), Expected)
              << "version " << Version << " mask " << Mask << " at " << X << "," << Y;
        }
      }
    }
  }
}

TEST(MatrixUtilDataPlacement, RemainderCellsHoldMaskedZero) {
  // Version 2 has 359 data cells for 352 bits: with all-one data the 7 cells left over must still
  // read as a masked 0, not as a repeated data bit.
  const int NumBits = TotalCodewords(2) * 8;
  ASSERT_EQ(NumBits, 352);
  TBitArray Ones;
  for (int I = 0; I < NumBits; ++I)
    Ones.AppendBit(true);
  for (int Mask = 0; Mask < 8; ++Mask) {
    const TByteMatrix Skel = Skeleton(2, Mask);
    bool Error = true;
    const TByteMatrix M = Build(Ones, 2, Mask, &Error);
    EXPECT_FALSE(Error);
    int Remainder = 0;
    for (int Y = 0; Y < M.Height(); ++Y) {
      for (int X = 0; X < M.Width(); ++X) {
        if (Skel.Get(X, Y) != -1)
          continue;
        const bool MaskBit = TMaskUtil::GetDataMaskBit(Mask, X, Y);
        if (M.Get(X, Y) == (MaskBit ? 1 : 0)) {
          ++Remainder;
          // The walk ends at the bottom of columns 1/0, just above the bottom-left separator.
          EXPECT_TRUE(X <= 1 && Y >= 9 && Y <= 16) << X << "," << Y;
        }
      }
    }
    EXPECT_EQ(Remainder, 7) << "mask " << Mask;
  }
}

// --- Error flag ---

TEST(MatrixUtilErrors, DataBitsThatDoNotFitOrFallShort) {
  bool Error = false;
  const TByteMatrix Over = Build(ZeroBits(26 * 8 + 1), 1, 0, &Error);
  EXPECT_TRUE(Error) << "one bit more than version 1 holds";
  // Too few bits is not an error: the rest is filled like remainder bits.
  const TByteMatrix Short = Build(ZeroBits(8), 1, 0, &Error);
  EXPECT_FALSE(Error);
  EXPECT_EQ(Short.GetArray(), Build(ZeroBits(26 * 8), 1, 0).GetArray());
}

TEST(MatrixUtilErrors, StampStopsAtTheFirstTakenCell) {
  TByteMatrix M(21, 21);
  TMatrixUtil Util;
  Util.ClearMatrix(M);
  M.SetInteger(3, 2, 0);  // inside the core, where the stamp would write dark
  Util.EmbedPositionDetectionPattern(0, 0, M);
  EXPECT_TRUE(Util.MatrixUtilError());
  EXPECT_EQ(M.Get(2, 2), 1) << "written before the taken cell";
  EXPECT_EQ(M.Get(3, 2), 0) << "the taken cell is left alone";
  EXPECT_EQ(M.Get(4, 2), -1) << "nothing after it";
  EXPECT_EQ(M.Get(0, 6), -1);

  for (const bool Horizontal : {true, false}) {
    TMatrixUtil Sep;
    Sep.ClearMatrix(M);
    M.SetInteger(Horizontal ? 3 : 7, Horizontal ? 7 : 3, 1);
    if (Horizontal) {
      Sep.EmbedHorizontalSeparationPattern(0, 7, M);
    } else {
      Sep.EmbedVerticalSeparationPattern(7, 0, M);
    }
    EXPECT_TRUE(Sep.MatrixUtilError());
    EXPECT_EQ(Horizontal ? M.Get(2, 7) : M.Get(7, 2), 0);
    EXPECT_EQ(Horizontal ? M.Get(4, 7) : M.Get(7, 4), -1);
  }
}

TEST(MatrixUtilErrors, AlignmentLooksOnlyAtTheCentre) {
  // Version 2's one pattern is centred at (18, 18) and spans 16..20.
  TByteMatrix M(25, 25);
  {
    TMatrixUtil Util;
    Util.ClearMatrix(M);
    M.SetInteger(18, 18, 0);
    Util.MaybeEmbedPositionAdjustmentPatterns(2, M);
    EXPECT_FALSE(Util.MatrixUtilError()) << "a taken centre is skipped quietly";
    EXPECT_EQ(M.Get(16, 16), -1);
  }
  {
    TMatrixUtil Util;
    Util.ClearMatrix(M);
    M.SetInteger(20, 20, 0);  // the stamp's last cell, which should be dark
    Util.MaybeEmbedPositionAdjustmentPatterns(2, M);
    EXPECT_TRUE(Util.MatrixUtilError());
    EXPECT_EQ(M.Get(19, 20), 1);
    EXPECT_EQ(M.Get(20, 20), 0);
  }
}

TEST(MatrixUtilErrors, DarkModuleAndTimingOverTakenCells) {
  TByteMatrix M(21, 21);
  const std::array<std::array<int, 3>, 3> Cases = {{
      // before, after, error
      {-1, 1, 0},
      {1, 1, 0},
      {0, 0, 1},
  }};
  for (const auto& [Before, After, Error] : Cases) {
    TMatrixUtil Util;
    Util.ClearMatrix(M);
    M.SetInteger(8, 13, Before);
    Util.EmbedDarkDotAtLeftBottomCorner(M);
    EXPECT_EQ(M.Get(8, 13), After) << Before;
    EXPECT_EQ(Util.MatrixUtilError(), Error != 0) << Before;
  }

  TMatrixUtil Util;
  Util.ClearMatrix(M);
  M.SetInteger(9, 6, 1);   // timing would put light here
  M.SetInteger(6, 10, 0);  // and dark here
  Util.EmbedTimingPatterns(M);
  EXPECT_FALSE(Util.MatrixUtilError());
  EXPECT_EQ(M.Get(9, 6), 1);
  EXPECT_EQ(M.Get(6, 10), 0);
  EXPECT_EQ(M.Get(8, 6), 1);
  EXPECT_EQ(M.Get(6, 9), 0);
  EXPECT_EQ(M.Get(12, 6), 1);
  EXPECT_EQ(M.Get(13, 6), -1) << "the timing line ends at N - 9";
}

// --- Masks ---

// Each mask's first 6 x 6 modules, rows top to bottom, '#' where the module is inverted. Six by
// six holds a whole period of every mask in both directions but mask 4's rows, which repeat
// every four.
struct MaskPicture {
  int Mask;
  const char* Formula;  // ISO/IEC 18004, 7.8.2, i the row and j the column
  std::array<const char*, 6> Rows;
};

const std::array<MaskPicture, 8> kMaskPictures = {{
    {0, "(i + j) mod 2 = 0", {"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"}},
    {1, "i mod 2 = 0", {"######", "......", "######", "......", "######", "......"}},
    {2, "j mod 3 = 0", {"#..#..", "#..#..", "#..#..", "#..#..", "#..#..", "#..#.."}},
    {3, "(i + j) mod 3 = 0", {"#..#..", "..#..#", ".#..#.", "#..#..", "..#..#", ".#..#."}},
    {4,
     "((i div 2) + (j div 3)) mod 2 = 0",
     {"###...", "###...", "...###", "...###", "###...", "###..."}},
    {5,
     "(i j) mod 2 + (i j) mod 3 = 0",
     {"######", "#.....", "#..#..", "#.#.#.", "#..#..", "#....."}},
    {6,
     "((i j) mod 2 + (i j) mod 3) mod 2 = 0",
     {"######", "###...", "##.##.", "#.#.#.", "#.##.#", "#...##"}},
    {7,
     "((i j) mod 3 + (i + j) mod 2) mod 2 = 0",
     {"#.#.#.", "...###", "#...##", ".#.#.#", "###...", ".###.."}},
}};

TEST(MatrixUtilMask, PicturesOfTheEightMasks) {
  for (const MaskPicture& P : kMaskPictures) {
    for (int Y = 0; Y < 6; ++Y) {
      std::string Row;
      for (int X = 0; X < 6; ++X) {
        Row += TMaskUtil::GetDataMaskBit(P.Mask, X, Y) ? '#' : '.';
      }
      EXPECT_EQ(Row, P.Rows[Y]) << "mask " << P.Mask << ": " << P.Formula << ", row " << Y;
    }
  }
  // Mask 4's rows repeat every four and its columns every six.
  for (int Y = 0; Y < 177; ++Y) {
    for (int X = 0; X < 177; ++X) {
      ASSERT_EQ(TMaskUtil::GetDataMaskBit(4, X, Y), kMaskPictures[4].Rows[Y % 4][X % 6] == '#')
          << X << "," << Y;
      for (const int Mask : {0, 1, 2, 3, 5, 6, 7}) {
        ASSERT_EQ(TMaskUtil::GetDataMaskBit(Mask, X, Y),
                  kMaskPictures[Mask].Rows[Y % 6][X % 6] == '#')
            << "mask " << Mask << " at " << X << "," << Y;
      }
    }
  }
}

}  // namespace
}  // namespace qrcode

#pragma once

#include <array>

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"
#include "qrcode/Version.h"
#include "qrcode/VersionTable.h"

namespace qrcode {

// Lays out one complete symbol (ISO/IEC 18004, model 2): function patterns, format and version
// information, and the codewords in the two-column zig-zag with a data mask. A fresh object serves
// each build; failed checks only set MatrixUtilError().
class TMatrixUtil {
 public:
  TMatrixUtil() = default;

  bool MatrixUtilError() const { return FMatrixUtilError; }

  // Overwrites every cell of Matrix (side 17 + 4 * Version). DataBits are the final interleaved
  // codewords; Version is 1..40 and MaskPattern 0..7.
  void BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel, int Version,
                   int MaskPattern, TByteMatrix& Matrix);

  void ClearMatrix(TByteMatrix& Matrix);
  void EmbedBasicPatterns(int Version, TByteMatrix& Matrix);
  void EmbedPositionDetectionPatternsAndSeparators(TByteMatrix& Matrix);
  void EmbedPositionDetectionPattern(int XStart, int YStart, TByteMatrix& Matrix);
  void EmbedHorizontalSeparationPattern(int XStart, int YStart, TByteMatrix& Matrix);
  void EmbedVerticalSeparationPattern(int XStart, int YStart, TByteMatrix& Matrix);
  void EmbedDarkDotAtLeftBottomCorner(TByteMatrix& Matrix);
  void MaybeEmbedPositionAdjustmentPatterns(int Version, TByteMatrix& Matrix);
  void EmbedPositionAdjustmentPattern(int XStart, int YStart, TByteMatrix& Matrix);
  void EmbedTimingPatterns(TByteMatrix& Matrix);
  void EmbedTypeInfo(const TErrorCorrectionLevel& ECLevel, int MaskPattern, TByteMatrix& Matrix);
  void MakeTypeInfoBits(const TErrorCorrectionLevel& ECLevel, int MaskPattern, TBitArray& Bits);
  void MaybeEmbedVersionInfo(int Version, TByteMatrix& Matrix);
  void MakeVersionInfoBits(int Version, TBitArray& Bits);
  void EmbedDataBits(const TBitArray& DataBits, int MaskPattern, TByteMatrix& Matrix);

  // 1-based position of the highest set bit; 0 for 0.
  static int FindMSBSet(int Value);
  // The remainder of Value * x^(deg Poly) divided by Poly over GF(2).
  static int CalculateBCHCode(int Value, int Poly);
  static bool IsEmpty(int Value) { return Value == -1; }

 private:
  bool FMatrixUtilError = false;
};

// The eight data masks of ISO/IEC 18004 (7.8.2), with i the row (Y) and j the column (X).
class TMaskUtil {
 public:
  // True where mask MaskPattern inverts the module at column X, row Y.
  static bool GetDataMaskBit(int MaskPattern, int X, int Y);
};

// x^10 + x^8 + x^5 + x^4 + x^2 + x + 1: generator of the format information's BCH code
// (ISO/IEC 18004, Annex C).
inline constexpr int TYPE_INFO_POLY = 0x537;
// 101010000010010, XORed over the 15 format bits.
inline constexpr int TYPE_INFO_MASK_PATTERN = 0x5412;
// x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1: generator of the version information's BCH code
// (ISO/IEC 18004, Annex D).
inline constexpr int VERSION_INFO_POLY = 0x1F25;
inline constexpr int NUM_MASK_PATTERNS = 8;

// The stamps below are indexed [row][column]; 1 is dark.

// Finder pattern: 7 x 7, dark ring, light ring, dark 3 x 3 core (ISO/IEC 18004, 6.3.3).
// clang-format off
inline constexpr std::array<std::array<int, 7>, 7> POSITION_DETECTION_PATTERN = {{
    {1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 1},
    {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 0, 0, 0, 0, 1},
    {1, 1, 1, 1, 1, 1, 1},
}};
// clang-format on

// Separators: one light row of 8 below (or above) a finder, one light column of 7 beside it.
inline constexpr std::array<std::array<int, 8>, 1> HORIZONTAL_SEPARATION_PATTERN = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
}};
inline constexpr std::array<std::array<int, 1>, 7> VERTICAL_SEPARATION_PATTERN = {{
    {0},
    {0},
    {0},
    {0},
    {0},
    {0},
    {0},
}};

// Alignment pattern: 5 x 5, dark ring, light ring, dark centre (ISO/IEC 18004, 6.3.6).
// clang-format off
inline constexpr std::array<std::array<int, 5>, 5> POSITION_ADJUSTMENT_PATTERN = {{
    {1, 1, 1, 1, 1},
    {1, 0, 0, 0, 1},
    {1, 0, 1, 0, 1},
    {1, 0, 0, 0, 1},
    {1, 1, 1, 1, 1},
}};
// clang-format on

// Row V - 1: the alignment-pattern centre coordinates of version V (ISO/IEC 18004, Annex E),
// padded with -1 to seven entries. The same numbers as the version records use.
inline constexpr std::array<std::array<int, 7>, 40> POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE =
    table::AlignmentCentres;

// (X, Y) of format bits 0 to 14 in the copy around the top-left finder (ISO/IEC 18004, 7.9.1).
// clang-format off
inline constexpr std::array<std::array<int, 2>, 15> TYPE_INFO_COORDINATES = {{
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
}};
// clang-format on

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "qrcode/Symbol.h"
#include "qrcode/VersionTable.h"
#include "qrcode/reference/BitArray.h"
#include "qrcode/reference/ByteMatrix.h"
#include "qrcode/reference/Version.h"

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

// The encoder's own constants (qrcode/Symbol.h) under the names the matrix builder uses: the
// generators of the format and version information's BCH codes and the format word's XOR mask.
inline constexpr int TYPE_INFO_POLY = FORMAT_POLY;
inline constexpr int TYPE_INFO_MASK_PATTERN = FORMAT_MASK;
inline constexpr int VERSION_INFO_POLY = VERSION_POLY;
inline constexpr int NUM_MASK_PATTERNS = 8;

// A stamp: Rows x Columns modules indexed [row][column], 1 dark and 0 light.
template <int Rows, int Columns>
using TStamp = std::array<std::array<int, Columns>, Rows>;

// The Rows x Columns modules whose top-left module is (Left, Top) in the function patterns that
// the encoder draws for Version (DrawFunctionPatterns), so that both build the same shapes.
template <int Rows, int Columns>
TStamp<Rows, Columns> StampOfFunctionPatterns(int Version, int Left, int Top) {
  TStamp<Rows, Columns> Stamp{};
  DrawFunctionPatterns(Version, [&](int X, int Y, bool Dark) {
    if (X >= Left && X < Left + Columns && Y >= Top && Y < Top + Rows) {
      Stamp[Y - Top][X - Left] = Dark ? 1 : 0;
    }
  });
  return Stamp;
}

// Finder pattern: 7 x 7, dark ring, light ring, dark 3 x 3 core (ISO/IEC 18004, 6.3.3), as in
// the top-left corner of version 1.
inline const TStamp<7, 7> POSITION_DETECTION_PATTERN = StampOfFunctionPatterns<7, 7>(1, 0, 0);
// Separators: the light row of 8 below the top-left finder and the light column of 7 beside it.
inline const TStamp<1, 8> HORIZONTAL_SEPARATION_PATTERN = StampOfFunctionPatterns<1, 8>(1, 0, 7);
inline const TStamp<7, 1> VERTICAL_SEPARATION_PATTERN = StampOfFunctionPatterns<7, 1>(1, 7, 0);
// Alignment pattern: 5 x 5, dark ring, light ring, dark centre (ISO/IEC 18004, 6.3.6), as version
// 2's one pattern centred at (18, 18).
inline const TStamp<5, 5> POSITION_ADJUSTMENT_PATTERN = StampOfFunctionPatterns<5, 5>(2, 16, 16);

// Row V - 1: the alignment-pattern centre coordinates of version V (ISO/IEC 18004, Annex E),
// padded with -1 to seven entries: the encoder's table.
inline constexpr std::array<std::array<int, 7>, 40> POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE =
    table::AlignmentCentres;

// (X, Y) of format bits 0 to 14 in the copy around the top-left finder (ISO/IEC 18004, 7.9.1),
// where the encoder puts them (FormatCell).
inline constexpr std::array<std::array<int, 2>, 15> TYPE_INFO_COORDINATES = [] {
  std::array<std::array<int, 2>, 15> Coordinates{};
  for (int I = 0; I < 15; ++I) {
    const auto [X, Y] = FormatCell(I, 21, false);
    Coordinates[I] = {X, Y};
  }
  return Coordinates;
}();

}  // namespace qrcode

#pragma once

#include "qrcode/BitArray.h"
#include "qrcode/ByteMatrix.h"
#include "qrcode/Version.h"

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

}  // namespace qrcode

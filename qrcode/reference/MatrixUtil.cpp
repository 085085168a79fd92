// SPDX-License-Identifier: MIT
#include "qrcode/reference/MatrixUtil.h"

#include <cstdint>

namespace qrcode {

void TMatrixUtil::BuildMatrix(const TBitArray& DataBits, const TErrorCorrectionLevel& ECLevel,
                              int Version, int MaskPattern, TByteMatrix& Matrix) {
  // Each step only writes into cells still empty after the ones before it (the format and version
  // writes excepted), so the order below decides which cells are left for the data.
  ClearMatrix(Matrix);
  EmbedBasicPatterns(Version, Matrix);
  EmbedTypeInfo(ECLevel, MaskPattern, Matrix);
  MaybeEmbedVersionInfo(Version, Matrix);
  EmbedDataBits(DataBits, MaskPattern, Matrix);
}

void TMatrixUtil::ClearMatrix(TByteMatrix& Matrix) {
  Matrix.Clear(255);
}

void TMatrixUtil::EmbedBasicPatterns(int Version, TByteMatrix& Matrix) {
  EmbedPositionDetectionPatternsAndSeparators(Matrix);
  EmbedDarkDotAtLeftBottomCorner(Matrix);
  // Alignment patterns go in before the timing patterns, which then skip the cells they share.
  MaybeEmbedPositionAdjustmentPatterns(Version, Matrix);
  EmbedTimingPatterns(Matrix);
}

void TMatrixUtil::EmbedPositionDetectionPatternsAndSeparators(TByteMatrix& Matrix) {
  // Finders in three corners, each fenced off from the encoding region by a light row of 8 and a
  // light column of 7 (ISO/IEC 18004, 6.3.3).
  const int N = Matrix.Width();
  EmbedPositionDetectionPattern(0, 0, Matrix);
  EmbedPositionDetectionPattern(N - 7, 0, Matrix);
  EmbedPositionDetectionPattern(0, N - 7, Matrix);

  EmbedHorizontalSeparationPattern(0, 7, Matrix);
  EmbedHorizontalSeparationPattern(N - 8, 7, Matrix);
  EmbedHorizontalSeparationPattern(0, N - 8, Matrix);

  EmbedVerticalSeparationPattern(7, 0, Matrix);
  EmbedVerticalSeparationPattern(N - 8, 0, Matrix);
  EmbedVerticalSeparationPattern(7, N - 7, Matrix);
}

void TMatrixUtil::EmbedPositionDetectionPattern(int XStart, int YStart, TByteMatrix& Matrix) {
  for (int Y = 0; Y < static_cast<int>(POSITION_DETECTION_PATTERN.size()); ++Y) {
    for (int X = 0; X < static_cast<int>(POSITION_DETECTION_PATTERN[Y].size()); ++X) {
      if (!IsEmpty(Matrix.Get(XStart + X, YStart + Y))) {
        FMatrixUtilError = true;
        return;
      }
      Matrix.SetInteger(XStart + X, YStart + Y, POSITION_DETECTION_PATTERN[Y][X]);
    }
  }
}

void TMatrixUtil::EmbedHorizontalSeparationPattern(int XStart, int YStart, TByteMatrix& Matrix) {
  for (int X = 0; X < static_cast<int>(HORIZONTAL_SEPARATION_PATTERN[0].size()); ++X) {
    if (!IsEmpty(Matrix.Get(XStart + X, YStart))) {
      FMatrixUtilError = true;
      return;
    }
    Matrix.SetInteger(XStart + X, YStart, HORIZONTAL_SEPARATION_PATTERN[0][X]);
  }
}

void TMatrixUtil::EmbedVerticalSeparationPattern(int XStart, int YStart, TByteMatrix& Matrix) {
  for (int Y = 0; Y < static_cast<int>(VERTICAL_SEPARATION_PATTERN.size()); ++Y) {
    if (!IsEmpty(Matrix.Get(XStart, YStart + Y))) {
      FMatrixUtilError = true;
      return;
    }
    Matrix.SetInteger(XStart, YStart + Y, VERTICAL_SEPARATION_PATTERN[Y][0]);
  }
}

void TMatrixUtil::EmbedDarkDotAtLeftBottomCorner(TByteMatrix& Matrix) {
  // The module at column 8, row N - 8 is always dark (ISO/IEC 18004, 7.9.1).
  const int X = 8;
  const int Y = Matrix.Height() - 8;
  if (Matrix.Get(X, Y) == 0) {
    FMatrixUtilError = true;
    return;
  }
  Matrix.SetInteger(X, Y, 1);
}

void TMatrixUtil::MaybeEmbedPositionAdjustmentPatterns(int Version, TByteMatrix& Matrix) {
  if (Version < 2) {
    return;
  }
  const std::array<int, 7>& Coordinates = POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[Version - 1];
  for (const int Y : Coordinates) {
    for (const int X : Coordinates) {
      if (X == -1 || Y == -1) {
        continue;
      }
      // Only the centre is looked at: the three centres that fall inside a finder pattern are
      // the ones left out.
      if (IsEmpty(Matrix.Get(X, Y))) {
        EmbedPositionAdjustmentPattern(X - 2, Y - 2, Matrix);
      }
    }
  }
}

void TMatrixUtil::EmbedPositionAdjustmentPattern(int XStart, int YStart, TByteMatrix& Matrix) {
  for (int Y = 0; Y < static_cast<int>(POSITION_ADJUSTMENT_PATTERN.size()); ++Y) {
    for (int X = 0; X < static_cast<int>(POSITION_ADJUSTMENT_PATTERN[Y].size()); ++X) {
      if (!IsEmpty(Matrix.Get(XStart + X, YStart + Y))) {
        FMatrixUtilError = true;
        return;
      }
      Matrix.SetInteger(XStart + X, YStart + Y, POSITION_ADJUSTMENT_PATTERN[Y][X]);
    }
  }
}

void TMatrixUtil::EmbedTimingPatterns(TByteMatrix& Matrix) {
  // Row 6 and column 6 alternate dark and light between the separators, dark on even
  // coordinates (ISO/IEC 18004, 6.3.5). Cells already taken are left alone.
  const int N = Matrix.Width();
  for (int I = 8; I < N - 8; ++I) {
    const int Bit = (I + 1) % 2;
    if (IsEmpty(Matrix.Get(I, 6))) {
      Matrix.SetInteger(I, 6, Bit);
    }
    if (IsEmpty(Matrix.Get(6, I))) {
      Matrix.SetInteger(6, I, Bit);
    }
  }
}

void TMatrixUtil::EmbedTypeInfo(const TErrorCorrectionLevel& ECLevel, int MaskPattern,
                                TByteMatrix& Matrix) {
  TBitArray TypeInfoBits;
  MakeTypeInfoBits(ECLevel, MaskPattern, TypeInfoBits);

  const int N = Matrix.Width();
  const int Size = TypeInfoBits.GetSize();
  for (int I = 0; I < Size; ++I) {
    // Bit 0 is the least significant bit of the word, the last one appended.
    const bool Bit = TypeInfoBits.Get(Size - 1 - I);

    Matrix.SetBoolean(TYPE_INFO_COORDINATES[I][0], TYPE_INFO_COORDINATES[I][1], Bit);

    // The second copy: bits 0..7 along row 8 from the right edge leftward, bits 8..14 down
    // column 8 from row N - 7 (ISO/IEC 18004, 7.9.1).
    const auto [X, Y] = FormatCell(I, N, true);
    Matrix.SetBoolean(X, Y, Bit);
  }
}

void TMatrixUtil::MakeTypeInfoBits(const TErrorCorrectionLevel& ECLevel, int MaskPattern,
                                   TBitArray& Bits) {
  // Five data bits (level indicator, mask reference), ten BCH bits, then the fixed mask that
  // keeps the word from ever being all zero (ISO/IEC 18004, 7.9.1 and Annex C).
  const int TypeInfo = (ECLevel.Bits() << 3) | MaskPattern;
  Bits.AppendBits(TypeInfo, 5);
  Bits.AppendBits(CalculateBCHCode(TypeInfo, TYPE_INFO_POLY), 10);

  TBitArray MaskBits;
  MaskBits.AppendBits(TYPE_INFO_MASK_PATTERN, 15);
  Bits.XorOperation(MaskBits);

  if (Bits.GetSize() != 15) {
    FMatrixUtilError = true;
  }
}

void TMatrixUtil::MaybeEmbedVersionInfo(int Version, TByteMatrix& Matrix) {
  // Only versions 7 and up carry version information (ISO/IEC 18004, 7.10).
  if (Version < 7) {
    return;
  }
  TBitArray VersionInfoBits;
  MakeVersionInfoBits(Version, VersionInfoBits);

  const int N = Matrix.Width();
  // The least significant bit of the word goes first.
  int BitIndex = 6 * 3 - 1;
  for (int I = 0; I < 6; ++I) {
    for (int J = 0; J < 3; ++J) {
      const bool Bit = VersionInfoBits.Get(BitIndex);
      --BitIndex;
      // Above the bottom-left finder, and mirrored left of the top-right finder.
      Matrix.SetBoolean(I, N - 11 + J, Bit);
      Matrix.SetBoolean(N - 11 + J, I, Bit);
    }
  }
}

void TMatrixUtil::MakeVersionInfoBits(int Version, TBitArray& Bits) {
  // Six version bits and twelve BCH bits (ISO/IEC 18004, 7.10 and Annex D).
  Bits.AppendBits(Version, 6);
  Bits.AppendBits(CalculateBCHCode(Version, VERSION_INFO_POLY), 12);

  if (Bits.GetSize() != 18) {
    FMatrixUtilError = true;
  }
}

void TMatrixUtil::EmbedDataBits(const TBitArray& DataBits, int MaskPattern, TByteMatrix& Matrix) {
  // Two-column zig-zag from the bottom-right corner, right cell of each pair first, turning at the
  // top and bottom edges (ISO/IEC 18004, 7.7.3). Cells already taken are skipped.
  const int N = Matrix.Width();
  const int Size = DataBits.GetSize();
  int BitIndex = 0;
  int Direction = -1;
  int X = N - 1;
  int Y = N - 1;
  while (X > 0) {
    // The vertical timing pattern's column is never part of a pair.
    if (X == 6) {
      X -= 1;
    }
    while (Y >= 0 && Y < N) {
      for (int I = 0; I < 2; ++I) {
        const int XX = X - I;
        if (!IsEmpty(Matrix.Get(XX, Y))) {
          continue;
        }
        // Past the last codeword come the remainder bits, which are 0 before masking.
        bool Bit = false;
        if (BitIndex < Size) {
          Bit = DataBits.Get(BitIndex);
          ++BitIndex;
        }
        if (TMaskUtil::GetDataMaskBit(MaskPattern, XX, Y)) {
          Bit = !Bit;
        }
        Matrix.SetBoolean(XX, Y, Bit);
      }
      Y += Direction;
    }
    Direction = -Direction;
    Y += Direction;
    X -= 2;
  }
  if (BitIndex != Size) {
    FMatrixUtilError = true;
  }
}

int TMatrixUtil::FindMSBSet(int Value) {
  // Counted with logical shifts, so a negative value gives 32.
  auto Bits = static_cast<std::uint32_t>(Value);
  int NumDigits = 0;
  while (Bits != 0) {
    Bits >>= 1;
    ++NumDigits;
  }
  return NumDigits;
}

int TMatrixUtil::CalculateBCHCode(int Value, int Poly) {
  // Polynomial long division over GF(2), as the encoder computes its format and version words.
  return BchRemainder(Value, Poly);
}

bool TMaskUtil::GetDataMaskBit(int MaskPattern, int X, int Y) {
  // The encoder's mask conditions (ISO/IEC 18004, 7.8.2); any number outside 0..7 inverts
  // nothing.
  return MaskPattern >= 0 && MaskPattern < NUM_MASK_PATTERNS && MaskInverts(MaskPattern, X, Y);
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include <climits>
#include <cmath>

#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/MatrixUtil.h"

namespace qrcode {

int TEncoder::ChooseMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel,
                                int Version, TByteMatrix& Matrix) {
  int MinPenalty = INT_MAX;
  int BestMaskPattern = -1;
  for (int MaskPattern = 0; MaskPattern < NUM_MASK_PATTERNS; ++MaskPattern) {
    // A fresh builder per trial; its error flag is not consulted, the trial is scored as built.
    TMatrixUtil MatrixUtil;
    MatrixUtil.BuildMatrix(Bits, ECLevel, Version, MaskPattern, Matrix);
    const int Penalty = CalculateMaskPenalty(Matrix);
    // Strictly lower, so the lowest-numbered mask wins a tie.
    if (Penalty < MinPenalty) {
      MinPenalty = Penalty;
      BestMaskPattern = MaskPattern;
    }
  }
  return BestMaskPattern;
}

int TEncoder::CalculateMaskPenalty(const TByteMatrix& Matrix) {
  int Penalty = ApplyMaskPenaltyRule1(Matrix);
  Penalty += ApplyMaskPenaltyRule2(Matrix);
  Penalty += ApplyMaskPenaltyRule3(Matrix);
  Penalty += ApplyMaskPenaltyRule4(Matrix);
  return Penalty;
}

int TEncoder::ApplyMaskPenaltyRule1(const TByteMatrix& Matrix) {
  return ApplyMaskPenaltyRule1Internal(Matrix, true) + ApplyMaskPenaltyRule1Internal(Matrix, false);
}

int TEncoder::ApplyMaskPenaltyRule1Internal(const TByteMatrix& Matrix, bool IsHorizontal) {
  // Runs of five or more equal modules in one row (or column): 3 points for five, one more for
  // each module beyond (ISO/IEC 18004, 7.8.3, N1 = 3). A run never continues into the next line.
  const T2DByteArray& Cells = Matrix.GetArray();
  const int ILimit = IsHorizontal ? Matrix.Height() : Matrix.Width();
  const int JLimit = IsHorizontal ? Matrix.Width() : Matrix.Height();
  int Penalty = 0;
  int NumSameBitCells = 0;
  int PrevBit = -1;
  for (int I = 0; I < ILimit; ++I) {
    for (int J = 0; J < JLimit; ++J) {
      const int Bit = IsHorizontal ? Cells[I][J] : Cells[J][I];
      if (Bit == PrevBit) {
        ++NumSameBitCells;
        if (NumSameBitCells == 5) {
          Penalty += 3;
        } else if (NumSameBitCells > 5) {
          Penalty += 1;
        }
      } else {
        NumSameBitCells = 1;
        PrevBit = Bit;
      }
    }
    // The next line's first module starts a new run whatever its colour.
    NumSameBitCells = 0;
  }
  return Penalty;
}

int TEncoder::ApplyMaskPenaltyRule2(const TByteMatrix& Matrix) {
  // Every 2 x 2 square of one colour, overlapping ones included: 3 points each (ISO/IEC 18004,
  // 7.8.3, N2 = 3).
  const T2DByteArray& Cells = Matrix.GetArray();
  int Penalty = 0;
  for (int Y = 0; Y < Matrix.Height() - 1; ++Y) {
    const auto& Row = Cells[Y];
    const auto& NextRow = Cells[Y + 1];
    for (int X = 0; X < Matrix.Width() - 1; ++X) {
      const int Value = Row[X];
      if (Value == Row[X + 1] && Value == NextRow[X] && Value == NextRow[X + 1]) {
        Penalty += 3;
      }
    }
  }
  return Penalty;
}

int TEncoder::ApplyMaskPenaltyRule3(const TByteMatrix& Matrix) {
  // The finder-like sequence dark, light, dark x3, light, dark with four light modules inside the
  // symbol before or after it: 40 points per row or column occurrence (ISO/IEC 18004, 7.8.3,
  // N3 = 40). Light on both sides still counts once.
  const T2DByteArray& Cells = Matrix.GetArray();
  const int Width = Matrix.Width();
  const int Height = Matrix.Height();
  int Penalty = 0;
  for (int Y = 0; Y < Height; ++Y) {
    const auto& Row = Cells[Y];
    for (int X = 0; X < Width; ++X) {
      if (X + 6 < Width && Row[X] == 1 && Row[X + 1] == 0 && Row[X + 2] == 1 && Row[X + 3] == 1 &&
          Row[X + 4] == 1 && Row[X + 5] == 0 && Row[X + 6] == 1 &&
          ((X + 10 < Width && Row[X + 7] == 0 && Row[X + 8] == 0 && Row[X + 9] == 0 &&
            Row[X + 10] == 0) ||
           (X - 4 >= 0 && Row[X - 1] == 0 && Row[X - 2] == 0 && Row[X - 3] == 0 &&
            Row[X - 4] == 0))) {
        Penalty += 40;
      }
      if (Y + 6 < Height && Cells[Y][X] == 1 && Cells[Y + 1][X] == 0 && Cells[Y + 2][X] == 1 &&
          Cells[Y + 3][X] == 1 && Cells[Y + 4][X] == 1 && Cells[Y + 5][X] == 0 &&
          Cells[Y + 6][X] == 1 &&
          ((Y + 10 < Height && Cells[Y + 7][X] == 0 && Cells[Y + 8][X] == 0 &&
            Cells[Y + 9][X] == 0 && Cells[Y + 10][X] == 0) ||
           (Y - 4 >= 0 && Cells[Y - 1][X] == 0 && Cells[Y - 2][X] == 0 && Cells[Y - 3][X] == 0 &&
            Cells[Y - 4][X] == 0))) {
        Penalty += 40;
      }
    }
  }
  return Penalty;
}

int TEncoder::ApplyMaskPenaltyRule4(const TByteMatrix& Matrix) {
  // The dark share's distance from one half, scaled so that it reaches 1 point only when fewer
  // than a quarter or more than three quarters of the modules are dark. This is deliberately far
  // milder than the 10 points per 5 % step of ISO/IEC 18004, 7.8.3.
  const T2DByteArray& Cells = Matrix.GetArray();
  int NumDarkCells = 0;
  for (int Y = 0; Y < Matrix.Height(); ++Y) {
    for (int X = 0; X < Matrix.Width(); ++X) {
      if (Cells[Y][X] == 1) {
        ++NumDarkCells;
      }
    }
  }
  const int NumTotalCells = Matrix.Height() * Matrix.Width();
  const double DarkRatio = static_cast<double>(NumDarkCells) / NumTotalCells;
  // Round to nearest with ties to even (the default floating-point mode), so an exact quarter
  // scores 0; a symbol's odd cell count never meets that tie.
  return static_cast<int>(std::nearbyint(std::fabs(DarkRatio * 100 - 50) / 50));
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include "qrcode/reference/ByteMatrix.h"

#include <gtest/gtest.h>

#include <vector>

#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/QRCode.h"
#include "tests/support/SymbolOracle.h"

namespace qrcode {
namespace {

// The matrix as the model's stages use it: X the column, Y the row, rows of Width cells, -1 (255)
// for a cell not yet set. Each step sets one cell and the whole matrix must then read as Expected
// (row by row), so that a swap of X and Y, a cell of the wrong row or a write that spills over is
// seen.
TEST(ByteMatrix, CellsAreColumnThenRowAndEmptyReadsMinusOne) {
  TByteMatrix M(3, 2);
  EXPECT_EQ(M.Width(), 3);
  EXPECT_EQ(M.Height(), 2);
  const struct {
    const char* Step;
    void (*Apply)(TByteMatrix&);
    std::vector<std::vector<int>> Expected;  // [row][column]
  } Steps[] = {
      {"new", [](TByteMatrix&) {}, {{0, 0, 0}, {0, 0, 0}}},
      {"(2,1) empty", [](TByteMatrix& T) { T.SetInteger(2, 1, -1); }, {{0, 0, 0}, {0, 0, -1}}},
      {"(2,1) dark", [](TByteMatrix& T) { T.SetBoolean(2, 1, true); }, {{0, 0, 0}, {0, 0, 1}}},
      {"(1,0) dark", [](TByteMatrix& T) { T.SetBoolean(1, 0, true); }, {{0, 1, 0}, {0, 0, 1}}},
      {"(2,1) light", [](TByteMatrix& T) { T.SetBoolean(2, 1, false); }, {{0, 1, 0}, {0, 0, 0}}},
      {"clear to empty", [](TByteMatrix& T) { T.Clear(255); }, {{-1, -1, -1}, {-1, -1, -1}}},
  };
  for (const auto& S : Steps) {
    S.Apply(M);
    ASSERT_EQ(M.GetArray().size(), 2u) << S.Step;
    for (int Y = 0; Y < 2; ++Y) {
      ASSERT_EQ(M.GetArray()[Y].size(), 3u) << S.Step;
      for (int X = 0; X < 3; ++X) {
        EXPECT_EQ(M.Get(X, Y), S.Expected[Y][X]) << S.Step << " at (" << X << "," << Y << ")";
        EXPECT_EQ(M.GetArray()[Y][X], static_cast<std::uint8_t>(S.Expected[Y][X]))
            << S.Step << " at (" << X << "," << Y << ")";
      }
    }
  }
}

// A symbol of the model read through Get(X, Y) as column X, row Y has the finder, timing, format
// and version patterns where the independent oracle looks for them: the format and version words
// are not symmetric, so a matrix read transposed fails.
TEST(ByteMatrix, ModelSymbolReadByColumnAndRowHasTheOraclesPatterns) {
  // Alphanumeric texts at level L (bits 01) that fill Version exactly (ISO/IEC 18004 Table 7).
  const struct {
    int Version;
    int Characters;
  } Cases[] = {{1, 25}, {7, 224}, {21, 1352}};
  for (const auto& [Version, Characters] : Cases) {
    TEncoder Encoder;
    TQRCode Record;
    Encoder.Encode(std::u16string(static_cast<std::size_t>(Characters), u'A'), 2,
                   TErrorCorrectionLevel(1), Record);
    ASSERT_NE(Record.Matrix(), nullptr) << Version;
    ASSERT_EQ(Record.Version(), Version);
    const TByteMatrix& M = *Record.Matrix();
    std::vector<std::vector<bool>> Grid(M.Width(), std::vector<bool>(M.Height()));
    for (int X = 0; X < M.Width(); ++X) {
      for (int Y = 0; Y < M.Height(); ++Y) {
        Grid[X][Y] = M.Get(X, Y) == 1;
      }
    }
    EXPECT_EQ(tavolux::test::FunctionPatternFault(Grid, Version, 0), "") << Version;
  }
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include "qrcode/reference/ByteMatrix.h"

#include <gtest/gtest.h>

namespace qrcode {
namespace {

TEST(ByteMatrix, NewMatrixIsAllLightWithRowsOfWidthCells) {
  TByteMatrix M(3, 2);
  EXPECT_EQ(M.Width(), 3);
  EXPECT_EQ(M.Height(), 2);
  ASSERT_EQ(M.GetArray().size(), 2u);
  ASSERT_EQ(M.GetArray()[1].size(), 3u);
  EXPECT_EQ(M.Get(2, 1), 0);
}

TEST(ByteMatrix, EmptyCellsReadAsMinusOne) {
  TByteMatrix M(3, 2);
  M.SetInteger(2, 1, -1);
  EXPECT_EQ(M.Get(2, 1), -1);
  EXPECT_EQ(M.GetArray()[1][2], 255);
  EXPECT_EQ(M.Get(1, 1), 0);  // X is the column, Y the row
  M.SetBoolean(2, 1, true);
  EXPECT_EQ(M.Get(2, 1), 1);
  M.SetBoolean(2, 1, false);
  EXPECT_EQ(M.Get(2, 1), 0);
}

TEST(ByteMatrix, ClearSetsEveryCell) {
  TByteMatrix M(4, 5);
  M.Clear(255);
  for (int Y = 0; Y < 5; ++Y) {
    for (int X = 0; X < 4; ++X) {
      EXPECT_EQ(M.Get(X, Y), -1);
    }
  }
}

}  // namespace
}  // namespace qrcode

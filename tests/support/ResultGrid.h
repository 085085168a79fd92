// SPDX-License-Identifier: MIT
#pragma once

// The modules of an Encode result as the zbar helper (ZbarDecode.h) takes them.

#include <vector>

#include "qrcode/Encode.h"

namespace tavolux::test {

// Width columns of Height modules each, indexed [column][row], true for dark.
inline std::vector<std::vector<bool>> GridOf(const qrcode::TEncodeResult& R) {
  std::vector<std::vector<bool>> Grid(R.Width, std::vector<bool>(R.Height));
  for (int X = 0; X < R.Width; ++X) {
    for (int Y = 0; Y < R.Height; ++Y) {
      Grid[X][Y] = R.IsDark(X, Y);
    }
  }
  return Grid;
}

}  // namespace tavolux::test

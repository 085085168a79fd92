// SPDX-License-Identifier: MIT
#include "qrcode/reference/ByteMatrix.h"

#include <algorithm>

namespace qrcode {

// Cells start light, not empty, so a builder that looks for empty cells must clear the matrix
// first.
TByteMatrix::TByteMatrix(int Width, int Height)
    : Bytes(static_cast<std::size_t>(Height), std::vector<std::uint8_t>(Width, 0)),
      FWidth(Width),
      FHeight(Height) {}

// Clear(255) makes every cell empty.
void TByteMatrix::Clear(std::uint8_t Value) {
  for (auto& Row : Bytes) {
    std::fill(Row.begin(), Row.end(), Value);
  }
}

}  // namespace qrcode

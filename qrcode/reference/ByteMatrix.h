// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace qrcode {

using T2DByteArray = std::vector<std::vector<std::uint8_t>>;

// The grid in which a symbol is drawn: X is the column (0 at the left), Y the row (0 at the top).
// A cell holds 0 (light), 1 (dark) or 255 (empty, read through Get as -1). Nothing here checks
// coordinates: callers keep 0 <= X < Width() and 0 <= Y < Height().
class TByteMatrix {
 public:
  // Height rows of Width cells, every cell 0.
  TByteMatrix(int Width, int Height);

  int Get(int X, int Y) const {
    const std::uint8_t V = Bytes[Y][X];
    return V == 255 ? -1 : V;
  }
  void SetBoolean(int X, int Y, bool Value) { Bytes[Y][X] = Value ? 1 : 0; }
  // Stores the low 8 bits of Value, so -1 marks the cell empty.
  void SetInteger(int X, int Y, int Value) { Bytes[Y][X] = static_cast<std::uint8_t>(Value); }
  void Clear(std::uint8_t Value);
  // The matrix's own rows, indexed [row][column]; an empty cell reads 255.
  const T2DByteArray& GetArray() const { return Bytes; }
  T2DByteArray& GetArray() { return Bytes; }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

 private:
  T2DByteArray Bytes;
  int FWidth;
  int FHeight;
};

}  // namespace qrcode

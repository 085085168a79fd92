// SPDX-License-Identifier: MIT
#pragma once

// A read-only view of a square grid of modules, quiet zone included, as the writers take it.

#include <cstdint>

namespace tavolux::render {

// Side x Side modules, one row after another, each row RowWords 64-bit words: the module at Column
// of row Row is bit Column % 64 of word Row * RowWords + Column / 64, 1 for dark. This is the
// packing of qrcode::TQRCodeGenerator::RowBits, so a caller passes the front object's rows without
// copying them. The view does not own Bits; it must outlive the writer call.
struct TModuleRows {
  int Side = 0;
  int RowWords = 0;
  const std::uint64_t* Bits = nullptr;

  // Row and Column in 0 .. Side - 1; not checked.
  bool IsDark(int Row, int Column) const {
    return (Bits[static_cast<std::size_t>(Row) * RowWords + (Column >> 6)] >> (Column & 63)) & 1u;
  }
  const std::uint64_t* Row(int R) const { return Bits + static_cast<std::size_t>(R) * RowWords; }
  // A view with no modules, or with too few words per row for its side, draws nothing.
  bool Empty() const { return Side <= 0 || Bits == nullptr || RowWords < (Side + 63) / 64; }
};

}  // namespace tavolux::render

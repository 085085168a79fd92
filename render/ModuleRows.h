// SPDX-License-Identifier: MIT
#pragma once

// A read-only view of a grid of modules, quiet zone included, as the writers take it: square for
// QR and Micro QR, a rectangle for rMQR.

#include <cstdint>

namespace tavolux::render {

// Width modules a row, RowCount() rows, one row after another, each row RowWords 64-bit words: the
// module at Column of row Row is bit Column % 64 of word Row * RowWords + Column / 64, 1 for dark.
// This is the packing of qrcode::TQRCodeGenerator::RowBits and of qrcode::TEncodeResult, so a
// caller passes the encoder's rows without copying them. The view does not own Bits; it must
// outlive the writer call.
struct TModuleRows {
  int Width = 0;
  int RowWords = 0;
  const std::uint64_t* Bits = nullptr;
  // The number of rows; 0 for a square view of Width rows.
  int Height = 0;

  int RowCount() const { return Height > 0 ? Height : Width; }
  // The module at column X (0 .. Width - 1, 0 at the left) of row Y (0 .. RowCount() - 1, 0 at
  // the top), in the order of qrcode::TEncodeResult::IsDark; not checked.
  bool IsDark(int X, int Y) const {
    return (Bits[static_cast<std::size_t>(Y) * RowWords + (X >> 6)] >> (X & 63)) & 1u;
  }
  const std::uint64_t* Row(int R) const { return Bits + static_cast<std::size_t>(R) * RowWords; }
  // A view with no modules, or with too few words per row for its width, draws nothing.
  bool Empty() const {
    return Width <= 0 || Height < 0 || Bits == nullptr || RowWords < (Width + 63) / 64;
  }
};

}  // namespace tavolux::render

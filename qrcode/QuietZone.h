// SPDX-License-Identifier: MIT
#pragma once

// The light margin around a symbol, for the fronts that hand out the modules with it: the window's
// TQRCodeGenerator and tavolux-cli.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrcode {

// Words of a packed row of Width modules: module X at bit X % 64 of word X / 64.
constexpr int RowWordsOf(int Width) {
  return (Width + 63) / 64;
}

// Frames Height rows of Width modules (packed RowWords words a row, as TEncodeResult's Modules,
// bits past the last column 0) with Quiet light modules on each side. Out gets Height + 2 * Quiet
// rows of RowWordsOf(Width + 2 * Quiet) words, packed the same way.
inline void FrameWithQuietZone(const std::uint64_t* Rows, int Width, int Height, int RowWords,
                               int Quiet, std::vector<std::uint64_t>& Out) {
  const int OutWords = RowWordsOf(Width + 2 * Quiet);
  Out.assign(static_cast<std::size_t>(Height + 2 * Quiet) * OutWords, 0);
  // Each word moves right by the quiet zone: whole words, then Shift bits, the bits shifted out
  // going into the next word (which exists whenever they are not all 0, as the bits past the last
  // column are 0).
  const int Shift = Quiet % 64;
  for (int Y = 0; Y < Height; ++Y) {
    const std::uint64_t* From = Rows + static_cast<std::size_t>(Y) * RowWords;
    std::uint64_t* To = &Out[static_cast<std::size_t>(Y + Quiet) * OutWords + Quiet / 64];
    for (int K = 0; K < RowWords; ++K) {
      To[K] |= From[K] << Shift;
      if (Shift != 0 && From[K] >> (64 - Shift) != 0) {
        To[K + 1] |= From[K] >> (64 - Shift);
      }
    }
  }
}

}  // namespace qrcode

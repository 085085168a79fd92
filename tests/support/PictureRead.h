// SPDX-License-Identifier: MIT
#pragma once

// Reading pictures back for the tests: PNG through libpng, JPEG through libjpeg, to 8-bit grey.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolux::test {

struct TGreyPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Grey;  // row after row, 0 black, 255 white
  // PNG only: the header as stored, and the pHYs chunk (0 when absent).
  int BitDepth = 0;
  int ColorType = -1;
  unsigned PixelsPerMetre = 0;
  // The tRNS chunk's bytes as stored (a palette's alphas); empty when there is none. Grey holds
  // the picture laid over white.
  std::vector<std::uint8_t> Transparency;
  // JPEG only: components in the file, and whether it is baseline (SOF0).
  int Components = 0;
  bool Baseline = false;

  std::uint8_t At(int X, int Y) const { return Grey[static_cast<std::size_t>(Y) * Width + X]; }
};

std::optional<TGreyPicture> ReadPngBytes(const std::vector<std::uint8_t>& Bytes);
std::optional<TGreyPicture> ReadJpegBytes(const std::vector<std::uint8_t>& Bytes);
// The whole file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& Path);

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#pragma once

// JPEG compression with libjpeg (libjpeg-turbo) through its IJG interface: the one place that
// calls the library, for the window's saved preview and for module grids.

#include <cstdint>
#include <vector>

#include "render/ModuleRows.h"

namespace tavolux::render {

// Fills the samples of pixel row Row (0 at the top): Width * Components bytes, RGB order for three
// components. Must not throw: it runs between libjpeg calls.
using TJpegRowSource = void (*)(const void* Context, int Row, std::uint8_t* Samples) noexcept;

struct TJpegPicture {
  int Width = 0;
  int Height = 0;
  // 1 (greyscale) or 3 (RGB).
  int Components = 3;
  // 1..100 through jpeg_set_quality, values limited to the baseline range; clamped to 1..100.
  int Quality = 80;
  TJpegRowSource Source = nullptr;
  const void* Context = nullptr;
};

// A baseline JFIF 1.01 file: pixel aspect 1:1 without a density unit, standard Huffman tables, no
// restart markers; RGB is stored as YCbCr with the luminance sampled 2 x 2 against each chroma
// component (4:2:0), greyscale as one component. Throws std::invalid_argument for a side outside
// 1..65500 or a component count other than 1 or 3, std::runtime_error with libjpeg's message when
// the library fails.
std::vector<std::uint8_t> CompressJpeg(const TJpegPicture& Picture);

struct TJpegOptions {
  // Pixels per module, 1 or more.
  int Scale = 8;
  // As the window's saved preview.
  int Quality = 80;
  // One greyscale component (smaller), or three RGB ones.
  bool Grey = true;
};

// A JPEG picture of Rows: dark modules black, light ones white, Scale x Scale pixels each.
// Throws as CompressJpeg, and std::invalid_argument for an empty view or a Scale below 1.
std::vector<std::uint8_t> WriteJpeg(const TModuleRows& Rows, const TJpegOptions& Options = {});

}  // namespace tavolux::render

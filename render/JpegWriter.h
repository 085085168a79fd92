// SPDX-License-Identifier: MIT
#pragma once

// JPEG compression with libjpeg (libjpeg-turbo) through its IJG interface: the one place that
// calls the library, for the window's saved preview and for module grids.

#include <cstdint>
#include <vector>

#include "render/Colour.h"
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
  // Print resolution recorded in the JFIF header, 1..65535; 0 for none (pixel aspect 1:1 without
  // a unit).
  int DotsPerInch = 0;
};

// A baseline JFIF 1.01 file: pixel aspect 1:1 without a density unit (or DotsPerInch in dots per
// inch), standard Huffman tables, no
// restart markers; RGB is stored as YCbCr with the luminance sampled 2 x 2 against each chroma
// component (4:2:0), greyscale as one component. Throws std::invalid_argument for a side outside
// 1..65500, a component count other than 1 or 3 or a resolution out of range, std::runtime_error
// with libjpeg's message when the library fails.
std::vector<std::uint8_t> CompressJpeg(const TJpegPicture& Picture);

struct TJpegOptions {
  // Pixels per module, 1 or more.
  int Scale = 8;
  // As the window's saved preview.
  int Quality = 80;
  // One greyscale component (smaller; the colours must then be greys), or three RGB ones.
  bool Grey = true;
  // Opaque colours: JPEG has no transparency, and the alpha is not read.
  TColour Dark = BLACK;
  TColour Light = WHITE;
  int DotsPerInch = 0;
};

// A JPEG picture of Rows: dark modules in Dark, light ones in Light (their red value when Grey),
// Scale x Scale pixels each.
// Throws as CompressJpeg, and std::invalid_argument for an empty view or a Scale below 1.
std::vector<std::uint8_t> WriteJpeg(const TModuleRows& Rows, const TJpegOptions& Options = {});

}  // namespace tavolux::render

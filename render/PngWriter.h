// SPDX-License-Identifier: MIT
#pragma once

// PNG pictures of a module grid, made with libpng.

#include <cstdint>
#include <vector>

#include "render/Colour.h"
#include "render/ModuleRows.h"

namespace tavolux::render {

struct TPngOptions {
  // Pixels per module, 1 or more: the picture is Width * Scale by RowCount() * Scale pixels.
  int Scale = 8;
  // Print resolution recorded in a pHYs chunk (converted to pixels per metre), or 0 for none.
  int DotsPerInch = 0;
  // Black and white give a 1-bit greyscale picture; other colours a 1-bit palette, with a tRNS
  // chunk for the opacity of a colour that is not opaque (an alpha of 0 on Light: a transparent
  // background).
  TColour Dark = BLACK;
  TColour Light = WHITE;
};

// A 1-bit PNG of Rows: dark modules in Dark, light ones in Light, Scale x Scale pixels each,
// compressed for speed at a small size (no row filter; zlib level 6 in a window of about two pixel
// rows, which is all that the repeats of a module picture need).
// Throws std::invalid_argument for an empty view or a Scale below 1 or a picture side above
// 1 000 000 pixels, std::runtime_error with libpng's message when the library fails.
std::vector<std::uint8_t> WritePng(const TModuleRows& Rows, const TPngOptions& Options = {});

}  // namespace tavolux::render

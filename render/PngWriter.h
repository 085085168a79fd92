// SPDX-License-Identifier: MIT
#pragma once

// PNG pictures of a module grid.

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

// A 1-bit PNG of Rows: dark modules in Dark, light ones in Light, Scale x Scale pixels each. The
// pixel data is compressed by a deflate coder that knows where the picture repeats itself (each
// pixel row Scale times, and rows of modules alike), which makes a file as small as zlib's and
// costs a small part of its time.
// Throws std::invalid_argument for an empty view or a Scale below 1 or a picture side above
// 1 000 000 pixels.
std::vector<std::uint8_t> WritePng(const TModuleRows& Rows, const TPngOptions& Options = {});

}  // namespace tavolux::render

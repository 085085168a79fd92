// SPDX-License-Identifier: MIT
#pragma once

// SVG pictures of a module grid.

#include <string>

#include "render/Colour.h"
#include "render/ModuleRows.h"

namespace tavolux::render {

struct TSvgOptions {
  // The picture's nominal width and height, in CSS pixels per module (1 or more); the drawing
  // itself is in modules through the viewBox and scales to any size.
  int Scale = 8;
  // The nominal width and height in hundredths of a millimetre instead, when above 0.
  int Hundredths = 0;
  // Light is the background (none when its alpha is 0), Dark the path; an alpha between gives
  // fill-opacity.
  TColour Dark = BLACK;
  TColour Light = WHITE;
};

// A standalone SVG 1.1 document of Rows: a background of Light and one path of Dark made of the
// runs of dark modules, viewBox "0 0 Width Height" in modules (quiet zone included), crisp edges.
// Throws std::invalid_argument for an empty view or a Scale below 1.
std::string WriteSvg(const TModuleRows& Rows, const TSvgOptions& Options = {});

}  // namespace tavolux::render

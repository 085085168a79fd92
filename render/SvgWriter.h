// SPDX-License-Identifier: MIT
#pragma once

// SVG pictures of a module grid.

#include <string>

#include "render/ModuleRows.h"

namespace tavolux::render {

struct TSvgOptions {
  // The picture's nominal width and height, in CSS pixels per module (1 or more); the drawing
  // itself is in modules through the viewBox and scales to any size.
  int Scale = 8;
};

// A standalone SVG 1.1 document of Rows: a white background and one black path made of the runs of
// dark modules, viewBox "0 0 Side Side" in modules (quiet zone included), crisp edges. Throws
// std::invalid_argument for an empty view or a Scale below 1.
std::string WriteSvg(const TModuleRows& Rows, const TSvgOptions& Options = {});

}  // namespace tavolux::render

// SPDX-License-Identifier: MIT
#pragma once

// PDF documents of a module grid, written directly: one page, vector drawing.

#include <cstdint>
#include <vector>

#include "render/Colour.h"
#include "render/ModuleRows.h"

namespace tavolux::render {

struct TPdfOptions {
  // Width of a module in PostScript points (1/72 inch), more than 0, with the page's longer side
  // at most 14400 points (200 inches, the most that PDF readers take); 1 mm by default, a size
  // that prints sharply and scans from arm's length for the usual link.
  double ModulePoints = 72.0 / 25.4;
  // Light fills the page (not at all when its alpha is 0), Dark the runs; an alpha between is a
  // fill opacity (an ExtGState's /ca).
  TColour Dark = BLACK;
  TColour Light = WHITE;
};

// A PDF 1.4 file of one page exactly the size of Rows (quiet zone included): a background of Light
// and the runs of dark modules filled in Dark as rectangles, in a compressed content stream.
// Throws std::invalid_argument for an empty view or a module size out of range,
// std::runtime_error when compression fails.
std::vector<std::uint8_t> WritePdf(const TModuleRows& Rows, const TPdfOptions& Options = {});

}  // namespace tavolux::render

// SPDX-License-Identifier: MIT
#pragma once

// Module grids drawn in text.

#include <string>

#include "render/ModuleRows.h"

namespace tavolux::render {

// One line per row, quiet zone included: "1" for a dark module, "0" for a light one, each line
// ended by LF. Empty for an empty view.
std::string WriteTxt(const TModuleRows& Rows);

// For a terminal: two rows per line with the Unicode upper half block (U+2580), its foreground
// the upper module and its background the lower one, in explicit colours (black and white of the
// 256-colour palette, which themes leave alone), so the code is dark on light, as scanners expect,
// on a dark or light terminal alike. A last odd row gets a light lower half. Each line ends by
// resetting the colours, then LF. Empty for an empty view.
std::string WriteTerm(const TModuleRows& Rows);

// Plain text that survives copy and paste: two rows per line, light drawn on a dark terminal's
// background, as qrencode's UTF8 output: a full block (U+2588) where both modules are light, the
// upper half block (U+2580) or the lower one (U+2584) where one is, a space where both are dark.
// A last odd row gets a dark lower half (the background). No escape codes; LF after each line.
// Empty for an empty view.
std::string WriteUtf8(const TModuleRows& Rows);

}  // namespace tavolux::render

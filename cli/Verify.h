// SPDX-License-Identifier: MIT
#pragma once

// --verify: reading a written picture back with zbar, loaded only when asked for so that a plain
// run does not pay for the library and its dependencies at start-up.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "render/ModuleRows.h"

namespace tavolux::cli {

// Reads Bytes, the file written in Format for Rows, and scans it with zbar. PNG and JPEG are
// decoded (libpng, libjpeg); txt and term are read back as modules from the text; SVG and PDF are
// vector drawings of Rows, so Rows itself is drawn and scanned (no rasteriser is loaded). Returns
// an empty string when zbar finds exactly one QR symbol holding Expected, otherwise the reason.
// Safe to call from several threads.
std::string VerifyPicture(TFormat Format, const std::vector<std::uint8_t>& Bytes,
                          const render::TModuleRows& Rows, const std::string& Expected);

}  // namespace tavolux::cli

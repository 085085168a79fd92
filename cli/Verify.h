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
// an empty string when zbar finds exactly one QR symbol and shows Expected (UTF-8) as its text,
// the text a person sees, with the character set that zbar reads from an ECI designator or
// guesses; otherwise the reason, with what zbar shows.
// Safe to call from several threads.
std::string VerifyPicture(TFormat Format, const std::vector<std::uint8_t>& Bytes,
                          const render::TModuleRows& Rows, const std::string& Expected);

// Draws the symbols of a structured-append series side by side in one picture, each with Quiet
// modules of quiet zone, and scans it with zbar, which joins a series only when it sees all of it.
// Returns an empty string when zbar shows Expected (UTF-8) as the series' text, otherwise the
// reason.
std::string VerifySeries(const std::vector<render::TModuleRows>& Symbols,
                         const std::string& Expected);

}  // namespace tavolux::cli

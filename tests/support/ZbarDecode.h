// SPDX-License-Identifier: MIT
#pragma once

// Reading symbols back with zbar, an independent decoder, in binary mode so that the raw bytes of
// the data segment come back unconverted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolux::test {

// Every QR symbol that zbar finds in an 8-bit grey image (0 black, 255 white), as raw bytes; with
// Text, as the text that zbar shows instead (UTF-8, the character set read from an ECI designator
// or guessed).
std::vector<std::string> DecodeGrey(const std::vector<std::uint8_t>& Grey, int Width, int Height,
                                    bool Text = false);

// Draws a module grid indexed [column][row] (true = dark) with a light border of Quiet modules and
// Scale pixels per module, and decodes it. Empty when zbar finds no symbol.
std::optional<std::string> DecodeGrid(const std::vector<std::vector<bool>>& Grid, int Quiet = 4,
                                      int Scale = 3);

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#pragma once

// What two common readers show for a QR code, as a person would see it: zbar (Linux's reader,
// its text as zbarimg prints it) and jsQR (a JavaScript reader that web pages use), each reading
// the character set of byte data its own way. jsQR runs in Node.js, installed by
// scripts/jsqr.sh.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolux::test {

// The text (UTF-8) that zbar shows for each QR code in an 8-bit grey picture (0 black, 255
// white): the data read in the character set that an ECI designator names, or else that zbar
// guesses.
std::vector<std::string> ZbarTexts(const std::vector<std::uint8_t>& Grey, int Width, int Height);
// The same for a PNG or JPEG file; empty when the file cannot be read.
std::vector<std::string> ZbarTextsOfFile(const std::string& Path);

struct TJsqrReading {
  // jsQR could be run; when false, Problem says why (Node.js or the package missing).
  bool Ran = false;
  std::string Problem;
  // For each file in order, the text jsQR shows, or nothing when it finds no code.
  std::vector<std::optional<std::string>> Texts;
};

// Reads each PNG file with jsQR, all in one run of Node.js.
TJsqrReading JsqrTexts(const std::vector<std::string>& PngFiles);

// Whether a missing reader fails the test (on CI, where CI=true) rather than skipping it.
bool ReadersRequired();

}  // namespace tavolux::test

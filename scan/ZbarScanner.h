// SPDX-License-Identifier: MIT
#pragma once

// Reading QR symbols back with zbar, loaded on demand: programs that never read a code neither
// need libzbar installed nor pay for loading it. No Qt, so that the window and the command line
// share it.

#include <cstdint>
#include <string>
#include <vector>

namespace tavolux::scan {

// The Debian package that holds the library loaded here, for messages that ask the user to
// install it.
inline constexpr char ZBAR_PACKAGE[] = "libzbar0";

// What a scan gives for each symbol.
enum class TScanData : std::uint8_t {
  sdBytes,  // the raw bytes of the data (zbar's binary mode: no character-set guessing)
  sdText,   // the text that zbar shows, in UTF-8: the bytes read in the character set that an
            // ECI designator names, or else that zbar guesses, as zbarimg prints it
};

// What one scan found.
struct TScanResult {
  // zbar was loaded and the picture was scanned. When false, Error says why zbar could not be
  // loaded and Symbols is empty.
  bool Scanned = false;
  std::string Error;
  // Every QR symbol found, as TScanData asked, in the order zbar reports them.
  std::vector<std::string> Symbols;
  // Where each symbol of Symbols lies in the picture: the box around the corners zbar found, in
  // pixels (Right and Bottom inclusive). Places[i] belongs to Symbols[i].
  struct TPlace {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
  };
  std::vector<TPlace> Places;
};

// Scans an 8-bit grey picture of Width x Height pixels, row after row without padding (0 black,
// 255 white). Pixels must hold Width * Height bytes; a picture with a side of 0 finds nothing.
// zbar (libzbar.so.0) is loaded at the first call and kept for the life of the process; one scan
// runs at a time.
TScanResult ScanGrey(const std::vector<std::uint8_t>& Pixels, int Width, int Height,
                     TScanData Data = TScanData::sdBytes);

}  // namespace tavolux::scan

// SPDX-License-Identifier: MIT
#pragma once

// The encoder's driver: a text to a finished symbol, one stage after the other.

#include <string>

#include "qrcode/Segment.h"
#include "qrcode/Symbol.h"

namespace qrcode {

struct TEncodedSymbol {
  TSegment FSegment;
  int FMaskPattern = -1;
  TPackedSymbol FModules;
};

// Encodes Content under EncodeOptions (an ordinal of TQRCodeEncoding) at Level (0..3, L M Q H),
// with the UTF-8 ECI designator in front of UTF-8 byte data when Eci is set. False when no
// version holds the text: Out then holds only the segment's figures.
bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                  TEncodedSymbol& Out);

}  // namespace qrcode

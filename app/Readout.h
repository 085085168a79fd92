// SPDX-License-Identifier: MIT
#pragma once

// The line under the inputs that says what the preview shows: the symbol's figures, the
// characters that the encoding option left out, or why there is no symbol.

#include <QString>
#include <string>

#include "qrcode/Describe.h"

namespace tavolux {

struct TReadout {
  // The version, size, mode and the part of the version's capacity used; or why there is no
  // symbol.
  QString Figures;
  // How many characters the option's filter left out, or, when it left nothing of the text, that
  // the code holds nothing and which characters the option cannot hold; empty when nothing was
  // left out.
  QString Warning;
  // There is no symbol: Figures says why.
  bool Blank = false;
  // No version holds the text: Figures says by how much, and should stand out as a warning.
  bool TooLong = false;
};

// The readout of a symbol so described (the front object's Description after its grid was read)
// for Text under EncodeOptions at Level (LEVEL_L..LEVEL_H). Amounts are in the mode's unit:
// digits, characters or bytes; characters left out are counted as characters (code points: an
// emoji is one), not as UTF-16 units.
TReadout ReadoutOf(const qrcode::TDescription& Description, const std::u16string& Text,
                   int EncodeOptions, int Level);

}  // namespace tavolux

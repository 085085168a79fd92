// SPDX-License-Identifier: MIT
#pragma once

// What an encoding option makes of a text before any symbol is built: the mode it chooses, the
// characters it keeps, and the bytes that byte mode carries. For programs that hold a symbol read
// back to what it was meant to carry, as tavolux-cli's --verify does.

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Export.h"
#include "qrcode/Mode.h"

namespace qrcode {

// Content analysis. Under Auto (0) the text decides: numeric when all of it is digits,
// alphanumeric when all of it is in the 45-character set, byte mode otherwise, and then
// EncodeOptions is rewritten to ISO-8859-1 (3) when every code unit is at most 255, else to UTF-8
// with its mark (5). The empty text ends in byte mode. Any other option fixes the mode: 1
// numeric, 2 alphanumeric, everything else byte mode.
QRCODE_API TMode ChooseMode(const std::u16string& Content, int& EncodeOptions);
// The code units of Content that Mode under EncodeOptions carries: digits, the alphanumeric set,
// code units up to 255 for option 3, all of them for options 4 and 5, none otherwise.
QRCODE_API std::u16string FilterContent(const std::u16string& Content, TMode Mode,
                                        int EncodeOptions);
// The bytes that byte mode carries for an already filtered text under an encoding option:
// 3 (ISO-8859-1) the low byte of each code unit, 4 the UTF-8 bytes alone, 5 EF BB BF and then the
// UTF-8 bytes; no bytes for any other option.
QRCODE_API std::vector<std::uint8_t> ByteFormOf(const std::u16string& Content, int EncodeOptions);

// What an encoding option leaves out of a text, by characters (code points: a surrogate pair is
// one, a lone surrogate stands for itself).
struct TLeftOut {
  // The characters that the option's filter drops, each once, in the order they first appear.
  std::u32string Characters;
  // The characters dropped in all, each time it occurs.
  int Count = 0;
};
// What EncodeOptions leaves out of Content: nothing under Auto (0), which takes every text;
// under 1 to 5 what FilterContent drops; everything under any other value, whose byte mode
// carries no bytes.
QRCODE_API TLeftOut LeftOut(const std::u16string& Content, int EncodeOptions);

}  // namespace qrcode

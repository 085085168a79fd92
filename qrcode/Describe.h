// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "qrcode/Export.h"
#include "qrcode/Mode.h"

namespace qrcode {

// Error-correction levels by ordinal, the order of TErrorCorrectionLevel::Ordinal and of the
// layouts in ISO/IEC 18004 Table 9: L recovers about 7 % of the codewords, M 15 %, Q 25 %, H 30 %.
inline constexpr int LEVEL_L = 0;
inline constexpr int LEVEL_M = 1;
inline constexpr int LEVEL_Q = 2;
inline constexpr int LEVEL_H = 3;

// What a text needs and gets under an encoding option and a level: the figures a person wants
// beside the symbol, read off the data segment alone.
//
// Amounts are in the unit of the mode: digits (numeric), characters (alphanumeric) or bytes (byte
// mode, a byte-order mark included).
struct TDescription {
  // qmNumeric, qmAlphanumeric or qmByte; qmTerminator when nothing was encoded (a level outside
  // 0..3, or a front object that has not generated yet).
  TMode Mode = TMode::qmTerminator;
  // 1..40, or 0 when no version holds the text.
  int Version = 0;
  // Modules on each side without the quiet zone, 17 + 4 * Version; 0 when Version is 0.
  int Side = 0;
  // How much of the text goes into the symbol, after the option's filter.
  int Used = 0;
  // The most that Version holds in the same mode, level and ECI setting; 0 when Version is 0.
  int Capacity = 0;
  // The most that version 40 holds in the same mode, level and ECI setting.
  int MaxCapacity = 0;
  // Code units of the text that the option's filter left out.
  int FilteredOut = 0;
  // An ECI designator (UTF-8, 26) stands in front of the segment.
  bool Eci = false;
};

// Describes Input under EncodeOptions (an ordinal of TQRCodeEncoding) at Level (LEVEL_L..LEVEL_H),
// with an ECI designator in front of UTF-8 byte data, and no byte-order mark behind it, when Eci
// is set. Builds no symbol.
QRCODE_API TDescription Describe(const std::u16string& Input, int EncodeOptions,
                                 int Level = LEVEL_L, bool Eci = false);

}  // namespace qrcode

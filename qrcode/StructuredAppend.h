// SPDX-License-Identifier: MIT
#pragma once

// Structured append (ISO/IEC 18004 8): one message shared out among 2 to 16 QR symbols, each with
// a header of its position, the number of symbols, and the parity of the whole message, so that a
// reader that sees them all puts the message back together.

#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/Export.h"

namespace qrcode {

struct TSeries {
  // frNone when every symbol was made; else why not (frBadSetting: settings a series cannot take,
  // or fewer characters than symbols; any failure of Encode for a part too long even alone).
  TFailure Failure = TFailure::frBadSetting;
  // One per symbol, in order, all of one version: the smallest that holds the largest part. Empty
  // when Failure is set.
  std::vector<TEncodeResult> Symbols;
  std::vector<TStructuredAppend> Headers;
  // One line in English when Failure is set.
  std::string Reason;

  bool Ok() const { return Failure == TFailure::frNone; }
};

// Shares Text out among Parts (2..16) QR symbols under Settings (its kind must be QR, and
// Settings.StructuredAppend, Version and Height are not read). The data is what one symbol of Text
// would hold under Settings' encoding option: its characters in numeric or alphanumeric mode, else
// its byte form (ISO-8859-1, or UTF-8 with the byte-order mark that the option gives). The parts
// hold as nearly the same number of characters or bytes as they can, a UTF-8 sequence never cut;
// the parity is the XOR of every byte of that data (a character of numeric or alphanumeric mode
// counts as its ASCII byte). A part's bytes go in as byte data (ISO-8859-1 form) or as the
// segments that Settings.Segmentation gives them. No ECI: Settings.Eci and Shift JIS are refused.
QRCODE_API TSeries EncodeSeries(const std::u16string& Text, const TEncodeSettings& Settings,
                                int Parts);

}  // namespace qrcode

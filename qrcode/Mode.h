// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qrcode {

// The data modes of ISO/IEC 18004, in the order of their ordinals. The encoder chooses only
// qmNumeric, qmAlphanumeric and qmByte; qmTerminator stands for "no segment".
enum class TMode : std::uint8_t {
  qmTerminator,
  qmNumeric,
  qmAlphanumeric,
  qmStructuredAppend,
  qmByte,
  qmECI,
  qmKanji,
  qmFNC1FirstPosition,
  qmFNC1SecondPosition,
  qmHanzi,
};

// The user's encoding option; the functions of QRCodeGenerator.h and Describe.h take the ordinal
// of one of the first six as the int EncodeOptions, and treat any other value as byte mode without
// bytes.
enum class TQRCodeEncoding : std::uint8_t {
  qrAuto,          // numeric, alphanumeric or ISO-8859-1 when all of the text allows it, else
                   // EF BB BF and UTF-8
  qrNumeric,       // digits only
  qrAlphanumeric,  // the 45-character set only
  qrISO88591,      // one byte per code unit; code units above 255 are dropped
  qrUTF8NoBOM,     // the UTF-8 bytes alone
  qrUTF8BOM,       // EF BB BF, then the UTF-8 bytes
  qrShiftJIS,      // the Shift JIS bytes (JIS X 0208); Kanji mode where every character allows it.
                   // Only Encode (Encode.h) takes it; the int EncodeOptions of the functions
                   // above treat it as any other unknown value
};

}  // namespace qrcode

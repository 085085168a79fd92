// SPDX-License-Identifier: MIT
#pragma once

// The driver behind Encode (Encode.h), also for the window's fronts (QRCodeGenerator.h), which
// pass their encoding option as an int of any value.

#include <cstdint>
#include <string>

#include "qrcode/Describe.h"
#include "qrcode/Encode.h"
#include "qrcode/Symbol.h"

namespace qrcode {

// How far RunEncoder goes: the whole symbol, or only the choices (mode, filter, version, level,
// segments), which leave the result without modules and without a mask.
enum class TEncodeDepth : std::uint8_t {
  edSymbol,
  edChoicesOnly,
};

// Encodes Text under Settings, with EncodeOptions in place of Settings.Encoding: an ordinal of the
// first six options, any other value giving byte mode without bytes, as GenerateQRCode has it.
// Result is filled in place, so that a caller that keeps it reuses its buffers.
void RunEncoder(const std::u16string& Text, const TEncodeSettings& Settings, int EncodeOptions,
                TEncodeResult& Result, TEncodeDepth Depth = TEncodeDepth::edSymbol);

// The level a version of a kind takes when Asked is LEVEL_NONE: L, M for rMQR, error detection
// only for M1; Asked itself otherwise.
int LevelFor(TSymbolKind Kind, int Version, int Asked);
// Whether a kind has Level (LEVEL_NONE, asking for none, included).
bool KindHasLevel(TSymbolKind Kind, int Level);

// The window's option for the driver: the first six as they are, any other value (Shift JIS's
// included, which the window's functions do not know) as -1, byte mode without bytes.
constexpr int WindowOption(int EncodeOptions) {
  return EncodeOptions >= 0 && EncodeOptions <= static_cast<int>(TQRCodeEncoding::qrUTF8BOM)
             ? EncodeOptions
             : -1;
}

// The figures of a QR code result at Level (LEVEL_L..LEVEL_H) for a person (Describe.h): what the
// text got, and what the chosen version and version 40 hold in the same mode and ECI setting.
TDescription DescribeResult(const TEncodeResult& Result, int Level);

// The packed symbol of this thread's last successful RunEncoder, by rows and by columns (valid
// until the next call on the thread), for fronts that read it by columns.
TPackedSymbol& LastSymbol();

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

// The driver behind Encode (Encode.h), also for the window's fronts (QRCodeGenerator.h), which
// pass their encoding option as an int of any value.

#include <string>

#include "qrcode/Encode.h"
#include "qrcode/Symbol.h"

namespace qrcode {

// Encodes Text under Settings, with EncodeOptions in place of Settings.Encoding: an ordinal of the
// first six options, any other value giving byte mode without bytes, as GenerateQRCode has it.
// Result is filled in place, so that a caller that keeps it reuses its buffers.
void RunEncoder(const std::u16string& Text, const TEncodeSettings& Settings, int EncodeOptions,
                TEncodeResult& Result);

// The packed symbol of this thread's last successful RunEncoder, by rows and by columns (valid
// until the next call on the thread), for fronts that read it by columns.
TPackedSymbol& LastSymbol();

}  // namespace qrcode

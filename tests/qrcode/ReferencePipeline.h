#pragma once

// The encoding run stage by stage through the encoder's own step operations, each on its plain
// structures: the yardstick that the tuned TEncoder::Encode must match module for module.

#include <string>

#include "qrcode/Encoder.h"
#include "qrcode/QRCode.h"

namespace qrcode::test {

// Fills Record as TEncoder::Encode does; false when no version holds the text. The stages'
// own error flags are left in Encoder.
bool EncodeStepByStep(TEncoder& Encoder, const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& Record);

}  // namespace qrcode::test

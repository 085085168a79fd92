// SPDX-License-Identifier: MIT
// Choosing the data mode for a text and keeping only what that mode can carry: the encoder's own
// content analysis (qrcode/Content.h), so that the model and the product cannot drift apart.

#include "qrcode/Content.h"
#include "qrcode/reference/Encoder.h"

namespace qrcode {

int TEncoder::GetAlphanumericCode(int Code) {
  return Code >= 0 && Code < static_cast<int>(ALPHANUMERIC_TABLE.size()) ? ALPHANUMERIC_TABLE[Code]
                                                                         : -1;
}

TMode TEncoder::ChooseMode(const std::u16string& Content, int& EncodeOptions) {
  return qrcode::ChooseMode(Content, EncodeOptions);
}

std::u16string TEncoder::FilterContent(const std::u16string& Content, TMode Mode,
                                       int EncodeOptions) {
  return qrcode::FilterContent(Content, Mode, EncodeOptions);
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include "qrcode/reference/QRCode.h"

namespace qrcode {

// Builds the copy before releasing the old level, so passing the record's own ECLevel() works.
void TQRCode::SetECLevel(const TErrorCorrectionLevel& NewECLevel) {
  auto Copy = std::make_unique<TErrorCorrectionLevel>();
  Copy->Assign(NewECLevel);
  FECLevel = std::move(Copy);
}

}  // namespace qrcode

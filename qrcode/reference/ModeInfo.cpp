// SPDX-License-Identifier: MIT
#include "qrcode/reference/ModeInfo.h"

#include "qrcode/Segment.h"
#include "qrcode/reference/Version.h"

namespace qrcode {

// Answers per-mode questions from shared tables; the enumerator's value is the index, so TMode's
// order must match ModeBits.
int GetModeBits(TMode Mode) {
  return ModeBits[static_cast<int>(Mode)];
}

int GetModeCharacterCountBits(TMode Mode, const TVersion& Version) {
  return CountBits(Mode, Version.VersionNumber);
}

}  // namespace qrcode

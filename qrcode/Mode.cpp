/*
 * Looks up a mode's indicator and the width of its character-count field, which also depends on
 * the version.
 */
#include "qrcode/ModeTable.h"

#include "qrcode/Version.h"

namespace qrcode {

int GetModeBits(TMode Mode) {
  return ModeBits[static_cast<int>(Mode)];
}

int GetModeCharacterCountBits(TMode Mode, const TVersion& Version) {
  return ModeCharacterCountBits[static_cast<int>(Mode)][VersionClass(Version.VersionNumber)];
}

}  // namespace qrcode

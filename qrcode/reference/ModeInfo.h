// SPDX-License-Identifier: MIT
#pragma once

// The per-mode lookups of the encoder's stages, over the tables of qrcode/ModeTable.h.

#include "qrcode/ModeTable.h"

namespace qrcode {

class TVersion;

// The 4-bit mode indicator.
int GetModeBits(TMode Mode);
// Width of the character-count field of Mode at Version; only the version's number is read.
int GetModeCharacterCountBits(TMode Mode, const TVersion& Version);

}  // namespace qrcode

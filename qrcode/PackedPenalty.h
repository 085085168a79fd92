#pragma once

// The four mask penalty rules of TEncoder::CalculateMaskPenalty, computed on packed symbols a
// 64-bit word of modules at a time. The score is identical to the rules on a byte matrix.

#include "qrcode/SymbolTemplate.h"

namespace qrcode::fast {

int PackedMaskPenalty(const PackedSymbol& Symbol);

}  // namespace qrcode::fast

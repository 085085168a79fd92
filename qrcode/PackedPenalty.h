#pragma once

// The four mask penalty rules of TEncoder::CalculateMaskPenalty, computed on packed symbols a
// 64-bit word of modules at a time. The score is identical to the rules on a byte matrix.

#include "qrcode/SymbolTemplate.h"

#include <climits>

namespace qrcode::fast {

// The total penalty of the four rules. When the total reaches Limit the scoring may stop early
// and return any value of at least Limit: enough to tell that the symbol does not beat a score
// of Limit.
int PackedMaskPenalty(const PackedSymbol& Symbol, int Limit = INT_MAX);

}  // namespace qrcode::fast

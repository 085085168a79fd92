#pragma once

// The four mask penalty rules of TEncoder::CalculateMaskPenalty, computed on packed symbols a
// 64-bit word of modules at a time. The score is identical to the rules on a byte matrix.

#include "qrcode/SymbolTemplate.h"

#include <climits>

namespace qrcode::fast {

// The total penalty of the four rules. When the total reaches Limit the scoring may stop early
// and return any value of at least Limit: enough to tell that the symbol does not beat a score
// of Limit. Runs the build with the population-count instruction where the processor has it,
// the portable build elsewhere.
int PackedMaskPenalty(const PackedSymbol& Symbol, int Limit = INT_MAX);

// The two builds of the same scoring, for tests that hold them to the same results.
using PackedPenaltyFunction = int (*)(const PackedSymbol& Symbol, int Limit);

// The build for every processor, in plain C++.
int PackedMaskPenaltyPortable(const PackedSymbol& Symbol, int Limit = INT_MAX);

// The build with the x86 population-count instruction (POPCNT), or nullptr when this processor
// lacks the instruction or the library was built for a processor without it.
PackedPenaltyFunction HardwarePopcountPenalty();

}  // namespace qrcode::fast

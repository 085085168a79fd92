// SPDX-License-Identifier: MIT
#pragma once

// The mask choice stage: every data mask in turn, scored by the four penalty rules of
// ISO/IEC 18004 7.8.3 on packed symbols, a 64-bit word of modules at a time.

#include "qrcode/Symbol.h"

#include <climits>

namespace qrcode {

// Tries the eight masks on Base (the unmasked symbol of Template's version) at the level with
// indicator bits LevelBits and leaves in Out the symbol with the strictly lowest penalty, ties
// going to the lower mask; returns that mask.
int ChooseMask(const TSymbolTemplate& Template, const TPackedSymbol& Base, int LevelBits,
               TPackedSymbol& Out);

// The total penalty of the four rules. When the total reaches Limit the scoring may stop early
// and return any value of at least Limit: enough to tell that the symbol does not beat a score
// of Limit. Runs the build with the population-count instruction where the processor has it,
// the portable build elsewhere.
int MaskPenalty(const TPackedSymbol& Symbol, int Limit = INT_MAX);

// The two builds of the same scoring, for tests that hold them to the same results.
using TPenaltyFunction = int (*)(const TPackedSymbol& Symbol, int Limit);

// The build for every processor, in plain C++.
int MaskPenaltyPortable(const TPackedSymbol& Symbol, int Limit = INT_MAX);

// The build with the x86 population-count instruction (POPCNT), or nullptr when this processor
// lacks the instruction or the library was built for a processor without it.
TPenaltyFunction HardwarePopcountPenalty();

}  // namespace qrcode

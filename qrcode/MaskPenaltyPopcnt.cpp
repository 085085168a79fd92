// SPDX-License-Identifier: MIT
// The mask penalty built with the x86 population-count instruction. The build adds the compiler
// option for it (-mpopcnt) to this file alone, on x86 with g++ or clang++; __POPCNT__ tells that
// it did. Elsewhere the file only reports that there is no such build.

#include "qrcode/MaskPenalty.h"

#if defined(__POPCNT__)
#include "qrcode/MaskPenaltyRules.h"
#endif

namespace qrcode {

#if defined(__POPCNT__)

namespace {

int MaskPenaltyPopcnt(const TPackedSymbol& Symbol, int Limit) {
  return ScorePacked(Symbol, Limit);
}

}  // namespace

TPenaltyFunction HardwarePopcountPenalty() {
  // Also correct before the runtime has set up its processor information, as when called from
  // another static constructor.
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") ? &MaskPenaltyPopcnt : nullptr;
}

#else

TPenaltyFunction HardwarePopcountPenalty() {
  return nullptr;
}

#endif

}  // namespace qrcode

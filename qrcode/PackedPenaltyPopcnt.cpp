// The mask penalty built with the x86 population-count instruction. The build adds the compiler
// option for it (-mpopcnt) to this file alone, on x86 with g++ or clang++; __POPCNT__ tells that
// it did. Elsewhere the file only reports that there is no such build.

#include "qrcode/PackedPenalty.h"

#if defined(__POPCNT__)
#include "qrcode/PackedPenaltyRules.h"
#endif

namespace qrcode::fast {

#if defined(__POPCNT__)

namespace {

int PackedMaskPenaltyPopcnt(const PackedSymbol& Symbol, int Limit) {
  return ScorePacked(Symbol, Limit);
}

}  // namespace

PackedPenaltyFunction HardwarePopcountPenalty() {
  // Also correct before the runtime has set up its processor information, as when called from
  // another static constructor.
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") ? &PackedMaskPenaltyPopcnt : nullptr;
}

#else

PackedPenaltyFunction HardwarePopcountPenalty() {
  return nullptr;
}

#endif

}  // namespace qrcode::fast

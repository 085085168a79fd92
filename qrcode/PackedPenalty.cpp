#include "qrcode/PackedPenalty.h"

#include "qrcode/PackedPenaltyRules.h"

namespace qrcode::fast {

int PackedMaskPenaltyPortable(const PackedSymbol& Symbol, int Limit) {
  return ScorePacked(Symbol, Limit);
}

// The population count is most of the scoring's work: the instruction makes it several times
// faster than the portable bit arithmetic. The choice is made once, on first use.
int PackedMaskPenalty(const PackedSymbol& Symbol, int Limit) {
  static const PackedPenaltyFunction Chosen = [] {
    const PackedPenaltyFunction Hardware = HardwarePopcountPenalty();
    return Hardware != nullptr ? Hardware : &PackedMaskPenaltyPortable;
  }();
  return Chosen(Symbol, Limit);
}

}  // namespace qrcode::fast

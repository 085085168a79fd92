// SPDX-License-Identifier: MIT
#include "qrcode/MaskPenalty.h"

#include "qrcode/MaskPenaltyRules.h"

namespace qrcode {

int MaskPenaltyPortable(const TPackedSymbol& Symbol, int Limit) {
  return ScorePacked(Symbol, Limit);
}

// The population count is most of the scoring's work: the instruction makes it several times
// faster than the portable bit arithmetic. The choice is made once, on first use.
int MaskPenalty(const TPackedSymbol& Symbol, int Limit) {
  static const TPenaltyFunction Chosen = [] {
    const TPenaltyFunction Hardware = HardwarePopcountPenalty();
    return Hardware != nullptr ? Hardware : &MaskPenaltyPortable;
  }();
  return Chosen(Symbol, Limit);
}

int ChooseMask(const TSymbolTemplate& Template, const TPackedSymbol& Base, int LevelBits,
               TPackedSymbol& Out) {
  int Best = 0;
  int BestPenalty = 0;
  for (int Mask = 0; Mask < 8; ++Mask) {
    ApplyMask(Template, Base, Mask, FORMAT_WORDS[LevelBits][Mask], FORMAT_WORDS[LevelBits][Mask],
              Out);
    // A mask that cannot beat the best so far may stop scoring early.
    const int Penalty = MaskPenalty(Out, Mask == 0 ? INT_MAX : BestPenalty);
    if (Mask == 0 || Penalty < BestPenalty) {
      Best = Mask;
      BestPenalty = Penalty;
    }
  }
  // Out holds the last mask tried; the best one is made again unless it was that one.
  if (Best != 7) {
    ApplyMask(Template, Base, Best, FORMAT_WORDS[LevelBits][Best], FORMAT_WORDS[LevelBits][Best],
              Out);
  }
  return Best;
}

}  // namespace qrcode

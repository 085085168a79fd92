// SPDX-License-Identifier: MIT
#pragma once

// The mask stage of every kind: QR scores its eight masks by the penalty rules (MaskPenalty.h),
// Micro QR takes the best of its four by the dark modules along two edges, rMQR has one mask.

#include "qrcode/Symbol.h"
#include "qrcode/SymbolShape.h"

namespace qrcode {

// Micro QR's rule (ISO/IEC 18004 7.8.3.2): SUM1 the dark modules of the right edge, SUM2 of the
// bottom edge, both without the timing module at the corner; the score is 16 x the smaller plus
// the larger, and the highest score wins.
int MicroMaskScore(const TPackedSymbol& Symbol);

// Applies to Base (the unmasked symbol of Template) the mask Given (the kind's number), or with
// MASK_AUTO the one the kind's rule picks, and writes the format information of Shape's symbol:
// Out is the finished symbol. Returns the mask's number (0 for rMQR's one mask).
int MaskAndFormat(const TSymbolTemplate& Template, const TPackedSymbol& Base,
                  const TSymbolShape& Shape, int Given, TPackedSymbol& Out);

}  // namespace qrcode

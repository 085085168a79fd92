// SPDX-License-Identifier: MIT
#include "qrcode/MaskChoice.h"

#include <algorithm>
#include <bit>

#include "qrcode/MaskPenalty.h"

namespace qrcode {

int MicroMaskScore(const TPackedSymbol& Symbol) {
  const int Last = Symbol.FSide - 1;
  // Bit 0 of the last row and column is the corner module of a timing pattern.
  const int Right = std::popcount(Symbol.ColumnWord(Last, 0) & ~std::uint64_t{1});
  const int Bottom = std::popcount(Symbol.RowWord(Last, 0) & ~std::uint64_t{1});
  return 16 * std::min(Right, Bottom) + std::max(Right, Bottom);
}

int MaskAndFormat(const TSymbolTemplate& Template, const TPackedSymbol& Base,
                  const TSymbolShape& Shape, int Given, TPackedSymbol& Out) {
  switch (Shape.Kind) {
    case TSymbolKind::skQR: {
      if (Given == MASK_AUTO) {
        return ChooseMask(Template, Base, Shape.FormatData, Out);
      }
      const int Word = FORMAT_WORDS[Shape.FormatData][Given];
      ApplyMask(Template, Base, Given, Word, Word, Out);
      return Given;
    }
    case TSymbolKind::skMicroQR: {
      int Best = Given;
      if (Given == MASK_AUTO) {
        // The format cells lie on neither edge, so the scores need no format information.
        int BestScore = -1;
        for (int Mask = 0; Mask < 4; ++Mask) {
          ApplyMask(Template, Base, Mask, 0, 0, Out);
          const int Score = MicroMaskScore(Out);
          if (Score > BestScore) {
            Best = Mask;
            BestScore = Score;
          }
        }
      }
      ApplyMask(Template, Base, Best, MicroFormatWord(Shape.FormatData, Best), 0, Out);
      return Best;
    }
    default:
      ApplyMask(Template, Base, 0, RMQRFormatWord(Shape.FormatData, false),
                RMQRFormatWord(Shape.FormatData, true), Out);
      return 0;
  }
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include "qrcode/Symbol.h"

#include <bit>
#include <memory>
#include <mutex>

namespace qrcode {

namespace {

// The two bits of a module in the layout of TPackedSymbol.
TCellSlot SlotOf(int X, int Y, int Side) {
  if (Side <= MAX_DUAL_SIDE) {
    return {static_cast<std::uint16_t>(Y), static_cast<std::uint16_t>(X),
            static_cast<std::uint8_t>(X), static_cast<std::uint8_t>(32 + Y)};
  }
  const int Words = (Side + 63) / 64;
  return {static_cast<std::uint16_t>(Y * Words + (X >> 6)),
          static_cast<std::uint16_t>(Side * Words + X * Words + (Y >> 6)),
          static_cast<std::uint8_t>(X & 63), static_cast<std::uint8_t>(Y & 63)};
}

void SetSlot(const TCellSlot& Slot, TPackedSymbol& S) {
  S.FBits[Slot.FRowWord] |= std::uint64_t{1} << Slot.FRowBit;
  S.FBits[Slot.FColWord] |= std::uint64_t{1} << Slot.FColBit;
}

std::unique_ptr<TSymbolTemplate> BuildTemplate(int Version) {
  // Default-initialised: Reset zeroes the words each grid uses, so the pages of the largest size
  // are never touched for a small symbol. (What std::make_unique_for_overwrite does, which
  // libc++ 14 lacks.)
  std::unique_ptr<TSymbolTemplate> T(new TSymbolTemplate);
  const int N = 17 + 4 * Version;
  T->FVersion = Version;
  T->FFunction.Reset(N);
  for (TPackedSymbol& M : T->FMasks) {
    M.Reset(N);
  }
  // Which modules the function patterns and the format information take.
  std::vector<std::uint8_t> Taken(static_cast<std::size_t>(N) * N, 0);
  DrawFunctionPatterns(Version, [&](int X, int Y, bool Dark) {
    Taken[static_cast<std::size_t>(Y) * N + X] = 1;
    if (Dark) {
      T->FFunction.Set(X, Y);
    }
  });
  for (int I = 0; I < 15; ++I) {
    const auto [X1, Y1] = FormatCell(I, N, false);
    const auto [X2, Y2] = FormatCell(I, N, true);
    T->FFormatSlots[2 * I] = SlotOf(X1, Y1, N);
    T->FFormatSlots[2 * I + 1] = SlotOf(X2, Y2, N);
    Taken[static_cast<std::size_t>(Y1) * N + X1] = 1;
    Taken[static_cast<std::size_t>(Y2) * N + X2] = 1;
  }

  // The two-column zig-zag over the modules left: right to left in column pairs, the first pair
  // upward, the right module of a pair first, skipping the vertical timing column (ISO/IEC 18004
  // 7.7.3).
  bool Upward = true;
  for (int Right = N - 1; Right >= 1; Right -= 2) {
    if (Right == 6) {
      Right = 5;
    }
    for (int Step = 0; Step < N; ++Step) {
      const int Y = Upward ? N - 1 - Step : Step;
      for (int X = Right; X >= Right - 1; --X) {
        if (Taken[static_cast<std::size_t>(Y) * N + X] != 0) {
          continue;
        }
        T->FOrder.push_back(SlotOf(X, Y, N));
        for (int M = 0; M < 8; ++M) {
          if (MaskInverts(M, X, Y)) {
            T->FMasks[M].Set(X, Y);
          }
        }
      }
    }
    Upward = !Upward;
  }
  return T;
}

}  // namespace

const TSymbolTemplate& TemplateFor(int Version) {
  static std::array<std::once_flag, 40> Once;
  static std::array<std::unique_ptr<TSymbolTemplate>, 40> Templates;
  std::call_once(Once[Version - 1], [Version] { Templates[Version - 1] = BuildTemplate(Version); });
  return *Templates[Version - 1];
}

void PlaceCodewords(const TSymbolTemplate& Template, const std::vector<std::uint8_t>& Final,
                    TPackedSymbol& Base) {
  const TPackedSymbol& F = Template.FFunction;
  Base.FSide = F.FSide;
  Base.FWords = F.FWords;
  Base.FDual = F.FDual;
  std::copy_n(F.FBits.begin(), F.Count(), Base.FBits.begin());
  const TCellSlot* Slot = Template.FOrder.data();
  for (const std::uint8_t Codeword : Final) {
    // Only the dark bits are placed; the codeword's most significant bit goes to the first of
    // its eight cells.
    for (unsigned Bits = Codeword; Bits != 0; Bits &= Bits - 1) {
      SetSlot(Slot[7 - std::countr_zero(Bits)], Base);
    }
    Slot += 8;
  }
}

void ApplyMask(const TSymbolTemplate& Template, const TPackedSymbol& Base, int MaskPattern,
               int LevelBits, TPackedSymbol& Out) {
  const TPackedSymbol& M = Template.FMasks[MaskPattern];
  Out.FSide = Base.FSide;
  Out.FWords = Base.FWords;
  Out.FDual = Base.FDual;
  const int Count = Base.Count();
  for (int I = 0; I < Count; ++I) {
    Out.FBits[I] = Base.FBits[I] ^ M.FBits[I];
  }
  // The format cells are light in the template: set the dark bits of the word, both copies.
  const int Word = FormatWord(LevelBits, MaskPattern);
  for (unsigned Bits = static_cast<unsigned>(Word); Bits != 0; Bits &= Bits - 1) {
    const int I = std::countr_zero(Bits);
    SetSlot(Template.FFormatSlots[2 * I], Out);
    SetSlot(Template.FFormatSlots[2 * I + 1], Out);
  }
}

}  // namespace qrcode

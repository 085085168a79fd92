// SPDX-License-Identifier: MIT
#include "qrcode/Symbol.h"

#include <array>
#include <bit>
#include <memory>
#include <mutex>

#include "qrcode/RMQRTable.h"
#include "qrcode/SymbolShape.h"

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

// Function patterns of Micro QR (ISO/IEC 18004 6.3): one finder with its separator in the top-left
// corner, and the timing patterns along row 0 and column 0.
template <class TSetCell>
void DrawMicroFunctionPatterns(int Side, TSetCell&& SetCell) {
  for (int I = 8; I < Side; ++I) {
    SetCell(I, 0, I % 2 == 0);
    SetCell(0, I, I % 2 == 0);
  }
  for (int Y = 0; Y <= 7; ++Y) {
    for (int X = 0; X <= 7; ++X) {
      const int Ring = std::max(X > 3 ? X - 3 : 3 - X, Y > 3 ? Y - 3 : 3 - Y);
      SetCell(X, Y, Ring != 2 && Ring != 4);
    }
  }
}

// Function patterns of rMQR (ISO/IEC 23941 6.3): timing patterns along all four edges, the finder
// with its separator in the top-left corner, the sub-finder in the bottom-right corner, the
// corner finders in the other two corners, and the alignment patterns at the top and bottom
// edges with the vertical timing pattern between each pair.
template <class TSetCell>
void DrawRMQRFunctionPatterns(int Width, int Height, TSetCell&& SetCell) {
  for (int X = 0; X < Width; ++X) {
    SetCell(X, 0, X % 2 == 0);
    SetCell(X, Height - 1, X % 2 == 0);
  }
  for (int Y = 1; Y < Height - 1; ++Y) {
    SetCell(0, Y, Y % 2 == 0);
    SetCell(Width - 1, Y, Y % 2 == 0);
  }
  for (const int CX : rmqrtable::AlignmentColumns(Width)) {
    if (CX < 0) {
      continue;
    }
    for (int Y = 3; Y < Height - 3; ++Y) {
      SetCell(CX, Y, Y % 2 == 0);
    }
    // 3 x 3: a dark ring round a light centre.
    for (const int CY : {1, Height - 2}) {
      for (int DY = -1; DY <= 1; ++DY) {
        for (int DX = -1; DX <= 1; ++DX) {
          SetCell(CX + DX, CY + DY, DX != 0 || DY != 0);
        }
      }
    }
  }
  // Corner finders: three modules along the edge row and one along the edge column, with a light
  // module in the corner they enclose.
  SetCell(Width - 3, 0, true);
  SetCell(Width - 2, 0, true);
  SetCell(Width - 1, 0, true);
  SetCell(Width - 1, 1, true);
  SetCell(Width - 2, 1, false);
  if (Height > 7) {
    SetCell(0, Height - 1, true);
    SetCell(1, Height - 1, true);
    SetCell(2, Height - 1, true);
    SetCell(0, Height - 2, true);
    SetCell(1, Height - 2, false);
  }
  // Sub-finder: 5 x 5, dark ring, light ring, dark centre.
  for (int DY = -2; DY <= 2; ++DY) {
    for (int DX = -2; DX <= 2; ++DX) {
      SetCell(Width - 3 + DX, Height - 3 + DY, std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY) != 1);
    }
  }
  // Finder with its separator: a light column on its right and, below it, a light row.
  for (int Y = 0; Y <= std::min(7, Height - 1); ++Y) {
    for (int X = 0; X <= 7; ++X) {
      const int Ring = std::max(X > 3 ? X - 3 : 3 - X, Y > 3 ? Y - 3 : 3 - Y);
      SetCell(X, Y, Ring != 2 && Ring != 4);
    }
  }
}

std::unique_ptr<TSymbolTemplate> BuildTemplate(TSymbolKind Kind, int Version) {
  // Default-initialised: Reset zeroes the words each grid uses, so the pages of the largest size
  // are never touched for a small symbol. (What std::make_unique_for_overwrite does, which
  // libc++ 14 lacks.)
  std::unique_ptr<TSymbolTemplate> T(new TSymbolTemplate);
  TSymbolShape Shape;
  MakeShape(Kind, Version, Kind == TSymbolKind::skQR ? LEVEL_L : LEVEL_M, Shape);
  if (Kind == TSymbolKind::skMicroQR) {
    MakeShape(Kind, Version, Version == 1 ? LEVEL_NONE : LEVEL_L, Shape);
  }
  const int W = Shape.Width;
  const int H = Shape.Height;
  const int N = W;  // side of the square the modules are packed in
  T->FKind = Kind;
  T->FVersion = Version;
  T->FWidth = W;
  T->FHeight = H;
  T->FNumMasks = Kind == TSymbolKind::skQR ? 8 : Kind == TSymbolKind::skMicroQR ? 4 : 1;
  T->FFunction.Reset(N);
  for (int M = 0; M < T->FNumMasks; ++M) {
    T->FMasks[M].Reset(N);
  }
  // Which modules the function patterns and the format information take.
  std::vector<std::uint8_t> Taken(static_cast<std::size_t>(W) * H, 0);
  auto Draw = [&](int X, int Y, bool Dark) {
    Taken[static_cast<std::size_t>(Y) * W + X] = 1;
    // Patterns drawn later take precedence over the ones they overlap.
    const TCellSlot Slot = SlotOf(X, Y, N);
    const std::uint64_t RowBit = std::uint64_t{1} << Slot.FRowBit;
    const std::uint64_t ColBit = std::uint64_t{1} << Slot.FColBit;
    if (Dark) {
      T->FFunction.FBits[Slot.FRowWord] |= RowBit;
      T->FFunction.FBits[Slot.FColWord] |= ColBit;
    } else {
      T->FFunction.FBits[Slot.FRowWord] &= ~RowBit;
      T->FFunction.FBits[Slot.FColWord] &= ~ColBit;
    }
  };
  auto Format = [&](std::array<TCellSlot, 18>& Slots, int I, int X, int Y) {
    Slots[I] = SlotOf(X, Y, N);
    Taken[static_cast<std::size_t>(Y) * W + X] = 1;
  };
  switch (Kind) {
    case TSymbolKind::skQR:
      DrawFunctionPatterns(Version, Draw);
      T->FFormatBitsA = T->FFormatBitsB = 15;
      for (int I = 0; I < 15; ++I) {
        const auto [X1, Y1] = FormatCell(I, N, false);
        const auto [X2, Y2] = FormatCell(I, N, true);
        Format(T->FFormatA, I, X1, Y1);
        Format(T->FFormatB, I, X2, Y2);
      }
      break;
    case TSymbolKind::skMicroQR:
      DrawMicroFunctionPatterns(N, Draw);
      // Bits 0..7 down column 8 from row 1, bits 8..14 along row 8 from column 7 leftwards
      // (ISO/IEC 18004 7.9.1).
      T->FFormatBitsA = 15;
      for (int I = 0; I < 15; ++I) {
        if (I < 8) {
          Format(T->FFormatA, I, 8, 1 + I);
        } else {
          Format(T->FFormatA, I, 15 - I, 8);
        }
      }
      break;
    default:
      DrawRMQRFunctionPatterns(W, H, Draw);
      // Beside the finder: bit i at column 8 + i / 5, row 1 + i % 5, the last three down column
      // 11; beside the sub-finder: columns W-8..W-6 from row H-6, the last three along row H-6
      // from column W-5 (ISO/IEC 23941 7.9.2).
      T->FFormatBitsA = T->FFormatBitsB = 18;
      for (int I = 0; I < 18; ++I) {
        if (I < 15) {
          Format(T->FFormatA, I, 8 + I / 5, 1 + I % 5);
          Format(T->FFormatB, I, W - 8 + I / 5, H - 6 + I % 5);
        } else {
          Format(T->FFormatA, I, 11, 1 + (I - 15));
          Format(T->FFormatB, I, W - 5 + (I - 15), H - 6);
        }
      }
      break;
  }

  // Each mask repeats every 12 modules across and down: its condition takes X and Y modulo 2, 3
  // or 6, or Y / 2 modulo 2 (ISO/IEC 18004 7.8.2). So which masks invert a module is read from
  // one tile of 12 x 12, bit M for mask M.
  std::array<std::array<std::uint8_t, 12>, 12> Inverts{};
  for (int Y = 0; Y < 12; ++Y) {
    for (int X = 0; X < 12; ++X) {
      for (int M = 0; M < T->FNumMasks; ++M) {
        if (MaskInverts(QRMaskOf(Kind, M), X, Y)) {
          Inverts[Y][X] = static_cast<std::uint8_t>(Inverts[Y][X] | (1u << M));
        }
      }
    }
  }

  // The two-column zig-zag over the modules left: right to left in column pairs, the first pair
  // upward, the right module of a pair first, skipping QR's vertical timing column
  // (ISO/IEC 18004 7.7.3).
  bool Upward = true;
  for (int Right = Kind == TSymbolKind::skRMQR ? W - 2 : W - 1; Right >= 1; Right -= 2) {
    if (Kind == TSymbolKind::skQR && Right == 6) {
      Right = 5;
    }
    for (int Step = 0; Step < H; ++Step) {
      const int Y = Upward ? H - 1 - Step : Step;
      for (int X = Right; X >= Right - 1; --X) {
        if (Taken[static_cast<std::size_t>(Y) * W + X] != 0) {
          continue;
        }
        T->FOrder.push_back(SlotOf(X, Y, N));
        for (unsigned Masks = Inverts[Y % 12][X % 12]; Masks != 0; Masks &= Masks - 1) {
          T->FMasks[std::countr_zero(Masks)].Set(X, Y);
        }
      }
    }
    Upward = !Upward;
  }
  return T;
}

}  // namespace

const TSymbolTemplate& TemplateFor(TSymbolKind Kind, int Version) {
  static std::array<std::once_flag, 40 + 4 + 32> Once;
  static std::array<std::unique_ptr<TSymbolTemplate>, 40 + 4 + 32> Templates;
  const int Index = (Kind == TSymbolKind::skQR        ? 0
                     : Kind == TSymbolKind::skMicroQR ? 40
                                                      : 44) +
                    Version - 1;
  std::call_once(Once[Index],
                 [Kind, Version, Index] { Templates[Index] = BuildTemplate(Kind, Version); });
  return *Templates[Index];
}

void PlaceCodewords(const TSymbolTemplate& Template, const std::vector<std::uint8_t>& Final,
                    int HalfCodeword, TPackedSymbol& Base) {
  const TPackedSymbol& F = Template.FFunction;
  Base.FSide = F.FSide;
  Base.FWords = F.FWords;
  Base.FDual = F.FDual;
  std::copy_n(F.FBits.begin(), F.Count(), Base.FBits.begin());
  const TCellSlot* Slot = Template.FOrder.data();
  const int Count = static_cast<int>(Final.size());
  // Only the dark bits are placed; a codeword's most significant bit goes to the first of its
  // eight cells. The half codeword's upper 4 bits take 4 cells.
  auto Place = [&](int From, int To) {
    for (int I = From; I < To; ++I) {
      for (unsigned Bits = Final[I]; Bits != 0; Bits &= Bits - 1) {
        SetSlot(Slot[7 - std::countr_zero(Bits)], Base);
      }
      Slot += 8;
    }
  };
  if (HalfCodeword < 0) {
    Place(0, Count);
    return;
  }
  Place(0, HalfCodeword);
  for (unsigned Bits = Final[HalfCodeword] >> 4; Bits != 0; Bits &= Bits - 1) {
    SetSlot(Slot[3 - std::countr_zero(Bits)], Base);
  }
  Slot += 4;
  Place(HalfCodeword + 1, Count);
}

void ApplyMask(const TSymbolTemplate& Template, const TPackedSymbol& Base, int MaskPattern,
               int WordA, int WordB, TPackedSymbol& Out) {
  const TPackedSymbol& M = Template.FMasks[MaskPattern];
  Out.FSide = Base.FSide;
  Out.FWords = Base.FWords;
  Out.FDual = Base.FDual;
  const int Count = Base.Count();
  for (int I = 0; I < Count; ++I) {
    Out.FBits[I] = Base.FBits[I] ^ M.FBits[I];
  }
  // The format cells are light in the template: set the dark bits of each word.
  for (unsigned Bits = static_cast<unsigned>(WordA); Bits != 0; Bits &= Bits - 1) {
    SetSlot(Template.FFormatA[std::countr_zero(Bits)], Out);
  }
  for (unsigned Bits = static_cast<unsigned>(WordB); Bits != 0; Bits &= Bits - 1) {
    SetSlot(Template.FFormatB[std::countr_zero(Bits)], Out);
  }
}

}  // namespace qrcode

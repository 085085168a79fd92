// SPDX-License-Identifier: MIT
#pragma once

// The symbol stage: function patterns, format and version information, the placement of the
// codewords and the data masks (ISO/IEC 18004 6.3, 7.7 to 7.10). What every symbol of a version
// shares is worked out once per version as a template; a symbol is then the template's function
// patterns, its codeword bits in placement order, and a mask with its format information.
//
// Modules are held packed, one bit each, twice: by rows and by columns, so that the penalty rules
// can compare whole lines a word at a time in either direction.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/VersionTable.h"

namespace qrcode {

// Widest symbol (version 40): 177 modules, three 64-bit words per line.
inline constexpr int MAX_SIDE = 177;
inline constexpr int MAX_WORDS = 3;
// Symbols up to this side (versions 1 to 3) keep a row and a column in one word.
inline constexpr int MAX_DUAL_SIDE = 32;

// A square of modules packed one bit each, by rows and by columns.
//
// Up to MAX_DUAL_SIDE modules a side, word i of FBits holds row i in bits 0..31 (module (x, i) at
// bit x) and column i in bits 32..63 (module (i, y) at bit 32 + y): one pass over the words then
// scores both directions. Larger symbols keep FWords words per line: row y at
// FBits[y * FWords + x / 64], bit x % 64, then the columns after all rows, column x at
// FBits[FSide * FWords + x * FWords + y / 64], bit y % 64. Bits past the side are always 0.
//
// The storage is left uninitialised on construction, as the encoder fills only the words a
// symbol uses; Reset gives an all-light symbol of a side.
struct TPackedSymbol {
  int FSide = 0;
  int FWords = 0;
  bool FDual = false;
  std::array<std::uint64_t, 2 * MAX_SIDE * MAX_WORDS> FBits;

  // Words of FBits in use.
  int Count() const { return FDual ? FSide : 2 * FSide * FWords; }

  void Reset(int NewSide) {
    FSide = NewSide;
    FWords = (NewSide + 63) / 64;
    FDual = NewSide <= MAX_DUAL_SIDE;
    std::fill_n(FBits.begin(), Count(), 0);
  }
  // Makes module (X, Y) dark.
  void Set(int X, int Y) {
    if (FDual) {
      FBits[Y] |= std::uint64_t{1} << X;
      FBits[X] |= std::uint64_t{1} << (32 + Y);
    } else {
      FBits[Y * FWords + (X >> 6)] |= std::uint64_t{1} << (X & 63);
      FBits[FSide * FWords + X * FWords + (Y >> 6)] |= std::uint64_t{1} << (Y & 63);
    }
  }
  // Word W (0..FWords-1) of row Y: module (64W + b, Y) at bit b.
  std::uint64_t RowWord(int Y, int W) const {
    return FDual ? FBits[Y] & 0xFFFFFFFFu : FBits[Y * FWords + W];
  }
  // Word W of column X: module (X, 64W + b) at bit b.
  std::uint64_t ColumnWord(int X, int W) const {
    return FDual ? FBits[X] >> 32 : FBits[FSide * FWords + X * FWords + W];
  }
};

// Where one module lives in both packings: two bits of FBits.
struct TCellSlot {
  std::uint16_t FRowWord;
  std::uint16_t FColWord;
  std::uint8_t FRowBit;
  std::uint8_t FColBit;
};

struct TSymbolTemplate {
  TSymbolKind FKind = TSymbolKind::skQR;
  int FVersion = 0;
  int FWidth = 0;
  int FHeight = 0;
  // The function patterns: finders, separators, timing and alignment patterns, and for QR the
  // dark module and the version information; the format cells are left light. Held in a square
  // of side FWidth (the wider side), rows past FHeight light.
  TPackedSymbol FFunction;
  // Every data cell in placement order (ISO/IEC 18004 7.7.3, ISO/IEC 23941 7.7.3): codeword bits
  // first, then the remainder cells.
  std::vector<TCellSlot> FOrder;
  // The kind's data masks by their own numbers (QR 0..7, Micro QR 0..3, rMQR the one mask at 0):
  // the inverted cells among the data cells only.
  int FNumMasks = 0;
  std::array<TPackedSymbol, 8> FMasks;
  // The format cells of the two copies, bit 0 (least significant) first: QR 15 and 15 bits of one
  // word, Micro QR 15 and none, rMQR 18 and 18 bits of two words.
  int FFormatBitsA = 0;
  int FFormatBitsB = 0;
  std::array<TCellSlot, 18> FFormatA{};
  std::array<TCellSlot, 18> FFormatB{};
};

// x^10 + x^8 + x^5 + x^4 + x^2 + x + 1: generator of the format information's BCH (15,5) code
// (ISO/IEC 18004 Annex C), and the pattern XORed over the 15 bits so that no word is all 0.
inline constexpr int FORMAT_POLY = 0x537;
inline constexpr int FORMAT_MASK = 0x5412;
// x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1: generator of the version information's BCH
// (18,6) code (ISO/IEC 18004 Annex D).
inline constexpr int VERSION_POLY = 0x1F25;

// The remainder of Value * x^(deg Poly) divided by Poly over GF(2).
constexpr int BchRemainder(int Value, int Poly) {
  int Degree = 0;
  while ((Poly >> (Degree + 1)) != 0) {
    ++Degree;
  }
  int Remainder = Value << Degree;
  for (int Bit = 31 - Degree; Bit >= 0; --Bit) {
    if ((Remainder >> (Bit + Degree)) & 1) {
      Remainder ^= Poly << Bit;
    }
  }
  return Remainder;
}

// The 15-bit format word for a level's indicator bits (L 01, M 00, Q 11, H 10) and a mask 0..7.
constexpr int FormatWord(int LevelBits, int MaskPattern) {
  const int Data = (LevelBits << 3) | MaskPattern;
  return ((Data << 10) | BchRemainder(Data, FORMAT_POLY)) ^ FORMAT_MASK;
}

// Every format word, by level indicator bits and mask, worked out at compile time.
inline constexpr std::array<std::array<int, 8>, 4> FORMAT_WORDS = [] {
  std::array<std::array<int, 8>, 4> Words{};
  for (int Level = 0; Level < 4; ++Level) {
    for (int Mask = 0; Mask < 8; ++Mask) {
      Words[Level][Mask] = FormatWord(Level, Mask);
    }
  }
  return Words;
}();

// The 18-bit version word of versions 7..40.
constexpr int VersionWord(int Version) {
  return (Version << 12) | BchRemainder(Version, VERSION_POLY);
}

// (X, Y) of format bit I (0 least significant .. 14): the copy around the top-left finder, or the
// second copy, bits 0..7 along row 8 from the right edge and bits 8..14 down column 8 from row
// Side - 7 (ISO/IEC 18004 7.9.1).
constexpr std::pair<int, int> FormatCell(int I, int Side, bool SecondCopy) {
  if (SecondCopy) {
    return I < 8 ? std::pair{Side - 1 - I, 8} : std::pair{8, Side - 15 + I};
  }
  if (I < 6) {
    return {8, I};
  }
  if (I < 9) {
    return I == 8 ? std::pair{7, 8} : std::pair{8, I + 1};
  }
  return {14 - I, 8};
}

// Whether data mask MaskPattern (0..7) inverts the module at column X, row Y (ISO/IEC 18004
// Table 10, with i the row and j the column).
constexpr bool MaskInverts(int MaskPattern, int X, int Y) {
  switch (MaskPattern) {
    case 0:
      return (X + Y) % 2 == 0;
    case 1:
      return Y % 2 == 0;
    case 2:
      return X % 3 == 0;
    case 3:
      return (X + Y) % 3 == 0;
    case 4:
      return (Y / 2 + X / 3) % 2 == 0;
    case 5:
      return (X * Y) % 2 + (X * Y) % 3 == 0;
    case 6:
      return ((X * Y) % 2 + (X * Y) % 3) % 2 == 0;
    default:
      return ((X + Y) % 2 + (X * Y) % 3) % 2 == 0;
  }
}

// Draws the function patterns of Version (1..40) except the format information, calling
// SetCell(X, Y, Dark) for each of their modules: the three finders with their separators, the
// timing patterns, the alignment patterns, the dark module and, from version 7, both copies of
// the version information (ISO/IEC 18004 6.3, 7.9.1, 7.10). A module where two patterns meet
// (a timing module under an alignment pattern) is set more than once, always to the same colour.
template <class TSetCell>
void DrawFunctionPatterns(int Version, TSetCell&& SetCell) {
  const int N = 17 + 4 * Version;
  // Finder: dark 7 x 7 ring, light ring, dark 3 x 3 core; the separator is the light ring
  // around it, clipped by the edge of the symbol.
  for (const auto& [Left, Top] : {std::pair{0, 0}, std::pair{N - 7, 0}, std::pair{0, N - 7}}) {
    for (int DY = -1; DY <= 7; ++DY) {
      for (int DX = -1; DX <= 7; ++DX) {
        const int X = Left + DX;
        const int Y = Top + DY;
        if (X < 0 || Y < 0 || X >= N || Y >= N) {
          continue;
        }
        const int Ring = std::max(DX > 3 ? DX - 3 : 3 - DX, DY > 3 ? DY - 3 : 3 - DY);
        SetCell(X, Y, Ring != 2 && Ring != 4);
      }
    }
  }
  // Timing: row 6 and column 6 between the separators, dark on even coordinates.
  for (int I = 8; I < N - 8; ++I) {
    SetCell(I, 6, I % 2 == 0);
    SetCell(6, I, I % 2 == 0);
  }
  // Alignment: 5 x 5, dark ring, light ring, dark centre, at every pair of centre coordinates
  // except the three that fall on a finder.
  const auto& Centres = table::AlignmentCentres[Version - 1];
  const int Last = Version < 2 ? -1 : *std::max_element(Centres.begin(), Centres.end());
  for (const int CY : Centres) {
    for (const int CX : Centres) {
      if (CX < 0 || CY < 0 || (CX == 6 && CY == 6) || (CX == 6 && CY == Last) ||
          (CX == Last && CY == 6)) {
        continue;
      }
      for (int DY = -2; DY <= 2; ++DY) {
        for (int DX = -2; DX <= 2; ++DX) {
          SetCell(CX + DX, CY + DY, std::max(DX < 0 ? -DX : DX, DY < 0 ? -DY : DY) != 1);
        }
      }
    }
  }
  // The dark module beside the bottom-left finder.
  SetCell(8, N - 8, true);
  // Version information: bit k (least significant first) at column k / 3, row N - 11 + k % 3
  // above the bottom-left finder, and transposed left of the top-right finder.
  if (Version >= 7) {
    const int Word = VersionWord(Version);
    for (int K = 0; K < 18; ++K) {
      const bool Dark = ((Word >> K) & 1) != 0;
      SetCell(K / 3, N - 11 + K % 3, Dark);
      SetCell(N - 11 + K % 3, K / 3, Dark);
    }
  }
}

// Micro QR format information: the symbol number (0..7) and the mask (0..3) under the same
// BCH (15,5) code, XORed with 100 0100 0100 0101 (ISO/IEC 18004 7.9.1).
inline constexpr int MICRO_FORMAT_MASK = 0x4445;
constexpr int MicroFormatWord(int SymbolNumber, int MaskPattern) {
  const int Data = (SymbolNumber << 2) | MaskPattern;
  return ((Data << 10) | BchRemainder(Data, FORMAT_POLY)) ^ MICRO_FORMAT_MASK;
}

// rMQR format information: the level bit and the version indicator (6 bits) under the BCH (18,6)
// code of QR's version information, XORed with one pattern beside the finder and another beside
// the sub-finder (ISO/IEC 23941 7.9.1).
inline constexpr int RMQR_FORMAT_MASK_FINDER = 0x1FAB2;
inline constexpr int RMQR_FORMAT_MASK_SUB_FINDER = 0x20A7B;
constexpr int RMQRFormatWord(int Data, bool SubFinder) {
  return ((Data << 12) | BchRemainder(Data, VERSION_POLY)) ^
         (SubFinder ? RMQR_FORMAT_MASK_SUB_FINDER : RMQR_FORMAT_MASK_FINDER);
}

// QR's data mask that a kind's mask number stands for: Micro QR's four are QR's 1, 4, 6 and 7
// (ISO/IEC 18004 Table 10), rMQR's one is QR's 4 (ISO/IEC 23941 7.8.2).
constexpr int QRMaskOf(TSymbolKind Kind, int MaskPattern) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return MaskPattern;
    case TSymbolKind::skMicroQR:
      return MaskPattern == 0 ? 1 : MaskPattern == 1 ? 4 : MaskPattern + 4;
    default:
      return 4;
  }
}

// The template of a version (1..VersionCount) of a kind, built on first use and kept for the
// life of the process.
const TSymbolTemplate& TemplateFor(TSymbolKind Kind, int Version);

// The unmasked symbol: the function patterns, then each codeword of Final (all the codewords of
// the template's version, in order) in placement order, most significant bit first; codeword
// HalfCodeword (-1 for none) gives only its upper 4 bits (M1, M3). Remainder cells stay light
// until masked.
void PlaceCodewords(const TSymbolTemplate& Template, const std::vector<std::uint8_t>& Final,
                    int HalfCodeword, TPackedSymbol& Base);

// Base with the kind's mask MaskPattern applied to its data cells, and the format words WordA and
// WordB in the template's two copies.
void ApplyMask(const TSymbolTemplate& Template, const TPackedSymbol& Base, int MaskPattern,
               int WordA, int WordB, TPackedSymbol& Out);

}  // namespace qrcode

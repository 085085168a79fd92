#pragma once

// What every symbol of one version shares, worked out once per version for the encoder's hot
// path: the function patterns, the cells that carry codeword bits in placement order, and the
// eight data masks restricted to those cells. Each is held twice, packed by rows and packed by
// columns, so that the penalty rules can compare whole lines of modules a word at a time.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace qrcode::fast {

// Widest symbol (version 40): 177 modules, three 64-bit words per line.
inline constexpr int kMaxSide = 177;
inline constexpr int kMaxWords = 3;
// Symbols up to this side (versions 1 to 3) keep a row and a column in one word.
inline constexpr int kMaxDualSide = 32;

// A square of modules packed one bit each, twice: once by rows and once by columns, so that a
// rule can compare whole lines of modules a word at a time in either direction.
//
// Up to kMaxDualSide modules a side, word i of Bits holds row i in bits 0..31 (module (x, i) at
// bit x) and column i in bits 32..63 (module (i, y) at bit 32 + y): one pass over the words then
// scores both directions. Larger symbols keep Words words per line: row y at
// Bits[y * Words + x / 64], bit x % 64, then the columns after all rows, column x at
// Bits[Side * Words + x * Words + y / 64], bit y % 64. Bits past the side are always 0.
//
// The storage is left uninitialised on construction, as the hot path fills only the words a
// symbol uses; Reset gives an all-light symbol of a side.
struct PackedSymbol {
  int Side = 0;
  int Words = 0;
  bool Dual = false;
  std::array<std::uint64_t, 2 * kMaxSide * kMaxWords> Bits;

  // Words of Bits in use.
  int Count() const { return Dual ? Side : 2 * Side * Words; }

  void Reset(int NewSide) {
    Side = NewSide;
    Words = (NewSide + 63) / 64;
    Dual = NewSide <= kMaxDualSide;
    std::fill_n(Bits.begin(), Count(), 0);
  }
  void Set(int X, int Y) {
    if (Dual) {
      Bits[Y] |= std::uint64_t{1} << X;
      Bits[X] |= std::uint64_t{1} << (32 + Y);
    } else {
      Bits[Y * Words + (X >> 6)] |= std::uint64_t{1} << (X & 63);
      Bits[Side * Words + X * Words + (Y >> 6)] |= std::uint64_t{1} << (Y & 63);
    }
  }
  // Word W (0..Words-1) of row Y: module (64W + b, Y) at bit b.
  std::uint64_t RowWord(int Y, int W) const {
    return Dual ? Bits[Y] & 0xFFFFFFFFu : Bits[Y * Words + W];
  }
  // Word W of column X: module (X, 64W + b) at bit b.
  std::uint64_t ColumnWord(int X, int W) const {
    return Dual ? Bits[X] >> 32 : Bits[Side * Words + X * Words + W];
  }
};

// Where one cell lives in both packings: two bits of Bits.
struct CellSlot {
  std::uint16_t RowWord;
  std::uint16_t ColWord;
  std::uint8_t RowBit;
  std::uint8_t ColBit;
};

struct SymbolTemplate {
  int Version = 0;
  int Side = 0;
  int Words = 0;
  // Finder, separator, timing and alignment patterns, the dark module and the version
  // information; the format cells are left light.
  PackedSymbol Function;
  // Every data cell in the order of ISO/IEC 18004 7.7.3: codeword bits first, then the
  // remainder cells.
  std::vector<CellSlot> Order;
  // Mask m's inverted cells among the data cells only.
  std::array<PackedSymbol, 8> Masks;
  // The 15 format-information cells (ISO/IEC 18004 7.9.1), bit 0 (least significant) to bit 14:
  // bit i's first copy, around the top-left finder, at 2i, its second copy at 2i + 1.
  std::array<CellSlot, 30> FormatSlots{};
};

// The template of a version (1..40), built on first use and kept for the life of the process.
const SymbolTemplate& TemplateFor(int Version);

// The 15-bit format word (ISO/IEC 18004 Annex C) for a level's indicator bits (0..3) and a
// mask (0..7).
int FormatWord(int LevelBits, int MaskPattern);

}  // namespace qrcode::fast

// SPDX-License-Identifier: MIT
#pragma once

// What the stages need to know of one symbol: its kind, version and level, read from the kind's
// table (VersionTable.h, MicroQRTable.h, RMQRTable.h). The segment, blocks, symbol and mask
// stages take this description, so that one driver serves QR, Micro QR and rMQR.

#include <array>

#include "qrcode/Encode.h"
#include "qrcode/Mode.h"

namespace qrcode {

struct TSymbolShape {
  TSymbolKind Kind = TSymbolKind::skQR;
  int Version = 0;
  // LEVEL_L..LEVEL_H; LEVEL_NONE for M1 (error detection only).
  int Level = LEVEL_NONE;
  int Width = 0;
  int Height = 0;
  int TotalCodewords = 0;
  int DataCodewords = 0;
  // Data capacity in bits: 8 x DataCodewords, 4 less where the last data codeword has 4 bits.
  int CapacityBits = 0;
  // Reed-Solomon blocks; the last TotalCodewords % NumBlocks of them hold one data codeword more.
  int NumBlocks = 1;
  int ModeIndicatorBits = 4;
  // Character count widths: numeric, alphanumeric, byte, Kanji; 0 where the version lacks the
  // mode.
  std::array<int, 4> CountBits{};
  int TerminatorBits = 4;
  // Bits of an ECI header (mode indicator and one-byte designator); 0 where the kind has none.
  int EciHeaderBits = 0;
  // The data of the format information: QR the level indicator (L 01, M 00, Q 11, H 10), Micro
  // QR the symbol number, rMQR the level bit and the version indicator.
  int FormatData = 0;
  // The last data codeword is 4 bits long (M1, M3).
  bool HalfCodeword = false;
};

// Number of versions of a kind: 40, 4, 32.
int VersionCount(TSymbolKind Kind);
// The description of Version (1..VersionCount) at Level; false when the version lacks the level.
// Level LEVEL_NONE stands for M1's error detection and is taken only by M1.
bool MakeShape(TSymbolKind Kind, int Version, int Level, TSymbolShape& Shape);

// Index of a data mode in TSymbolShape::CountBits; -1 for any other mode.
constexpr int ModeColumn(TMode Mode) {
  switch (Mode) {
    case TMode::qmNumeric:
      return 0;
    case TMode::qmAlphanumeric:
      return 1;
    case TMode::qmByte:
      return 2;
    case TMode::qmKanji:
      return 3;
    default:
      return -1;
  }
}

constexpr int CountBitsOf(const TSymbolShape& Shape, TMode Mode) {
  const int Column = ModeColumn(Mode);
  return Column < 0 ? 0 : Shape.CountBits[Column];
}

// The mode indicator of Mode in a kind: QR ISO/IEC 18004 Table 2 (4 bits), Micro QR the mode's
// position in numeric, alphanumeric, byte, Kanji (Table 2, 0 to 3 bits), rMQR ISO/IEC 23941
// Table 4 (3 bits: numeric 001, alphanumeric 010, byte 011, Kanji 100, ECI 111).
int ModeIndicator(TSymbolKind Kind, TMode Mode);

}  // namespace qrcode

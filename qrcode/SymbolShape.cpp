// SPDX-License-Identifier: MIT
#include "qrcode/SymbolShape.h"

#include "qrcode/MicroQRTable.h"
#include "qrcode/ModeTable.h"
#include "qrcode/RMQRTable.h"
#include "qrcode/VersionTable.h"

namespace qrcode {

namespace {

// Fills S for QR. MakeShape has already bounded Version and reset S, so HalfCodeword, which is not
// set here, stays false.
bool MakeQR(int Version, int Level, TSymbolShape& S) {
  if (Level < LEVEL_L || Level > LEVEL_H) {
    return false;
  }
  // Version 1 gives 21 modules a side, version 40 gives 177.
  S.Width = S.Height = 17 + 4 * Version;
  S.TotalCodewords = table::TotalCodewords(Version);
  S.DataCodewords = table::DataCodewords(Version, Level);
  S.CapacityBits = 8 * S.DataCodewords;
  S.NumBlocks = table::NumBlocks(Version, Level);
  S.ModeIndicatorBits = 4;
  const int Class = VersionClass(Version);
  for (const TMode M : {TMode::qmNumeric, TMode::qmAlphanumeric, TMode::qmByte, TMode::qmKanji}) {
    // Two different indexes meet here: CountBits goes by ModeColumn, the source table by the raw
    // enum value and the version class.
    S.CountBits[ModeColumn(M)] = ModeCharacterCountBits[static_cast<int>(M)][Class];
  }
  S.TerminatorBits = 4;
  S.EciHeaderBits = 12;
  S.FormatData = Level ^ 1;  // L 01, M 00, Q 11, H 10 (ISO/IEC 18004 Table 12)
  return true;
}

bool MakeMicro(int Version, int Level, TSymbolShape& S) {
  const microtable::Row& R = microtable::Rows[Version - 1];
  // M1 has error detection only, which LEVEL_NONE stands for; it sits in the L column.
  const int Column = Version == 1 ? (Level == LEVEL_NONE ? 0 : -1) : Level;
  // The range test must come first, since it keeps LEVEL_H (column 3) from indexing the row. A
  // zero data count marks a level that the version lacks.
  if (Column < 0 || Column > 2 || R.DataCodewords[Column] == 0) {
    return false;
  }
  S.Width = S.Height = R.Side;
  S.TotalCodewords = R.TotalCodewords;
  S.DataCodewords = R.DataCodewords[Column];
  S.HalfCodeword = microtable::HasHalfCodeword(Version);
  // Three data codewords with a half one at the end hold 8 * 3 - 4 = 20 bits.
  S.CapacityBits = 8 * S.DataCodewords - (S.HalfCodeword ? 4 : 0);
  S.NumBlocks = 1;
  S.ModeIndicatorBits = R.ModeIndicatorBits;
  S.CountBits = R.CountBits;
  S.TerminatorBits = R.TerminatorBits;
  S.EciHeaderBits = 0;
  S.FormatData = R.SymbolNumber[Column];
  return true;
}

// Only levels M and H exist in rMQR. FormatData packs both choices into six bits: version 3 at H
// gives 32 | 2 = 34.
bool MakeRMQR(int Version, int Level, TSymbolShape& S) {
  if (Level != LEVEL_M && Level != LEVEL_H) {
    return false;
  }
  const rmqrtable::Row& R = rmqrtable::Rows[Version - 1];
  const rmqrtable::Blocks& B = Level == LEVEL_M ? R.M : R.H;
  S.Width = R.Width;
  S.Height = R.Height;
  S.TotalCodewords = R.TotalCodewords;
  // The table stores error correction per block, so the data share is what remains: 50 codewords
  // with 2 blocks of 10 leave 30.
  S.DataCodewords = R.TotalCodewords - B.Count * B.ECCodewordsPerBlock;
  S.CapacityBits = 8 * S.DataCodewords;
  S.NumBlocks = B.Count;
  S.ModeIndicatorBits = 3;
  S.CountBits = R.CountBits;
  S.TerminatorBits = 3;
  S.EciHeaderBits = 3 + 8;
  // Level bit (M 0, H 1), then the 5-bit version indicator (ISO/IEC 23941 7.9.1).
  S.FormatData = ((Level == LEVEL_H ? 1 : 0) << 5) | (Version - 1);
  return true;
}

}  // namespace

int VersionCount(TSymbolKind Kind) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return 40;
    case TSymbolKind::skMicroQR:
      return microtable::VERSIONS;
    default:
      return rmqrtable::VERSIONS;
  }
}

bool MakeShape(TSymbolKind Kind, int Version, int Level, TSymbolShape& Shape) {
  // The builders index their tables with Version - 1, so this check has to precede them. A bad
  // version leaves Shape untouched; a refused level leaves it reset, with Kind, Version and Level
  // set.
  if (Version < 1 || Version > VersionCount(Kind)) {
    return false;
  }
  Shape = TSymbolShape{};
  Shape.Kind = Kind;
  Shape.Version = Version;
  Shape.Level = Level;
  switch (Kind) {
    case TSymbolKind::skQR:
      return MakeQR(Version, Level, Shape);
    case TSymbolKind::skMicroQR:
      return MakeMicro(Version, Level, Shape);
    default:
      return MakeRMQR(Version, Level, Shape);
  }
}

int ModeIndicator(TSymbolKind Kind, TMode Mode) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return ModeBits[static_cast<int>(Mode)];
    case TSymbolKind::skMicroQR:
      return ModeColumn(Mode);
    default:
      // ECI is singled out because ModeColumn gives -1 for it, which would come out as 0, the
      // terminator's bits.
      return Mode == TMode::qmECI ? 7 : ModeColumn(Mode) + 1;
  }
}

}  // namespace qrcode

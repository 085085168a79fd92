// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "qrcode/reference/BitArray.h"

namespace qrcode {

// An error-correction level, held as its 2-bit indicator of ISO/IEC 18004 (L = 01, M = 00,
// Q = 11, H = 10): the same two bits that the format information carries.
class TErrorCorrectionLevel {
 public:
  // Level L unless told otherwise, the level the window encodes at.
  explicit TErrorCorrectionLevel(int Bits = 1) : FBits(Bits) {}

  int Bits() const { return FBits; }
  void Assign(const TErrorCorrectionLevel& Source) { FBits = Source.FBits; }
  // Position in the order L, M, Q, H: the index of the level's layout in a version's ECBlocks.
  int Ordinal() const { return FBits ^ 1; }

 private:
  int FBits;
};

// A group of Count blocks with DataCodewords data codewords each.
class TECB {
 public:
  TECB(int Count, int DataCodewords) : Count(Count), DataCodewords(DataCodewords) {}
  int GetCount() const { return Count; }
  int GetDataCodewords() const { return DataCodewords; }

 private:
  int Count;
  int DataCodewords;
};

using TECBArray = std::vector<TECB>;

// The block layout of one version at one level: one or two groups, the second one's blocks
// carrying one more data codeword, and the same number of error-correction codewords per block.
class TECBlocks {
 public:
  TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1);
  TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2);

  const TECBArray& GetECBlocks() const { return ECBlocks; }
  int GetECCodewordsPerBlock() const { return ECCodewordsPerBlock; }
  int GetNumBlocks() const;
  int GetTotalECCodewords() const { return GetNumBlocks() * ECCodewordsPerBlock; }

 private:
  int ECCodewordsPerBlock;
  TECBArray ECBlocks;
};

// One symbol version, 1 to 40, with its alignment centres and its layouts for L, M, Q and H.
// Records are immutable values; the class-level operations hand out new ones that the caller owns.
class TVersion {
 public:
  TVersion(int VersionNumber, std::vector<int> AlignmentPatternCenters, TECBlocks ECBlocks1,
           TECBlocks ECBlocks2, TECBlocks ECBlocks3, TECBlocks ECBlocks4);

  // 17 + 4 * VersionNumber modules a side.
  int GetDimensionForVersion() const { return 17 + 4 * VersionNumber; }
  // The layout for a level; valid while this record lives.
  const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& ECLevel) const {
    return ECBlocks[ECLevel.Ordinal()];
  }
  int GetTotalCodewords() const { return TotalCodewords; }

  // A new record for 1..40; nullptr for any other number.
  static std::unique_ptr<TVersion> GetVersionForNumber(int VersionNum);
  // The smallest version whose data codewords at ecLevel hold NumInputBits (rounded up to whole
  // bytes); nullptr when even version 40 cannot.
  static std::unique_ptr<TVersion> ChooseVersion(int NumInputBits,
                                                 const TErrorCorrectionLevel& ecLevel);

  const int VersionNumber;
  // Ascending row/column coordinates of the alignment-pattern centres; empty for version 1.
  const TIntegerArray AlignmentPatternCenters;
  // Layouts in the order L, M, Q, H.
  const std::array<TECBlocks, 4> ECBlocks;
  // Data plus error-correction codewords of the whole symbol.
  const int TotalCodewords;
  // Error-correction codewords per block at level L.
  const int ECCodewords;
};

}  // namespace qrcode

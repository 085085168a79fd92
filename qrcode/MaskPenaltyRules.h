// SPDX-License-Identifier: MIT
#pragma once

// The four mask penalty rules on packed symbols, for MaskPenalty.cpp and
// MaskPenaltyPopcnt.cpp only. Each of the two compiles the same rules, one for every
// processor and one with the x86 population-count instruction, so everything here has internal
// linkage: a copy built for one instruction set can never be linked into the other.

#include "qrcode/Symbol.h"

#include <bit>
#include <cstdint>

namespace qrcode {

namespace {

// The rules walk a sequence of Side lines, each Words words wide, and treat the bits of a word
// as independent lanes. Walking the rows scores along the columns (one lane per column); walking
// the columns scores along the rows. Words is a template parameter so that each symbol width
// gets loops with constant strides.

// Rule 1 (runs) and rule 3 (finder-like patterns) for every lane of one word column of lines.
//
// Rule 1: each run of n >= 5 equal modules adds 3 + (n - 5). A run of n holds n - 4 windows of
// five equal modules, so the sum is the number of such windows plus 2 for each run that has one.
//
// Rule 3: 1011101 with four light modules inside the symbol right after it or right before it,
// 40 points once per position and direction.
template <int Words>
int LinePenalty(const std::uint64_t* Lines, int Side, int W, std::uint64_t LaneMask) {
  const std::uint64_t* L = Lines + W;
  int Windows = 0;
  int Runs = 0;
  int Finders = 0;
  std::uint64_t Eq1 = 0, Eq2 = 0, Eq3 = 0, Prev = 0;
  for (int I = 1; I < Side; ++I) {
    const std::uint64_t Eq = ~(L[I * Words] ^ L[(I - 1) * Words]) & LaneMask;
    const std::uint64_t Five = Eq & Eq1 & Eq2 & Eq3;  // 0 while I < 4: Eq3 is still 0
    Windows += std::popcount(Five);
    Runs += std::popcount(Five & ~Prev);
    Prev = Five;
    Eq3 = Eq2;
    Eq2 = Eq1;
    Eq1 = Eq;
  }
  // Patterns near either end have light modules inside the symbol on one side only; in between
  // both sides are inside and the count needs no branch, which matters as a random line matches
  // somewhere in a word of lanes about one time in three.
  auto Pattern = [&](const std::uint64_t* P) {
    return P[0] & ~P[Words] & P[2 * Words] & P[3 * Words] & P[4 * Words] & ~P[5 * Words] &
           P[6 * Words];
  };
  auto LightAfter = [&](const std::uint64_t* P) {
    return ~(P[7 * Words] | P[8 * Words] | P[9 * Words] | P[10 * Words]);
  };
  auto LightBefore = [&](const std::uint64_t* P) {
    return ~(P[-Words] | P[-2 * Words] | P[-3 * Words] | P[-4 * Words]);
  };
  // Lanes past the side are 0 in every line, so Pattern is already 0 there.
  for (int I = 0; I + 6 < Side; ++I) {
    const std::uint64_t* P = L + I * Words;
    const bool HasBefore = I >= 4;
    const bool HasAfter = I + 10 < Side;
    if (HasBefore && HasAfter) {
      Finders += std::popcount(Pattern(P) & (LightAfter(P) | LightBefore(P)));
      continue;
    }
    const std::uint64_t Found = Pattern(P);
    if (Found != 0) {
      Finders += std::popcount(Found &
                               ((HasAfter ? LightAfter(P) : 0) | (HasBefore ? LightBefore(P) : 0)));
    }
  }
  return Windows + 2 * Runs + 40 * Finders;
}

// Rule 2: 3 points for every 2 x 2 window of one colour, windows overlapping.
template <int Words>
int BlockPenalty(const std::uint64_t* Rows, int Side, const std::uint64_t* PairMask) {
  int Count = 0;
  for (int Y = 0; Y + 1 < Side; ++Y) {
    const std::uint64_t* A = Rows + Y * Words;
    const std::uint64_t* B = A + Words;
    for (int W = 0; W < Words; ++W) {
      const std::uint64_t NextA = W + 1 < Words ? A[W + 1] : 0;
      const std::uint64_t NextB = W + 1 < Words ? B[W + 1] : 0;
      // Lane x of a shifted word holds module x + 1.
      const std::uint64_t A1 = (A[W] >> 1) | (NextA << 63);
      const std::uint64_t B1 = (B[W] >> 1) | (NextB << 63);
      const std::uint64_t Same = ~(A[W] ^ B[W]) & ~(A1 ^ B1) & ~(A[W] ^ A1);
      Count += std::popcount(Same & PairMask[W]);
    }
  }
  return 3 * Count;
}

// Rule 4: 1 point when fewer than a quarter or more than three quarters of the modules are dark.
inline int DarkPenalty(const std::uint64_t* Words, int Count, int Copies, int Side) {
  int Dark = 0;
  for (int I = 0; I < Count; ++I) {
    Dark += std::popcount(Words[I]);
  }
  Dark /= Copies;
  const int Total = Side * Side;
  return (4 * Dark < Total || 4 * Dark > 3 * Total) ? 1 : 0;
}

constexpr std::uint64_t LowLanes(int Lanes) {
  return Lanes >= 64 ? ~std::uint64_t{0} : Lanes <= 0 ? 0 : (std::uint64_t{1} << Lanes) - 1;
}

template <int Words>
int Score(const TPackedSymbol& S, int Limit) {
  const std::uint64_t* Rows = S.FBits.data();
  const std::uint64_t* Cols = Rows + S.FSide * Words;
  // Lanes 0..Side-1 are modules; PairMask keeps the lanes that have a right-hand neighbour.
  std::uint64_t LaneMask[Words];
  std::uint64_t PairMask[Words];
  for (int W = 0; W < Words; ++W) {
    LaneMask[W] = LowLanes(S.FSide - 64 * W);
    PairMask[W] = LowLanes(S.FSide - 1 - 64 * W);
  }
  // Every rule adds a non-negative amount, so once the sum reaches Limit the rest cannot bring it
  // back below.
  int Penalty = 0;
  for (int W = 0; W < Words; ++W) {
    Penalty += LinePenalty<Words>(Rows, S.FSide, W, LaneMask[W]);
  }
  if (Penalty >= Limit) {
    return Penalty;
  }
  for (int W = 0; W < Words; ++W) {
    Penalty += LinePenalty<Words>(Cols, S.FSide, W, LaneMask[W]);
  }
  if (Penalty >= Limit) {
    return Penalty;
  }
  return Penalty + BlockPenalty<Words>(Rows, S.FSide, PairMask) +
         DarkPenalty(Rows, S.FSide * Words, 1, S.FSide);
}

// A small symbol with a row and a column in each word: one pass over the words scores runs and
// finder-like patterns in both directions at once.
inline int ScoreDual(const TPackedSymbol& S) {
  const std::uint64_t Lanes = LowLanes(S.FSide);
  const std::uint64_t PairMask = LowLanes(S.FSide - 1);
  return LinePenalty<1>(S.FBits.data(), S.FSide, 0, Lanes | (Lanes << 32)) +
         BlockPenalty<1>(S.FBits.data(), S.FSide, &PairMask) +
         DarkPenalty(S.FBits.data(), S.FSide, 2, S.FSide);
}

// The whole score: both directions of rules 1 and 3, then rules 2 and 4.
inline int ScorePacked(const TPackedSymbol& S, int Limit) {
  if (S.FDual) {
    return ScoreDual(S);
  }
  switch (S.FWords) {
    case 1:
      return Score<1>(S, Limit);
    case 2:
      return Score<2>(S, Limit);
    default:
      return Score<3>(S, Limit);
  }
}

}  // namespace

}  // namespace qrcode

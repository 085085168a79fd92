#include "qrcode/PackedPenalty.h"

#include <bit>

namespace qrcode::fast {

namespace {

// Every rule below walks a sequence of Side lines, each Words words wide, and treats the bits of
// a word as independent lanes. Walking the rows gives the rule along columns (one lane per
// column); walking the columns gives it along rows.

// Rule 1: each run of n >= 5 equal modules adds 3 + (n - 5). A run of n holds n - 4 windows of
// five equal modules, so the sum is the number of such windows plus 2 for each run that has one.
int RunPenalty(const std::uint64_t* Lines, int Side, int Words, const std::uint64_t* LaneMask) {
  int Windows = 0;
  int Runs = 0;
  for (int W = 0; W < Words; ++W) {
    std::uint64_t Eq1 = 0, Eq2 = 0, Eq3 = 0, Prev = 0;
    for (int I = 1; I < Side; ++I) {
      const std::uint64_t Eq = ~(Lines[I * Words + W] ^ Lines[(I - 1) * Words + W]) & LaneMask[W];
      const std::uint64_t Five = Eq & Eq1 & Eq2 & Eq3;  // 0 while I < 4: Eq3 is still 0
      Windows += std::popcount(Five);
      Runs += std::popcount(Five & ~Prev);
      Prev = Five;
      Eq3 = Eq2;
      Eq2 = Eq1;
      Eq1 = Eq;
    }
  }
  return Windows + 2 * Runs;
}

// Rule 3: 1011101 with four light modules inside the symbol right after it or right before it,
// 40 points once per position and direction.
int FinderPenalty(const std::uint64_t* L, int Side, int Words) {
  int Count = 0;
  for (int I = 0; I + 6 < Side; ++I) {
    for (int W = 0; W < Words; ++W) {
      auto At = [&](int K) { return L[(I + K) * Words + W]; };
      const std::uint64_t Pattern = At(0) & ~At(1) & At(2) & At(3) & At(4) & ~At(5) & At(6);
      if (Pattern == 0) {
        continue;
      }
      // Lanes past the side are 0 in every line, so Pattern is already 0 there.
      const std::uint64_t After = I + 10 < Side ? ~(At(7) | At(8) | At(9) | At(10)) : 0;
      const std::uint64_t Before = I >= 4 ? ~(At(-1) | At(-2) | At(-3) | At(-4)) : 0;
      Count += std::popcount(Pattern & (After | Before));
    }
  }
  return 40 * Count;
}

// Rule 2: 3 points for every 2 x 2 window of one colour, windows overlapping.
int BlockPenalty(const PackedSymbol& S, const std::uint64_t* PairMask) {
  const int Words = S.Words;
  int Count = 0;
  for (int Y = 0; Y + 1 < S.Side; ++Y) {
    const std::uint64_t* A = &S.Rows[Y * Words];
    const std::uint64_t* B = &S.Rows[(Y + 1) * Words];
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
int DarkPenalty(const PackedSymbol& S) {
  int Dark = 0;
  for (int I = 0; I < S.Side * S.Words; ++I) {
    Dark += std::popcount(S.Rows[I]);
  }
  const int Total = S.Side * S.Side;
  return (4 * Dark < Total || 4 * Dark > 3 * Total) ? 1 : 0;
}

}  // namespace

int PackedMaskPenalty(const PackedSymbol& S) {
  // Lanes 0..Side-1 are modules; PairMask keeps the lanes that have a right-hand neighbour.
  std::uint64_t LaneMask[kMaxWords] = {};
  std::uint64_t PairMask[kMaxWords] = {};
  for (int X = 0; X < S.Side; ++X) {
    LaneMask[X >> 6] |= std::uint64_t{1} << (X & 63);
    if (X + 1 < S.Side) {
      PairMask[X >> 6] |= std::uint64_t{1} << (X & 63);
    }
  }
  return RunPenalty(S.Rows.data(), S.Side, S.Words, LaneMask) +
         RunPenalty(S.Cols.data(), S.Side, S.Words, LaneMask) + BlockPenalty(S, PairMask) +
         FinderPenalty(S.Rows.data(), S.Side, S.Words) +
         FinderPenalty(S.Cols.data(), S.Side, S.Words) + DarkPenalty(S);
}

}  // namespace qrcode::fast

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/MatrixUtil.h"
#include "tests/qrcode/reference/TestBits.h"

namespace qrcode {
namespace {

using test::PseudoRandomBits;

// A matrix drawn as text, rows top to bottom: '#' dark, '.' light.
TByteMatrix Grid(const std::vector<std::string>& Rows) {
  const int Height = static_cast<int>(Rows.size());
  const int Width = static_cast<int>(Rows[0].size());
  TByteMatrix M(Width, Height);
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      M.SetBoolean(X, Y, Rows[Y][X] == '#');
    }
  }
  return M;
}

std::vector<std::string> Transposed(const std::vector<std::string>& Rows) {
  std::vector<std::string> Columns(Rows[0].size(), std::string(Rows.size(), '.'));
  for (size_t Y = 0; Y < Rows.size(); ++Y) {
    for (size_t X = 0; X < Rows[0].size(); ++X) {
      Columns[X][Y] = Rows[Y][X];
    }
  }
  return Columns;
}

std::vector<std::string> Filled(int Side, char Colour) {
  return std::vector<std::string>(Side, std::string(Side, Colour));
}

struct GridCase {
  const char* Name;
  std::vector<std::string> Rows;
  int Expected;
};

// --- Rule 1: runs within one line ---

TEST(MaskPenaltyRule1, RunsPerLine) {
  const std::vector<GridCase> Cases = {
      {"run of 4", {".####."}, 0},
      {"run of 5", {".#####."}, 3},
      {"run of 6", {".######."}, 4},
      {"light run of 5", {"#.....#"}, 3},
      {"run of 5 at the line's end", {"..#.#####"}, 3},
      {"whole 21-module row", {std::string(21, '#')}, 19},
      {"dark 5 then light 5", {"#####.....#"}, 6},
      {"3 + 3 across a line break", {"#.#.#.###", "###.#.#.#"}, 0},
      {"4 + 4 across a line break", {".#.#.####", "####.#.#."}, 0},
      {"5 ending a line, same colour next", {"....#####", "#.#.#.#.#"}, 3},
      {"light line after a light end", {".#.#.#...", "........."}, 7},
  };
  for (const GridCase& C : Cases) {
    // Rows for the horizontal pass, and the same lines as columns for the vertical one.
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1Internal(Grid(C.Rows), true), C.Expected) << C.Name;
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1Internal(Grid(Transposed(C.Rows)), false), C.Expected)
        << C.Name << " (columns)";
  }
}

TEST(MaskPenaltyRule1, RowsAndColumnsAdd) {
  // Every column is one colour for 5 modules; no row has a run.
  const std::vector<std::string> Rows = {"#.#.#.", "#.#.#.", "#.#.#.", "#.#.#.", "#.#.#."};
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1Internal(Grid(Rows), true), 0);
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1Internal(Grid(Rows), false), 6 * 3);
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1(Grid(Rows)), 18);
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1(Grid(Filled(5, '#'))), 30);
}

// --- Rule 2: 2 x 2 blocks ---

TEST(MaskPenaltyRule2, OverlappingBlocks) {
  const std::vector<GridCase> Cases = {
      {"2 x 2 dark", {"##", "##"}, 3},
      {"2 x 2 mixed", {"##", "#."}, 0},
      {"2 x 3 dark", {"###", "###"}, 6},
      {"checkerboard", {"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"}, 0},
      {"3 x 3 dark in a checkerboard",
       {"#.#.#.#", ".#.#.#.", "#.###.#", ".#####.", "#.###.#", ".#.#.#.", "#.#.#.#"},
       12},
      {"3 x 3 light in a checkerboard",
       {"#.#.#.#", ".#.#.#.", "#.....#", ".#...#.", "#.....#", ".#.#.#.", "#.#.#.#"},
       12},
      {"4 x 4 one colour", Filled(4, '.'), 27},
      {"21 x 21 one colour", Filled(21, '.'), 1200},
  };
  for (const GridCase& C : Cases) {
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule2(Grid(C.Rows)), C.Expected) << C.Name;
  }
}

// --- Rule 3: finder-like 1011101 with four light modules beside it ---

TEST(MaskPenaltyRule3, PatternWithLightQuietSide) {
  const std::vector<GridCase> Cases = {
      {"light x4 on both sides", {"....#.###.#...."}, 40},
      {"light x4 before only", {"....#.###.#"}, 40},
      {"light x4 after only", {"#.###.#...."}, 40},
      {"three light then the edge, after", {"#.###.#..."}, 0},
      {"three light to both edges", {"...#.###.#..."}, 0},
      {"three light, dark beyond, both sides", {"#...#.###.#...#"}, 0},
      {"edge close before, four light after", {"...#.###.#...."}, 40},
      {"two patterns sharing the light run", {"#.###.#....#.###.#"}, 80},
      {"colours inverted", {"####.#...#.####"}, 0},
      {"not the pattern", {"....#.#.#.#...."}, 0},
  };
  for (const GridCase& C : Cases) {
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule3(Grid(C.Rows)), C.Expected) << C.Name;
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule3(Grid(Transposed(C.Rows))), C.Expected)
        << C.Name << " (column)";
  }
}

TEST(MaskPenaltyRule3, OncePerDirection) {
  // The same pattern along row 0 and down column 0, sharing the corner: 40 for each direction.
  std::vector<std::string> Rows = Filled(11, '.');
  const std::string Pattern = "#.###.#....";
  for (int I = 0; I < 11; ++I) {
    Rows[0][I] = Pattern[I];
    Rows[I][0] = Pattern[I];
  }
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule3(Grid(Rows)), 80);
}

// --- Rule 4: dark share ---

TEST(MaskPenaltyRule4, OnePointOutsideAQuarterToThreeQuarters) {
  struct Case {
    int Dark;
    int Expected;
  };
  // A 21 x 21 symbol has 441 modules: a quarter is 110.25, three quarters 330.75.
  const std::array<Case, 7> Cases = {
      {{110, 1}, {111, 0}, {220, 0}, {330, 0}, {331, 1}, {0, 1}, {441, 1}}};
  for (const Case& C : Cases) {
    std::vector<std::string> Rows = Filled(21, '.');
    for (int I = 0; I < C.Dark; ++I) {
      Rows[I / 21][I % 21] = '#';
    }
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule4(Grid(Rows)), C.Expected) << C.Dark << " dark";
  }
  // An exact quarter (impossible in a symbol, whose module count is odd) scores 0.
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule4(Grid({"#.", ".."})), 0);
  EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule4(Grid({"##", "#."})), 0);
}

// --- The total and the choice ---

TEST(MaskPenaltyTotal, SumOfTheFourRules) {
  // 5 x 5 dark: runs 15 + 15, sixteen 2 x 2 blocks, no finder pattern, all dark.
  EXPECT_EQ(TEncoder::CalculateMaskPenalty(Grid(Filled(5, '#'))), 30 + 48 + 0 + 1);
  // Light x4, pattern, light x4: no run of 5, no block, one pattern, a third dark.
  EXPECT_EQ(TEncoder::CalculateMaskPenalty(Grid({"....#.###.#...."})), 0 + 0 + 40 + 0);
}

TEST(MaskPenaltyChoice, LowestPenaltyLowestMaskOnTiesScratchHoldsMask7) {
  const TErrorCorrectionLevel Level(1);
  int Ties = 0;
  int NotMask7 = 0;
  for (std::uint32_t Seed = 1; Seed <= 300 && (Ties < 3 || NotMask7 < 3); ++Seed) {
    const int Version = 1 + static_cast<int>(Seed % 3);
    const int N = 17 + 4 * Version;
    const TBitArray Bits =
        PseudoRandomBits(TVersion::GetVersionForNumber(Version)->TotalCodewords * 8, Seed);

    // Score every mask on its own build; the first of the lowest is the one to choose.
    std::array<int, 8> Penalties{};
    std::vector<TByteMatrix> Trials;
    for (int Mask = 0; Mask < 8; ++Mask) {
      TByteMatrix M(N, N);
      TMatrixUtil().BuildMatrix(Bits, Level, Version, Mask, M);
      Penalties[Mask] = TEncoder::CalculateMaskPenalty(M);
      Trials.push_back(M);
    }
    int Best = 0;
    for (int Mask = 1; Mask < 8; ++Mask) {
      if (Penalties[Mask] < Penalties[Best])
        Best = Mask;
    }
    int AtMinimum = 0;
    for (const int P : Penalties)
      AtMinimum += P == Penalties[Best] ? 1 : 0;

    TByteMatrix Scratch(N, N);
    TEncoder Encoder;
    EXPECT_EQ(Encoder.ChooseMaskPattern(Bits, Level, Version, Scratch), Best) << "seed " << Seed;
    EXPECT_EQ(Scratch.GetArray(), Trials[7].GetArray()) << "seed " << Seed;
    Ties += AtMinimum > 1 ? 1 : 0;
    NotMask7 += Best != 7 ? 1 : 0;
  }
  // The data above must have exercised both: a shared lowest score, and a choice other than 7.
  EXPECT_GE(Ties, 3);
  EXPECT_GE(NotMask7, 3);
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
// Round trips at scale: seeded random texts for each of the six options, at every level, with and
// without the ECI header, drawn from every kind of text (digits, the alphanumeric set, ISO-8859-1
// with NUL and controls, the basic plane, surrogate pairs, unpaired surrogates), mixed with noise
// that the option may have to drop, and sized across all 40 versions up to the largest texts,
// with the exact version boundaries and one past them.
// Each symbol must be of the smallest version that holds the segment (or absent when none does)
// and must read back through zbar to exactly the bytes meant.
//
// The seed is printed with every failure; TAVOLUX_PROPERTY_SEED=<seed> runs that seed again.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qrcode/QRCodeGenerator.h"
#include "tests/support/RandomText.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/ZbarDecode.h"

namespace qrcode {
namespace {

using namespace tavolux::test;

constexpr std::uint32_t DEFAULT_SEED = 7007;
constexpr int CASES_PER_OPTION = 500;

class RoundTripProperty : public testing::TestWithParam<int> {};

TEST_P(RoundTripProperty, RandomTextsReadBackExactly) {
  const int Option = GetParam();
  const std::uint32_t S = SeedFromEnvironment("TAVOLUX_PROPERTY_SEED", DEFAULT_SEED);
  for (int Case = 0; Case < CASES_PER_OPTION; ++Case) {
    std::seed_seq Sequence{S, static_cast<std::uint32_t>(Option), static_cast<std::uint32_t>(Case)};
    TRandom R(Sequence);
    const TKind Kind = AnyKind(R);
    const double Noises[] = {0.0, 0.0, 0.02, 0.2, 0.5};
    const double Noise = Noises[Uniform(R, 0, 4)];
    // Small versions are drawn more often: they are where most texts land, and large symbols
    // are slow to read back.
    const double U = std::uniform_real_distribution<double>(0, 1)(R);
    const int Version = 1 + static_cast<int>(40 * U * U);
    // Every level, with and without the ECI header, in turn.
    const TTarget Target{Option, Case % LEVEL_COUNT, (Case / LEVEL_COUNT) % 2 == 1};
    const std::u16string Text = TextForVersion(R, Kind, Noise, Target, Version);

    SCOPED_TRACE(testing::Message() << "seed " << S << " (TAVOLUX_PROPERTY_SEED), option " << Option
                                    << ", case " << Case << ", level " << Target.Level << ", ECI "
                                    << Target.Eci << ", text of " << DescribeText(Text));
    const TPayload Expected = ExpectedPayload(Text, Option, Target.Eci);
    const int ExpectedV = ExpectedVersion(Expected, Target.Level, Target.Eci);
    const T2DBooleanArray Grid = GenerateQRCode(Text, Option, Target.Level, Target.Eci);
    if (ExpectedV == 0) {
      ASSERT_TRUE(Grid.empty()) << "no version holds " << Expected.Characters.size()
                                << " characters";
      continue;
    }
    const std::size_t Side = static_cast<std::size_t>(17 + 4 * ExpectedV);
    ASSERT_EQ(Grid.size(), Side) << "expected version " << ExpectedV;
    for (const auto& Column : Grid) {
      ASSERT_EQ(Column.size(), Side);
    }
    if (Expected.Characters.empty()) {
      continue;  // zbar reports nothing for an empty segment
    }
    const auto Read = tavolux::test::DecodeGrid(Grid, 4, Side <= 57 ? 3 : 2);
    ASSERT_TRUE(Read.has_value()) << "zbar found no symbol, version " << ExpectedV;
    ASSERT_EQ(*Read, Expected.Characters) << "version " << ExpectedV;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOption, RoundTripProperty, testing::Range(0, 6));

}  // namespace
}  // namespace qrcode

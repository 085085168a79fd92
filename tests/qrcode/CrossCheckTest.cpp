// SPDX-License-Identifier: MIT
// The product encoder against the reference model: for seeded texts of every encoding option, at
// every level, with and without the ECI header, sized to land in each of the 40 versions and one
// past the last, GenerateQRCode must give exactly the modules that TEncoder::Encode, running the
// stages one by one, puts in its record. Both must agree with the independent oracle on whether
// there is a symbol and of which version, and the product's fixed patterns must read back as the
// oracle recomputes them.
//
// The seed is printed with every failure; TAVOLUX_CROSSCHECK_SEED=<seed> runs that seed again.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <tuple>

#include "qrcode/QRCodeGenerator.h"
#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/QRCode.h"
#include "tests/support/RandomText.h"
#include "tests/support/SymbolOracle.h"

namespace qrcode {
namespace {

using namespace tavolux::test;

constexpr std::uint32_t DEFAULT_SEED = 18004;

// The reference's symbol as a grid [column][row], empty when its record holds no matrix.
T2DBooleanArray ReferenceGrid(const std::u16string& Text, int Option, int Level, bool Eci,
                              int& Version) {
  TEncoder Encoder;
  TQRCode Record;
  Encoder.Encode(Text, Option, TErrorCorrectionLevel(LevelIndicator(Level)), Record, Eci);
  Version = Record.Version();
  const TByteMatrix* Matrix = Record.Matrix();
  if (Matrix == nullptr) {
    return {};
  }
  const int N = Matrix->Width();
  T2DBooleanArray Grid(N, std::vector<bool>(N));
  for (int X = 0; X < N; ++X) {
    for (int Y = 0; Y < N; ++Y) {
      Grid[X][Y] = Matrix->Get(X, Y) == 1;
    }
  }
  return Grid;
}

// The first module where two grids of the same side differ, as "(column, row)".
std::string FirstDifference(const T2DBooleanArray& A, const T2DBooleanArray& B) {
  for (std::size_t X = 0; X < A.size(); ++X) {
    for (std::size_t Y = 0; Y < A.size(); ++Y) {
      if (A[X][Y] != B[X][Y]) {
        return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
      }
    }
  }
  return "none";
}

// Encodes Text both ways and compares; returns the version of the symbol (0 for none).
int ExpectSameSymbol(const std::u16string& Text, int Option, int Level, bool Eci) {
  const int Expected = ExpectedVersion(ExpectedPayload(Text, Option, Eci), Level, Eci);
  int ReferenceVersion = -1;
  const T2DBooleanArray Reference = ReferenceGrid(Text, Option, Level, Eci, ReferenceVersion);
  const T2DBooleanArray Product = GenerateQRCode(Text, Option, Level, Eci);
  if (Expected == 0) {
    EXPECT_TRUE(Reference.empty()) << "the reference made a symbol that no version holds";
    EXPECT_TRUE(Product.empty()) << "the product made a symbol that no version holds";
    return 0;
  }
  EXPECT_EQ(ReferenceVersion, Expected) << "reference version";
  EXPECT_EQ(Product.size(), static_cast<std::size_t>(17 + 4 * Expected)) << "product side";
  if (Product.size() != Reference.size()) {
    return Expected;
  }
  EXPECT_EQ(FunctionPatternFault(Product, Expected, Level), "");
  EXPECT_TRUE(Product == Reference)
      << "first differing module " << FirstDifference(Product, Reference);
  return Expected;
}

// What kind of text each option gets most: the kind it carries whole, so that every version is
// within reach. The automatic option and the UTF-8 forms take every kind in turn.
TKind KindFor(int Option, int Turn) {
  switch (Option) {
    case 1:
      return TKind::Digits;
    case 2:
      return TKind::Alphanumeric;
    case 3:
      return TKind::Latin1;
    default:
      return static_cast<TKind>(Turn % static_cast<int>(TKind::Count));
  }
}

class CrossCheck : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(CrossCheck, SameModulesInEveryVersion) {
  const auto [Option, Level] = GetParam();
  const std::uint32_t S = SeedFromEnvironment("TAVOLUX_CROSSCHECK_SEED", DEFAULT_SEED);
  for (const bool Eci : {false, true}) {
    const TTarget Target{Option, Level, Eci};
    // Version 41 stands for one code unit more than version 40 holds.
    for (int Version = 1; Version <= 41; ++Version) {
      std::seed_seq Sequence{S, static_cast<std::uint32_t>(Option),
                             static_cast<std::uint32_t>(Level), static_cast<std::uint32_t>(Eci),
                             static_cast<std::uint32_t>(Version)};
      TRandom R(Sequence);
      const TKind Kind = KindFor(Option, Version + Level);
      // Noise would turn the automatic option to byte mode; the others drop it or carry it.
      const double Noise = Option == 0 ? 0.0 : 0.02 * Uniform(R, 0, 10);
      const int Within = std::min(Version, 40);
      const std::u16string Source = TextBeyond(R, Kind, Noise, Target, Within);
      const std::size_t Fits = LongestPrefixWithin(Source, Target, Within);
      const std::size_t FitsBelow =
          Within > 1 ? LongestPrefixWithin(Source, Target, Within - 1) : 0;
      std::size_t Length;
      if (Version == 41) {
        Length = std::min(Fits + 1, Source.size());
      } else if (Uniform(R, 0, 2) == 0) {
        Length = Fits;  // fills the version
      } else {
        Length = FitsBelow + static_cast<std::size_t>(
                                 Uniform(R, 1, std::max(1, static_cast<int>(Fits - FitsBelow))));
      }
      const std::u16string Text = Source.substr(0, Length);

      SCOPED_TRACE(testing::Message()
                   << "seed " << S << " (TAVOLUX_CROSSCHECK_SEED), option " << Option << ", level "
                   << Level << ", ECI " << Eci << ", aimed at version " << Version << ", text of "
                   << DescribeText(Text));
      const int Landed = ExpectSameSymbol(Text, Option, Level, Eci);
      // The texts must really cover every version, and the overflow.
      ASSERT_EQ(Landed, Version == 41 ? 0 : Version);
      if (testing::Test::HasFailure()) {
        return;
      }
    }
  }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, int>>& Info) {
  return "Option" + std::to_string(std::get<0>(Info.param)) + "Level" +
         "LMQH"[std::get<1>(Info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryOptionAndLevel, CrossCheck,
                         testing::Combine(testing::Range(0, 6), testing::Range(0, LEVEL_COUNT)),
                         CaseName);

// Options beyond the six: byte mode with nothing to carry, at every level, with and without ECI.
TEST(CrossCheck, OptionsBeyondTheSix) {
  const std::u16string Texts[] = {u"", u"0123", u"HELLO", u"caf\u00e9", u"\u0394\U0001F600"};
  for (const int Option : {-1, 6, 255, 256, 1 << 30, INT_MIN, INT_MAX}) {
    for (int Level = 0; Level < LEVEL_COUNT; ++Level) {
      for (const bool Eci : {false, true}) {
        for (const auto& Text : Texts) {
          SCOPED_TRACE(testing::Message() << "option " << Option << ", level " << Level << ", ECI "
                                          << Eci << ", text of " << DescribeText(Text));
          EXPECT_EQ(ExpectSameSymbol(Text, Option, Level, Eci), 1);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qrcode

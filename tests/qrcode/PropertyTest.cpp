// Round trips at scale: seeded random texts for each of the six options, drawn from every kind of
// text (digits, the alphanumeric set, ISO-8859-1 with NUL and controls, the basic plane, surrogate
// pairs, unpaired surrogates), mixed with noise that the option may have to drop, and sized across
// all 40 versions up to the largest texts, with the exact version boundaries and one past them.
// Each symbol must be of the smallest version that holds the segment (or absent when none does)
// and must read back through zbar to exactly the bytes meant.
//
// The seed is printed with every failure; TAVOLUX_PROPERTY_SEED=<seed> runs that seed again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "fuzz/SymbolOracle.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/support/ZbarDecode.h"

namespace qrcode {
namespace {

using tavolux::test::ExpectedPayload;
using tavolux::test::ExpectedVersion;
using tavolux::test::TPayload;

constexpr std::uint32_t DEFAULT_SEED = 7007;
constexpr int CASES_PER_OPTION = 500;
// Longest text drawn; enough for 7089 digits behind half noise.
constexpr std::size_t MAX_TEXT = 20000;

std::uint32_t Seed() {
  const char* Env = std::getenv("TAVOLUX_PROPERTY_SEED");
  return Env != nullptr ? static_cast<std::uint32_t>(std::strtoul(Env, nullptr, 10)) : DEFAULT_SEED;
}

enum class TKind { Digits, Alphanumeric, Latin1, Basic, Pairs, Unpaired, Count };

using TRandom = std::mt19937_64;

int Uniform(TRandom& R, int Low, int High) {
  return std::uniform_int_distribution<int>(Low, High)(R);
}

// One code unit, or a surrogate pair, of a kind of text.
void AppendCharacter(TRandom& R, TKind Kind, std::u16string& Text) {
  static const std::u16string Alphanumeric = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  switch (Kind) {
    case TKind::Digits:
      Text += static_cast<char16_t>(u'0' + Uniform(R, 0, 9));
      break;
    case TKind::Alphanumeric:
      Text += Alphanumeric[Uniform(R, 0, 44)];
      break;
    case TKind::Latin1:
      Text += static_cast<char16_t>(Uniform(R, 0, 255));
      break;
    case TKind::Basic: {
      // Two- and three-byte UTF-8 forms, surrogates excluded.
      const int C = Uniform(R, 0x100, 0xFFFF - 0x800);
      Text += static_cast<char16_t>(C < 0xD800 ? C : C + 0x800);
      break;
    }
    case TKind::Pairs: {
      const int C = Uniform(R, 0x10000, 0x10FFFF) - 0x10000;
      Text += static_cast<char16_t>(0xD800 + (C >> 10));
      Text += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
      break;
    }
    default:
      Text += static_cast<char16_t>(Uniform(R, 0xD800, 0xDFFF));
      break;
  }
}

// Extends a text of one kind to at least Length code units, each character replaced by noise of
// any kind with probability Noise.
void ExtendText(TRandom& R, TKind Kind, double Noise, std::size_t Length, std::u16string& Text) {
  std::bernoulli_distribution IsNoise(Noise);
  while (Text.size() < Length) {
    const TKind K =
        IsNoise(R) ? static_cast<TKind>(Uniform(R, 0, static_cast<int>(TKind::Count) - 1)) : Kind;
    AppendCharacter(R, K, Text);
  }
}

int VersionOfPrefix(const std::u16string& Text, std::size_t Length, int Option) {
  return ExpectedVersion(ExpectedPayload(Text.substr(0, Length), Option));
}

// The longest prefix whose segment fits in Version (a binary search: longer prefixes never need
// a smaller version, apart from rare changes of mode under the automatic option).
std::size_t LongestPrefixWithin(const std::u16string& Text, int Option, int Version) {
  std::size_t Low = 0, High = Text.size();
  while (Low < High) {
    const std::size_t Mid = (Low + High + 1) / 2;
    const int V = VersionOfPrefix(Text, Mid, Option);
    if (V != 0 && V <= Version) {
      Low = Mid;
    } else {
      High = Mid - 1;
    }
  }
  return Low;
}

std::string Describe(const std::u16string& Text) {
  std::ostringstream Out;
  Out << Text.size() << " code units";
  if (Text.size() <= 40) {
    Out << ":" << std::hex;
    for (char16_t C : Text) {
      Out << " " << static_cast<int>(C);
    }
  }
  return Out.str();
}

class RoundTripProperty : public testing::TestWithParam<int> {};

TEST_P(RoundTripProperty, RandomTextsReadBackExactly) {
  const int Option = GetParam();
  const std::uint32_t S = Seed();
  for (int Case = 0; Case < CASES_PER_OPTION; ++Case) {
    std::seed_seq Sequence{S, static_cast<std::uint32_t>(Option), static_cast<std::uint32_t>(Case)};
    TRandom R(Sequence);
    const auto Kind = static_cast<TKind>(Uniform(R, 0, static_cast<int>(TKind::Count) - 1));
    const double Noises[] = {0.0, 0.0, 0.02, 0.2, 0.5};
    const double Noise = Noises[Uniform(R, 0, 4)];
    // Small versions are drawn more often: they are where most texts land, and large symbols
    // are slow to read back.
    const double U = std::uniform_real_distribution<double>(0, 1)(R);
    const int Version = 1 + static_cast<int>(40 * U * U);

    // A text long enough to overflow the version, grown in steps so that small versions stay
    // cheap.
    std::u16string Source;
    for (std::size_t Want = 32; Want <= 2 * MAX_TEXT; Want *= 2) {
      ExtendText(R, Kind, Noise, std::min(Want, MAX_TEXT), Source);
      const int V = VersionOfPrefix(Source, Source.size(), Option);
      if (V == 0 || V > Version || Source.size() >= MAX_TEXT) {
        break;
      }
    }
    const std::size_t Fits = LongestPrefixWithin(Source, Option, Version);
    const std::size_t FitsBelow =
        Version > 1 ? LongestPrefixWithin(Source, Option, Version - 1) : 0;
    std::size_t Length;
    const int Pick = Uniform(R, 0, 19);
    if (Pick < 6) {
      Length = Fits;  // fills the version
    } else if (Pick < 9) {
      Length = std::min(Fits + 1, Source.size());  // one more: the next version, or none
    } else {
      Length =
          FitsBelow + static_cast<std::size_t>(Uniform(R, 0, static_cast<int>(Fits - FitsBelow)));
    }
    // A cut may leave half of a surrogate pair at the end: one more unpaired surrogate to carry.
    const std::u16string Text = Source.substr(0, Length);

    SCOPED_TRACE(testing::Message() << "seed " << S << " (TAVOLUX_PROPERTY_SEED), option " << Option
                                    << ", case " << Case << ", text of " << Describe(Text));
    const TPayload Expected = ExpectedPayload(Text, Option);
    const int ExpectedV = ExpectedVersion(Expected);
    const T2DBooleanArray Grid = GenerateQRCode(Text, Option);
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

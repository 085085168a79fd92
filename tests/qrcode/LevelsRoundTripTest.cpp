// SPDX-License-Identifier: MIT
// Symbols of every level read back by zbar, an independent decoder, must carry exactly the bytes
// meant.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "qrcode/QRCodeGenerator.h"
#include "tests/support/ZbarDecode.h"

namespace {

using qrcode::GenerateQRCode;
using qrcode::LEVEL_H;
using qrcode::LEVEL_L;
using qrcode::LEVEL_M;
using qrcode::LEVEL_Q;
using qrcode::T2DBooleanArray;

// Indexed by the level itself, so the order must stay that of the values 0 to 3.
const char* const LEVEL_NAMES[] = {"L", "M", "Q", "H"};

// One text with the bytes it must come back as. Bytes differs from a plain copy of Text where the
// option drops or adds something: "a1b2c3" under option 1 returns "123", and option 5 puts EF BB
// BF in front.
struct TRoundTrip {
  const char* Name;
  std::u16string Text;
  int Option;
  std::string Bytes;  // what the segment carries, as zbar returns it in binary mode
};

class LevelRoundTrip : public testing::TestWithParam<std::tuple<TRoundTrip, int>> {};

TEST_P(LevelRoundTrip, ZbarReadsTheText) {
  const auto& [Case, Level] = GetParam();
  const T2DBooleanArray Grid = GenerateQRCode(Case.Text, Case.Option, Level);
  ASSERT_FALSE(Grid.empty());
  // The last argument becomes 4 from side 101, version 21. Among these cases only the 400 bytes at
  // level H get there: 4 + 16 + 3200 bits need 403 codewords, and version 20-H holds 385.
  const auto Decoded = tavolux::test::DecodeGrid(Grid, 4, Grid.size() > 100 ? 4 : 3);
  ASSERT_TRUE(Decoded.has_value()) << "side " << Grid.size();
  EXPECT_EQ(*Decoded, Case.Bytes);
}

// Repeatable filler without randomness. The I / 3 term breaks up the plain stride of 7: ten digits
// start 0, 7, 4, 2, 9 and repeat after 15 instead of 10. Alphabet must not be empty, since its
// size is the divisor.
std::string Cycled(const std::string& Alphabet, std::size_t Length) {
  std::string S;
  for (std::size_t I = 0; I < Length; ++I) {
    S += Alphabet[(I * 7 + I / 3) % Alphabet.size()];
  }
  return S;
}

// Widens char by char without decoding UTF-8, so S must be ASCII.
std::u16string Widened(const std::string& S) {
  return std::u16string(S.begin(), S.end());
}

const std::string LONG_BYTES = Cycled("abcdefghijklmnopqrstuvwxyz0123456789-._~", 400);
const std::string LONG_DIGITS = Cycled("0123456789", 900);

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelRoundTrip,
    testing::Combine(
        testing::Values(TRoundTrip{"digits", u"01234567890123", 0, "01234567890123"},
                        TRoundTrip{"alphanumeric", u"HELLO WORLD $%*+-./:", 0,
                                   "HELLO WORLD $%*+-./:"},
                        TRoundTrip{"link", u"https://example.com/menu?t=12", 0,
                                   "https://example.com/menu?t=12"},
                        TRoundTrip{"utf8_mark", u"Gr\u00FC\u00DFe \u2713", 5,
                                   "\xEF\xBB\xBF"
                                   "Gr\xC3\xBC\xC3\x9F"
                                   "e \xE2\x9C\x93"},
                        TRoundTrip{"utf8", u"\u0394x", 4, "\xCE\x94x"},
                        TRoundTrip{"filtered_numeric", u"a1b2c3", 1, "123"},
                        TRoundTrip{"many_blocks_bytes", Widened(LONG_BYTES), 3, LONG_BYTES},
                        TRoundTrip{"many_blocks_digits", Widened(LONG_DIGITS), 0, LONG_DIGITS}),
        testing::Values(LEVEL_L, LEVEL_M, LEVEL_Q, LEVEL_H)),
    [](const auto& Info) {
      // Yields names such as "digits_L"; googletest needs them unique and made of letters, digits
      // and underscores.
      return std::string(std::get<0>(Info.param).Name) + "_" + LEVEL_NAMES[std::get<1>(Info.param)];
    });

}  // namespace

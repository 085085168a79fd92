// SPDX-License-Identifier: MIT
// Every QR symbol made with optimal segments, read back by zbar (an independent decoder), must
// carry the bytes of the text's form: the split changes the modes, never the data. Its data bits
// must be the fewest that the oracle's search finds at the chosen version's widths, plus the ECI
// header, and the version before it must be too small for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "tests/support/ResultGrid.h"
#include "tests/support/SegmentOracle.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/ZbarDecode.h"

namespace qrcode {
namespace {

// The ECI header: the mode indicator 0111 and the designator in one byte (ISO/IEC 18004 7.4.2).
constexpr int QR_ECI_BITS = 12;

void ExpectReadBack(const std::u16string& Text, int Option, int Level, bool Eci) {
  TEncodeSettings S;
  S.Encoding = static_cast<TQRCodeEncoding>(Option);
  S.Level = Level;
  S.Eci = Eci;
  S.Segmentation = TSegmentation::sgOptimal;
  const TEncodeResult R = Encode(Text, S);
  ASSERT_TRUE(R.Ok()) << FailureMessage(R, S);
  const auto Decoded =
      tavolux::test::DecodeGrid(tavolux::test::GridOf(R), 4, R.Width > 100 ? 4 : 3);
  // UTF-8 beyond ASCII goes behind the designator under optimal, asked for or not, and so
  // without the byte-order mark.
  const std::string Utf8 = tavolux::test::Utf8Of(Text);
  const bool Beyond = tavolux::test::ExpectedPayload(Text, Option).Utf8 &&
                      std::any_of(Utf8.begin(), Utf8.end(),
                                  [](char C) { return static_cast<unsigned char>(C) >= 0x80; });
  const tavolux::test::TPayload Payload =
      tavolux::test::ExpectedPayload(Text, Option, Eci || Beyond);
  EXPECT_EQ(R.Eci, Payload.Utf8 && (Eci || Beyond));
  const std::string Form = Payload.Characters;
  ASSERT_TRUE(Decoded.has_value()) << "zbar found no symbol, version " << R.VersionName;
  EXPECT_EQ(*Decoded, Form) << R.Segments.size() << " segments, version " << R.VersionName;

  const std::vector<std::uint8_t> Bytes(Form.begin(), Form.end());
  const auto Fewest = [&](int Version) {
    return tavolux::test::OracleFewestBitsQuadratic(Bytes, tavolux::test::OracleQrWidths(Version),
                                                    false) +
           (R.Eci ? QR_ECI_BITS : 0);
  };
  EXPECT_EQ(R.DataBits, Fewest(R.Version)) << "version " << R.VersionName;
  if (R.Version > 1) {
    EXPECT_GT(Fewest(R.Version - 1), 8 * tavolux::test::DataCodewords[Level][R.Version - 2])
        << "version " << R.Version - 1 << " holds it";
  }
}

// Texts whose best split has several segments: digits and capitals inside lower case, in every
// byte form, at every level, with and without the ECI header.
TEST(SegmentationRoundTrip, MixedTextsEveryFormAndLevel) {
  const std::u16string Texts[] = {
      u"https://shop.example.com/ORDER/12345678901234567890?ref=ABCDEFGH",
      u"a1234567b ABCDEFGHIJKLMN 9876543210 xyz",
      u"Caf\u00e9 cr\u00e8me 0123456789012 TOTAL: 12.50 EUR",
      u"\u20ac 1234567890 \u4e2d\u6587 HELLO WORLD \U0001F600 42",
  };
  for (const auto& Text : Texts) {
    for (const int Option : {3, 4, 5}) {
      if (tavolux::test::ExpectedPayload(Text, Option).Characters.empty()) {
        continue;
      }
      for (int Level = LEVEL_L; Level <= LEVEL_H; ++Level) {
        for (const bool Eci : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << "option " << Option << ", level " << Level << ", ECI " << Eci);
          ExpectReadBack(Text, Option, Level, Eci);
        }
      }
    }
  }
}

// Seeded random texts of runs of digits, capitals and lower case, long enough for the larger
// width classes.
TEST(SegmentationRoundTrip, RandomRunsOfEveryKind) {
  const std::uint32_t Seed = 16122026;
  SCOPED_TRACE(testing::Message() << "seed " << Seed);
  std::mt19937 Random(Seed);
  const std::u16string Alphabets[] = {u"0123456789", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:",
                                      u"abcdefghijklmnopqrstuvwxyz?=&_", u"\u00e9\u00fc\u00df"};
  for (int Round = 0; Round < 24; ++Round) {
    std::u16string Text;
    const int Runs = std::uniform_int_distribution<int>(1, 30)(Random);
    for (int I = 0; I < Runs; ++I) {
      const auto& Alphabet = Alphabets[std::uniform_int_distribution<int>(0, 3)(Random)];
      const int Length = std::uniform_int_distribution<int>(1, 40)(Random);
      for (int K = 0; K < Length; ++K) {
        Text +=
            Alphabet[std::uniform_int_distribution<std::size_t>(0, Alphabet.size() - 1)(Random)];
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << Round << ", " << Text.size() << " characters");
    ExpectReadBack(Text, Round % 2 == 0 ? 3 : 4, LEVEL_L, false);
  }
}

}  // namespace
}  // namespace qrcode

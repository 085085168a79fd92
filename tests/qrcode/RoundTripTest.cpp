// SPDX-License-Identifier: MIT
// Every symbol read back by zbar, an independent decoder, must carry exactly the bytes meant.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qrcode/QRCodeGenerator.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/ZbarDecode.h"

namespace qrcode {
namespace {

// What the symbol must carry, from the independent oracle.
std::string Expected(const std::u16string& Text, int Option, bool Eci = false) {
  return tavolux::test::ExpectedPayload(Text, Option, Eci).Characters;
}

void ExpectRoundTrip(const std::u16string& Text, int Option, int Level = LEVEL_L,
                     bool Eci = false) {
  const T2DBooleanArray Grid = GenerateQRCode(Text, Option, Level, Eci);
  ASSERT_FALSE(Grid.empty());
  const auto Decoded = tavolux::test::DecodeGrid(Grid, 4, Grid.size() > 100 ? 4 : 3);
  ASSERT_TRUE(Decoded.has_value()) << "zbar found no symbol, side " << Grid.size();
  EXPECT_EQ(*Decoded, Expected(Text, Option, Eci)) << "side " << Grid.size();
}

TEST(RoundTrip, EveryOption) {
  const std::u16string Texts[] = {
      u"https://www.example.com",
      u"01234567890123456789",
      u"HELLO WORLD $%*+-./:",
      u"Caf\u00e9 cr\u00e8me \u00bd",
      u"\u0394\u03b5\u03bb\u03c4\u03b1 \u4e2d\u6587 \U0001F600 a",
      u"Mixed 123 abc XYZ :/?",
  };
  for (const auto& Text : Texts) {
    for (int Option = 0; Option <= 5; ++Option) {
      SCOPED_TRACE(testing::Message() << "option " << Option);
      if (Expected(Text, Option).empty() && Option != 0) {
        continue;  // zbar reports nothing for an empty segment
      }
      ExpectRoundTrip(Text, Option);
    }
  }
}

// Every level, with and without the ECI header: the header must not disturb what a reader gets.
TEST(RoundTrip, EveryLevelWithAndWithoutEci) {
  const std::u16string Texts[] = {
      u"https://www.example.com/a?b=c",
      u"0123456789012345678901234567890123456789",
      u"HELLO WORLD $%*+-./:",
      u"Caf\u00e9 cr\u00e8me \u00bd",
      u"\u0394\u03b5\u03bb\u03c4\u03b1 \u4e2d\u6587 \U0001F600 a",
  };
  for (const auto& Text : Texts) {
    for (int Level = LEVEL_L; Level <= LEVEL_H; ++Level) {
      for (const bool Eci : {false, true}) {
        for (int Option = 0; Option <= 5; ++Option) {
          SCOPED_TRACE(testing::Message()
                       << "level " << Level << ", ECI " << Eci << ", option " << Option);
          if (Expected(Text, Option).empty()) {
            continue;  // zbar reports nothing for an empty segment
          }
          ExpectRoundTrip(Text, Option, Level, Eci);
        }
      }
    }
  }
}

TEST(RoundTrip, EveryVersion) {
  // For each version a byte text that fills it exactly: capacity minus the 4-bit mode and the
  // count field, in whole bytes.
  for (int V = 1; V <= 40; ++V) {
    SCOPED_TRACE(V);
    const int CountBits = V <= 9 ? 8 : 16;
    const int Bytes = (8 * tavolux::test::DataCodewords[0][V - 1] - 4 - CountBits) / 8;
    std::u16string Text;
    for (int I = 0; I < Bytes; ++I) {
      Text += static_cast<char16_t>(u'a' + (I * 7 + V) % 26);
    }
    ASSERT_EQ(GenerateQRCode(Text, 3).size(), static_cast<std::size_t>(17 + 4 * V));
    ExpectRoundTrip(Text, 3);
  }
}

TEST(RoundTrip, LargestTextOfEachMode) {
  std::u16string Digits, Alnum, Latin1, Wide;
  for (int I = 0; I < 7089; ++I) {
    Digits += static_cast<char16_t>(u'0' + (I * 31 + 7) % 10);
  }
  const std::u16string Set = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  for (int I = 0; I < 4296; ++I) {
    Alnum += Set[(I * 17 + 3) % Set.size()];
  }
  for (int I = 0; I < 2953; ++I) {
    Latin1 += static_cast<char16_t>(32 + (I * 13) % 224);
  }
  for (int I = 0; I < 983; ++I) {
    Wide += static_cast<char16_t>(0x4e00 + I);  // 2949 UTF-8 bytes behind the mark
  }
  ExpectRoundTrip(Digits, 0);
  ExpectRoundTrip(Alnum, 0);
  ExpectRoundTrip(Latin1, 3);
  ExpectRoundTrip(Wide, 0);
  ExpectRoundTrip(Wide + u"ab", 4);
}

TEST(RoundTrip, RandomTexts) {
  std::mt19937 Random(4242);
  const std::u16string Alphabets[] = {
      u"0123456789",
      u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:",
      u"abcdefghijklmnopqrstuvwxyz0123456789:/.?=&-_ABC",
      u"\u00e0\u00e9\u00ee\u00f5\u00fc\u00ff\u00a1 ~xyz",
      u"\u0394\u4e2d\U0001F600\u00e9a",
  };
  std::uniform_int_distribution<int> LengthOf(1, 400);
  for (int Round = 0; Round < 60; ++Round) {
    const auto& Alphabet = Alphabets[Round % 5];
    std::uniform_int_distribution<std::size_t> Pick(0, Alphabet.size() - 1);
    std::u16string Text;
    const int Length = LengthOf(Random);
    for (int I = 0; I < Length; ++I) {
      Text += Alphabet[Pick(Random)];
    }
    const int Option = Round % 6;
    if (Expected(Text, Option).empty()) {
      continue;
    }
    SCOPED_TRACE(testing::Message() << "round " << Round << ", option " << Option);
    ExpectRoundTrip(Text, Option);
  }
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
// A structured-append series (ISO/IEC 18004 8): the headers, the parity worked out here from the
// message's bytes, one version for every part, UTF-8 never cut inside a character, and the
// settings a series refuses. (tests/cli reads whole series back with zbar.)

#include "qrcode/StructuredAppend.h"

#include <gtest/gtest.h>

#include <string>

using namespace qrcode;

namespace {

struct TSeriesCase {
  const char* Name;
  std::u16string Text;
  TQRCodeEncoding Encoding;
  int Parts;
  // The message's data as a reader gets it back, for the parity.
  std::string Data;
};

// UTF-16 of ASCII.
std::u16string Wide(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

TEST(StructuredAppendTest, HeadersParityAndOneVersion) {
  const TSeriesCase Cases[] = {
      {"Digits", Wide(std::string(300, '7')), TQRCodeEncoding::qrAuto, 3, std::string(300, '7')},
      {"Alphanumeric", Wide("HELLO WORLD 12345 $%*+-./:"), TQRCodeEncoding::qrAuto, 2,
       "HELLO WORLD 12345 $%*+-./:"},
      {"Latin1", u"Grüße aus Köln, zweimal: Grüße aus Köln", TQRCodeEncoding::qrAuto, 4,
       "Gr\xFC\xDF"
       "e aus K\xF6ln, zweimal: Gr\xFC\xDF"
       "e aus K\xF6ln"},
      // Auto beyond ISO-8859-1: the byte-order mark once, in front of the whole message.
      {"Utf8WithMark", u"日本語のテキスト、日本語のテキスト", TQRCodeEncoding::qrAuto, 5,
       "\xEF\xBB\xBF日本語のテキスト、日本語のテキスト"},
      {"Sixteen", Wide(std::string(64, 'a')), TQRCodeEncoding::qrUTF8NoBOM, 16,
       std::string(64, 'a')},
  };
  for (const auto& Case : Cases) {
    TEncodeSettings Settings;
    Settings.Encoding = Case.Encoding;
    const TSeries Series = EncodeSeries(Case.Text, Settings, Case.Parts);
    ASSERT_TRUE(Series.Ok()) << Case.Name << ": " << Series.Reason;
    ASSERT_EQ(Series.Symbols.size(), static_cast<std::size_t>(Case.Parts)) << Case.Name;
    std::uint8_t Parity = 0;
    for (const char C : Case.Data) {
      Parity ^= static_cast<std::uint8_t>(C);
    }
    int Chars = 0;
    for (int I = 0; I < Case.Parts; ++I) {
      const TEncodeResult& Symbol = Series.Symbols[static_cast<std::size_t>(I)];
      const TStructuredAppend& Header = Series.Headers[static_cast<std::size_t>(I)];
      EXPECT_EQ(Header.Index, I) << Case.Name;
      EXPECT_EQ(Header.Total, Case.Parts) << Case.Name;
      EXPECT_EQ(Header.Parity, Parity) << Case.Name;
      EXPECT_EQ(Symbol.Version, Series.Symbols.front().Version) << Case.Name;
      // The header is the first segment, 20 bits.
      ASSERT_FALSE(Symbol.Segments.empty());
      EXPECT_EQ(Symbol.Segments.front().Mode, TMode::qmStructuredAppend) << Case.Name;
      EXPECT_EQ(Symbol.Segments.front().Bits, 20) << Case.Name;
      for (std::size_t K = 1; K < Symbol.Segments.size(); ++K) {
        Chars += Symbol.Segments[K].Chars;
      }
    }
    // Every unit of the message in exactly one part.
    EXPECT_EQ(Chars, static_cast<int>(Case.Data.size())) << Case.Name;
  }
}

TEST(StructuredAppendTest, Utf8IsNeverCutInsideACharacter) {
  // Three-byte characters: an even cut of 10 bytes into 3 would fall inside one.
  TEncodeSettings Settings;
  Settings.Encoding = TQRCodeEncoding::qrUTF8NoBOM;
  const TSeries Series = EncodeSeries(u"€€€€", Settings, 3);
  ASSERT_TRUE(Series.Ok()) << Series.Reason;
  for (const TEncodeResult& Symbol : Series.Symbols) {
    // Byte segments of whole characters only.
    EXPECT_EQ(Symbol.Segments.back().Chars % 3, 0);
  }
}

TEST(StructuredAppendTest, SettingsASeriesCannotTakeAreRefused) {
  TEncodeSettings Micro;
  Micro.Kind = TSymbolKind::skMicroQR;
  TEncodeSettings Eci;
  Eci.Eci = true;
  TEncodeSettings ShiftJis;
  ShiftJis.Encoding = TQRCodeEncoding::qrShiftJIS;
  const TEncodeSettings Plain;
  struct TRefusal {
    TEncodeSettings Settings;
    std::u16string Text;
    int Parts;
  };
  const TRefusal Refusals[] = {
      {Micro, u"12345", 2},
      {Eci, u"hello", 2},
      {ShiftJis, u"日本", 2},
      {Plain, u"hello", 1},
      {Plain, u"hello", 17},
      {Plain, u"ab", 3},
      {Plain, std::u16string(3000 * 16, u'a'), 16},
  };
  for (const auto& Refusal : Refusals) {
    const TSeries Series = EncodeSeries(Refusal.Text, Refusal.Settings, Refusal.Parts);
    EXPECT_FALSE(Series.Ok());
    EXPECT_NE(Series.Reason, "");
    EXPECT_TRUE(Series.Symbols.empty());
  }
}

}  // namespace

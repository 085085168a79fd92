// SPDX-License-Identifier: MIT
// Which byte data says its character set: the ECI designator 26 in front of UTF-8 when asked for,
// and under optimal segments for UTF-8 beyond ASCII, never with the byte-order mark behind it;
// every other form keeps its bytes (the mark of auto and utf-8-bom included). Counted in bytes
// worked by hand from the texts' UTF-8 and ISO-8859-1 forms.

#include <gtest/gtest.h>

#include <string>

#include "qrcode/Encode.h"

namespace qrcode {
namespace {

struct TFormCase {
  const char* Name;
  TSymbolKind Kind;
  TQRCodeEncoding Encoding;
  TSegmentation Segmentation;
  bool Eci;
  std::u16string Text;
  bool Designator;  // the symbol carries ECI 26
  int Bytes;        // bytes of byte data, a mark included
};

void PrintTo(const TFormCase& C, std::ostream* Out) {
  *Out << C.Name;
}

constexpr auto QR = TSymbolKind::skQR;
constexpr auto MICRO = TSymbolKind::skMicroQR;
constexpr auto RMQR = TSymbolKind::skRMQR;
constexpr auto AUTO = TQRCodeEncoding::qrAuto;
constexpr auto UTF8 = TQRCodeEncoding::qrUTF8NoBOM;
constexpr auto MARKED = TQRCodeEncoding::qrUTF8BOM;
constexpr auto SINGLE = TSegmentation::sgSingle;
constexpr auto OPTIMAL = TSegmentation::sgOptimal;

const TFormCase FORM_CASES[] = {
    // One segment: the bytes as they have always been, unless the designator is asked for.
    {"AutoKeepsItsMark", QR, AUTO, SINGLE, false, u"\u0394", false, 5},
    {"MarkedKeepsItsMark", QR, MARKED, SINGLE, false, u"\u00E9", false, 5},
    {"EciDropsAutosMark", QR, AUTO, SINGLE, true, u"\u0394", true, 2},
    {"EciDropsTheOptionsMark", QR, MARKED, SINGLE, true, u"\u00E9", true, 2},
    {"EciOnAsciiUnderMarked", QR, MARKED, SINGLE, true, u"ab", true, 2},
    {"EciUtf8", QR, UTF8, SINGLE, true, u"\u00E9", true, 2},
    {"EciLeavesLatin1Alone", QR, AUTO, SINGLE, true, u"Caf\u00E9", false, 4},
    {"RmqrEciDropsTheMark", RMQR, AUTO, SINGLE, true, u"\u0394", true, 2},
    // Optimal: UTF-8 beyond ASCII behind the designator, asked for or not.
    {"OptimalAutoBeyondLatin1", QR, AUTO, OPTIMAL, false, u"\u20AC price 12345678901234567890 ok",
     true, 33},
    {"OptimalUtf8BeyondAscii", QR, UTF8, OPTIMAL, false, u"\u00E9t\u00E9 1234567890123456", true,
     22},
    {"OptimalMarkedBeyondAscii", QR, MARKED, OPTIMAL, false, u"\u00E9 1234567890123456", true, 19},
    {"OptimalLatin1Alone", QR, AUTO, OPTIMAL, false, u"Caf\u00E9 12345678901234567890", false, 25},
    {"OptimalAsciiUtf8Alone", QR, UTF8, OPTIMAL, false, u"abc 12345678901234567890", false, 24},
    {"OptimalAsciiKeepsTheMark", QR, MARKED, OPTIMAL, false, u"abc 12345678901234567890", false,
     27},
    {"OptimalRmqr", RMQR, AUTO, OPTIMAL, false, u"\u0394 12345678", true, 11},
    // Micro QR has no ECI: its bytes stay as under one segment.
    {"OptimalMicroKeepsTheMark", MICRO, AUTO, OPTIMAL, false, u"\u03941234", false, 9},
};

class CharacterSet : public testing::TestWithParam<TFormCase> {};

TEST_P(CharacterSet, DesignatorAndBytes) {
  const TFormCase& C = GetParam();
  TEncodeSettings S;
  S.Kind = C.Kind;
  S.Encoding = C.Encoding;
  S.Segmentation = C.Segmentation;
  S.Eci = C.Eci;
  const TEncodeResult R = Encode(C.Text, S);
  ASSERT_TRUE(R.Ok()) << FailureMessage(R, S);
  EXPECT_EQ(R.Eci, C.Designator);
  EXPECT_EQ(R.Used, C.Bytes);
  ASSERT_FALSE(R.Segments.empty());
  EXPECT_EQ(R.Segments.front().Mode == TMode::qmECI, C.Designator);
  int Bytes = 0;
  for (const TSegmentInfo& Segment : R.Segments) {
    // Under optimal, digits and capitals may go in segments of their own, one byte a character.
    Bytes += Segment.Mode == TMode::qmECI ? 0 : Segment.Chars;
  }
  EXPECT_EQ(Bytes, C.Bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, CharacterSet, testing::ValuesIn(FORM_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qrcode

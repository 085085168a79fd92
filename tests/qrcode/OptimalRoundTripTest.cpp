// SPDX-License-Identifier: MIT
// Optimal segments read back with zbar: every symbol of a table of mixed texts (and Kanji under
// Shift JIS) must give exactly the byte form it was made from.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/ShiftJis.h"
#include "tests/support/ResultGrid.h"
#include "tests/support/ZbarDecode.h"

namespace qrcode {
namespace {

using tavolux::test::GridOf;

// One case of the table. Encoding does double duty: it is passed to the encoder and also decides
// how the expected bytes are built from Text.
struct TRoundTrip {
  // Becomes the test's name, so it must be unique in the table and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* Name;
  std::u16string Text;
  TQRCodeEncoding Encoding;
};

class OptimalRoundTrip : public testing::TestWithParam<TRoundTrip> {};

TEST_P(OptimalRoundTrip, ZbarReadsTheByteForm) {
  const TRoundTrip& C = GetParam();
  TEncodeSettings S;
  S.Encoding = C.Encoding;
  S.Segmentation = TSegmentation::sgOptimal;
  const TEncodeResult R = Encode(C.Text, S);
  ASSERT_TRUE(R.Ok()) << FailureMessage(R, S);
  std::string Expected;
  if (C.Encoding == TQRCodeEncoding::qrShiftJIS) {
    char32_t Bad = 0;
    ASSERT_TRUE(ToShiftJis(C.Text, Expected, Bad));
  } else {
    // One byte per UTF-16 unit is right only while these texts stay in ASCII, as all the table's
    // do. A unit above U+00FF would lose its high byte in the cast.
    for (const char16_t U : C.Text) {
      Expected += static_cast<char>(U);
    }
  }
  // A symbol is 17 + 4 x version modules wide, so the last argument becomes 4 from version 21 (101
  // modules) on.
  const auto Read = tavolux::test::DecodeGrid(GridOf(R), 4, R.Width > 100 ? 4 : 3);
  ASSERT_TRUE(Read.has_value()) << R.VersionName;
  EXPECT_EQ(*Read, Expected) << R.Segments.size() << " segments";
}

// Repeats Piece to reach larger versions: the 25 characters of many_segments taken 12 times make
// 300. Zero Times gives an empty text.
std::u16string Long(const std::u16string& Piece, int Times) {
  std::u16string S;
  for (int I = 0; I < Times; ++I) {
    S += Piece;
  }
  return S;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptimalRoundTrip,
    testing::Values(
        TRoundTrip{"order_code", u"ORDER-2026/12/16 #000123456789 ok", TQRCodeEncoding::qrISO88591},
        TRoundTrip{"link_with_number", u"https://example.com/item?id=12345678901234567890",
                   TQRCodeEncoding::qrISO88591},
        TRoundTrip{"auto_alphanumeric_and_digits", u"ABC123456789DEF", TQRCodeEncoding::qrAuto},
        TRoundTrip{"many_segments", Long(u"ab1234567AB:CD/9876543210", 12),
                   TQRCodeEncoding::qrISO88591},
        TRoundTrip{"version_10_and_up", Long(u"Item 0123456789012345 PRICE:", 14),
                   TQRCodeEncoding::qrISO88591},
        TRoundTrip{"kanji_and_digits", u"\u65E5\u672C\u8A9E 2026\u5E74",
                   TQRCodeEncoding::qrShiftJIS},
        TRoundTrip{"kanji_only", u"\u70B9\u8317\u65E5\u672C", TQRCodeEncoding::qrShiftJIS}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qrcode

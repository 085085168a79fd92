// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "qrcode/reference/Encoder.h"

namespace qrcode {
namespace {

// Checks how a text and an option number become a segment mode and the characters that the mode
// will carry. ChooseMode takes the option by reference and may replace it, and FilterContent is
// then given the updated value, so the calls must run in that order. The remaining tests cover
// control characters, modes that carry no text and the character codes of the alphanumeric set.
constexpr int kAuto = 0, kNumeric = 1, kAlphanumeric = 2, kISO = 3, kUTF8 = 4, kUTF8BOM = 5;

// OptionAfter differs from Option only where automatic choice ends in byte mode: 0 then becomes 3
// or 5. Automatic numeric and alphanumeric leave it at 0.
struct ModeCase {
  std::u16string Text;
  int Option;
  TMode Mode;
  int OptionAfter;
  std::u16string Filtered;
};

class ChooseAndFilter : public testing::TestWithParam<ModeCase> {};

TEST_P(ChooseAndFilter, ModeOptionAndFilteredText) {
  const ModeCase& C = GetParam();
  TEncoder Encoder;
  // A local copy, since the parameter is const and ChooseMode writes to its argument.
  int Option = C.Option;
  const TMode Mode = Encoder.ChooseMode(C.Text, Option);
  EXPECT_EQ(Mode, C.Mode);
  EXPECT_EQ(Option, C.OptionAfter);
  EXPECT_EQ(Encoder.FilterContent(C.Text, Mode, Option), C.Filtered);
  EXPECT_FALSE(Encoder.EncoderError());
}

const std::u16string kDelta = u"a\u0394b";
// One character beyond U+FFFF takes two code units, so this text has three units.
const std::u16string kSurrogates = u"x\U0001F600";

// The edge between the two automatic byte forms is pinned from both sides: U+00FF still gives
// option 3, U+0100 gives 5. Empty text counts as neither numeric nor alphanumeric and ends at 5.
// The unpaired surrogate passes the filter unchanged.
INSTANTIATE_TEST_SUITE_P(
    Options, ChooseAndFilter,
    testing::Values(
        // Auto looks at the whole text.
        ModeCase{u"0123", kAuto, TMode::qmNumeric, kAuto, u"0123"},
        ModeCase{u"AB-12:X0", kAuto, TMode::qmAlphanumeric, kAuto, u"AB-12:X0"},
        ModeCase{u" $%*+-./:", kAuto, TMode::qmAlphanumeric, kAuto, u" $%*+-./:"},
        ModeCase{u"ab12", kAuto, TMode::qmByte, kISO, u"ab12"},
        ModeCase{u"caf\u00e9", kAuto, TMode::qmByte, kISO, u"caf\u00e9"},
        ModeCase{u"\u00ff", kAuto, TMode::qmByte, kISO, u"\u00ff"},
        // Beyond ISO-8859-1, Auto takes UTF-8 behind a byte-order mark.
        ModeCase{kDelta, kAuto, TMode::qmByte, kUTF8BOM, kDelta},
        ModeCase{u"\u0100", kAuto, TMode::qmByte, kUTF8BOM, u"\u0100"},
        ModeCase{kSurrogates, kAuto, TMode::qmByte, kUTF8BOM, kSurrogates},
        ModeCase{u"", kAuto, TMode::qmByte, kUTF8BOM, u""},
        // An explicit option never looks at the text, and the filter drops what it cannot carry.
        ModeCase{u"A1B2", kNumeric, TMode::qmNumeric, kNumeric, u"12"},
        ModeCase{u"abc", kNumeric, TMode::qmNumeric, kNumeric, u""},
        ModeCase{u"\uff11", kNumeric, TMode::qmNumeric, kNumeric, u""},  // full-width digit
        ModeCase{u"a0:b", kAlphanumeric, TMode::qmAlphanumeric, kAlphanumeric, u"0:"},
        ModeCase{u"Hello World", kAlphanumeric, TMode::qmAlphanumeric, kAlphanumeric, u"H W"},
        ModeCase{kDelta, kISO, TMode::qmByte, kISO, u"ab"},
        ModeCase{u"123", kISO, TMode::qmByte, kISO, u"123"},
        ModeCase{kDelta, kUTF8, TMode::qmByte, kUTF8, kDelta},
        ModeCase{kSurrogates, kUTF8BOM, TMode::qmByte, kUTF8BOM, kSurrogates},
        ModeCase{std::u16string(1, u'\xD800'), kUTF8, TMode::qmByte, kUTF8,
                 std::u16string(1, u'\xD800')},
        // Options beyond the list are byte mode with nothing to carry.
        ModeCase{u"abc", 6, TMode::qmByte, 6, u""}, ModeCase{u"abc", -1, TMode::qmByte, -1, u""}));

TEST(ChooseMode, NulAndControlCharactersAreBytes) {
  TEncoder Encoder;
  int Option = kAuto;
  // The explicit length keeps the embedded NUL; without it the string would end after "A".
  const std::u16string Text(u"A\0B", 3);
  EXPECT_EQ(Encoder.ChooseMode(Text, Option), TMode::qmByte);
  EXPECT_EQ(Option, kISO);
  EXPECT_EQ(Encoder.FilterContent(Text, TMode::qmByte, Option), Text);
}

TEST(FilterContent, OtherModesKeepNothing) {
  TEncoder Encoder;
  EXPECT_EQ(Encoder.FilterContent(u"123", TMode::qmKanji, kAuto), u"");
  EXPECT_EQ(Encoder.FilterContent(u"123", TMode::qmTerminator, kAuto), u"");
}

TEST(GetAlphanumericCode, WholeRange) {
  // A character's position here is its code: "A" is 10, the space 36 and ":" 44.
  const std::u16string Set = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  for (int Code = -5; Code < 70000; ++Code) {
    // The range check comes before the narrowing cast. Otherwise 65584 (0x10030) would wrap to "0"
    // and be expected to give 0 instead of -1.
    const auto Pos =
        Code >= 0 && Code < 0x10000 ? Set.find(static_cast<char16_t>(Code)) : std::u16string::npos;
    const int Expected = Pos == std::u16string::npos ? -1 : static_cast<int>(Pos);
    ASSERT_EQ(TEncoder::GetAlphanumericCode(Code), Expected) << Code;
  }
}

}  // namespace
}  // namespace qrcode

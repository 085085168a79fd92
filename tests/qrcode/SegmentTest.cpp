// SPDX-License-Identifier: MIT
// The product's segment and blocks stages on their own: content analysis, what an option leaves
// out, code points, byte forms, and the worked example of ISO/IEC 18004 Annex I as golden
// codewords.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Blocks.h"
#include "qrcode/Content.h"
#include "qrcode/Encode.h"
#include "qrcode/Segment.h"
#include "qrcode/SymbolShape.h"
#include "qrcode/TextForm.h"
#include "qrcode/Unicode.h"

namespace qrcode {
namespace {

// One text and option with the mode, option and filtered text they must lead to. Name becomes the
// suffix of the test's name, so it must be unique within the suite and hold only letters, digits
// and underscores.
struct TModeCase {
  const char* Name;
  std::u16string Text;
  int Option;
  TMode Mode;
  int ResolvedOption;
  std::u16string Filtered;
};

class SegmentContent : public testing::TestWithParam<TModeCase> {};

TEST_P(SegmentContent, ModeOptionAndFilter) {
  const TModeCase& C = GetParam();
  // ChooseMode may rewrite its option argument, so it works on a copy and the case keeps the
  // option asked for. FilterContent must come after it and take the resolved value: for "ab12",
  // option 0 has become 3 by then.
  int Option = C.Option;
  const TMode Mode = ChooseMode(C.Text, Option);
  EXPECT_EQ(Mode, C.Mode);
  EXPECT_EQ(Option, C.ResolvedOption);
  EXPECT_EQ(FilterContent(C.Text, Mode, Option), C.Filtered);
}

// Option 0 stays 0 when digits or the alphanumeric set suffice. Otherwise it resolves to 3 if the
// text fits Latin-1 and to 5 if not, as the delta shows; an empty text also ends at 5. Options
// that are set explicitly never change, even when the filter then leaves nothing, as with "abc"
// under 1.
INSTANTIATE_TEST_SUITE_P(
    Options, SegmentContent,
    testing::Values(
        TModeCase{"auto_digits", u"0123", 0, TMode::qmNumeric, 0, u"0123"},
        TModeCase{"auto_alphanumeric", u"AB-12:X0", 0, TMode::qmAlphanumeric, 0, u"AB-12:X0"},
        TModeCase{"auto_lower_case_is_latin1", u"ab12", 0, TMode::qmByte, 3, u"ab12"},
        TModeCase{"auto_delta_is_utf8", u"a\u0394", 0, TMode::qmByte, 5, u"a\u0394"},
        TModeCase{"auto_surrogate_pair", u"\U0001F600", 0, TMode::qmByte, 5, u"\U0001F600"},
        TModeCase{"auto_empty", u"", 0, TMode::qmByte, 5, u""},
        TModeCase{"numeric_keeps_digits", u"A1B2", 1, TMode::qmNumeric, 1, u"12"},
        TModeCase{"numeric_nothing_left", u"abc", 1, TMode::qmNumeric, 1, u""},
        TModeCase{"alphanumeric_drops_lower_case", u"a0:b", 2, TMode::qmAlphanumeric, 2, u"0:"},
        TModeCase{"latin1_drops_wide", u"a\u0394b", 3, TMode::qmByte, 3, u"ab"},
        TModeCase{"utf8_keeps_all", u"a\u0394", 4, TMode::qmByte, 4, u"a\u0394"},
        TModeCase{"utf8_mark_keeps_all", u"a\u0394", 5, TMode::qmByte, 5, u"a\u0394"},
        TModeCase{"unknown_option_keeps_nothing", u"abc", 9, TMode::qmByte, 9, u""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Characters lists the distinct characters left out, in order of first appearance, while Count
// includes repeats. It is UTF-32, so that a surrogate pair takes one place.
struct TLeftOutCase {
  const char* Name;
  std::u16string Text;
  int Option;
  std::u32string Characters;
  int Count;
};

class SegmentLeftOut : public testing::TestWithParam<TLeftOutCase> {};

// Checking both fields tells a missed repeat from a missed character: "b1a2b" under option 1 loses
// b, a and b, which gives "ba" but a count of 3.
TEST_P(SegmentLeftOut, CharactersEachOnceAndCountedEveryTime) {
  const TLeftOutCase& C = GetParam();
  const TLeftOut Out = LeftOut(C.Text, C.Option);
  EXPECT_EQ(Out.Characters, C.Characters);
  EXPECT_EQ(Out.Count, C.Count);
}

// A pair counts once per appearance, not once per half: two emoji and a euro sign under option 3
// give 3, not 5. A lone surrogate is reported by its own value there, yet options 4 and 5 leave
// nothing out. Values outside the filter options, here 6 and -1, leave out the whole text, while
// option 0 leaves out nothing.
INSTANTIATE_TEST_SUITE_P(
    Options, SegmentLeftOut,
    testing::Values(TLeftOutCase{"auto_takes_everything", u"a\U0001F600\t", 0, U"", 0},
                    TLeftOutCase{"numeric_letters_in_order", u"b1a2b", 1, U"ba", 3},
                    TLeftOutCase{"alphanumeric_lower_case_and_tab", u"A\tb\tB", 2, U"\tb", 3},
                    TLeftOutCase{"latin1_pair_is_one_character", u"\U0001F600a\U0001F600\u20AC", 3,
                                 U"\U0001F600\u20AC", 3},
                    TLeftOutCase{"latin1_lone_surrogate_as_itself", std::u16string{u'a', 0xD83D}, 3,
                                 std::u32string{0xD83D}, 1},
                    TLeftOutCase{"utf8_keeps_lone_surrogates", std::u16string{0xDE00, u'a'}, 4, U"",
                                 0},
                    TLeftOutCase{"utf8_mark_keeps_everything", u"\u20AC\U0001F600", 5, U"", 0},
                    TLeftOutCase{"shift_jis_is_not_a_filter_option", u"ab", 6, U"ab", 2},
                    TLeftOutCase{"unknown_option_keeps_nothing", u"aa", -1, U"a", 2},
                    TLeftOutCase{"empty_text", u"", 1, U"", 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Index counts UTF-16 units, not characters, so it can point into the middle of a pair.
struct TCodePointCase {
  const char* Name;
  std::u16string Text;
  std::size_t Index;
  char32_t CodePoint;
  const char* CodeName;
};

class SegmentCodePoint : public testing::TestWithParam<TCodePointCase> {};

// The name is made from the expected code point rather than the decoded one, so an error in
// decoding does not also show up as an error in naming.
TEST_P(SegmentCodePoint, DecodedAndNamed) {
  const TCodePointCase& C = GetParam();
  EXPECT_EQ(CodePointAt(C.Text, C.Index), C.CodePoint);
  EXPECT_EQ(CodePointName(C.CodePoint), C.CodeName);
}

// Only a high half directly followed by a low half is joined: D83D DE00 gives 0x10000 + 0x3D *
// 0x400 + 0x200 = 0x1F600. A half that is alone, reversed, or reached by an index inside a pair
// comes back as itself. Names have at least four hexadecimal digits, padded with zeros, and grow
// to five or six when needed.
INSTANTIATE_TEST_SUITE_P(
    Forms, SegmentCodePoint,
    testing::Values(
        TCodePointCase{"ascii", u"A", 0, U'A', "U+0041"},
        TCodePointCase{"nul", std::u16string(1, u'\0'), 0, 0, "U+0000"},
        TCodePointCase{"bmp", u"\uFFFF", 0, 0xFFFF, "U+FFFF"},
        TCodePointCase{"pair", u"a\U0001F600", 1, 0x1F600, "U+1F600"},
        TCodePointCase{"last_code_point", u"\U0010FFFF", 0, 0x10FFFF, "U+10FFFF"},
        TCodePointCase{"low_half_of_a_pair", u"\U0001F600", 1, 0xDE00, "U+DE00"},
        TCodePointCase{"high_at_end", std::u16string{u'a', 0xD83D}, 1, 0xD83D, "U+D83D"},
        TCodePointCase{"reversed_pair", std::u16string{0xDE00, 0xD83D}, 0, 0xDE00, "U+DE00"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TUtf8Case {
  const char* Name;
  std::u16string Text;
  std::vector<std::uint8_t> Bytes;
};

class SegmentUtf8 : public testing::TestWithParam<TUtf8Case> {};

TEST_P(SegmentUtf8, Rfc3629) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().Text), GetParam().Bytes);
}

// The texts sit on the edges between lengths: U+07FF is the last code point of two bytes, U+0800
// the first of three and U+FFFF the last of three. A surrogate without its partner becomes U+FFFD,
// bytes EF BF BD. It must not swallow the unit after it, so the a behind a lone high half
// survives, and a reversed pair gives two replacements.
INSTANTIATE_TEST_SUITE_P(
    Forms, SegmentUtf8,
    testing::Values(
        TUtf8Case{"ascii", u"Az", {0x41, 0x7A}},
        TUtf8Case{"two_bytes", u"\u00E9\u07FF", {0xC3, 0xA9, 0xDF, 0xBF}},
        TUtf8Case{"three_bytes", u"\u0800\uFFFF", {0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
        TUtf8Case{"pair", u"\U0001F600", {0xF0, 0x9F, 0x98, 0x80}},
        TUtf8Case{"lone_high", std::u16string{0xD83D, u'a'}, {0xEF, 0xBF, 0xBD, 0x61}},
        TUtf8Case{"lone_low", std::u16string{0xDE00}, {0xEF, 0xBF, 0xBD}},
        TUtf8Case{"high_at_end", std::u16string{u'a', 0xD83D}, {0x61, 0xEF, 0xBF, 0xBD}},
        TUtf8Case{
            "reversed_pair", std::u16string{0xDE00, 0xD83D}, {0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The same letter is one byte in Latin-1 and two in UTF-8, and option 5 alone puts EF BB BF in
// front. Option 0 has no byte form, so a caller has to resolve it first.
TEST(SegmentByteForm, MarkOnlyUnderOptionFive) {
  EXPECT_EQ(ByteFormOf(u"\u00E9", 3), (std::vector<std::uint8_t>{0xE9}));
  EXPECT_EQ(ByteFormOf(u"\u00E9", 4), (std::vector<std::uint8_t>{0xC3, 0xA9}));
  EXPECT_EQ(ByteFormOf(u"\u00E9", 5), (std::vector<std::uint8_t>{0xEF, 0xBB, 0xBF, 0xC3, 0xA9}));
  EXPECT_TRUE(ByteFormOf(u"\u00E9", 0).empty());
}

// The data codewords of Text under Option written at QR version Version, level Level, as the
// encoder writes them: its mode, filter and byte form, then header, count, data, terminator and
// pad codewords in one segment.
std::vector<std::uint8_t> DataCodewords(const std::u16string& Text, int Option, int Version,
                                        int Level, bool Eci) {
  std::vector<std::uint8_t> Bytes;
  TTextForm Form = FormText(Text, Option, false, Bytes);
  // The mark has to go before the run is built, because the run's length is taken from
  // Bytes.size().
  if (Eci) {
    DropMark(Form, Bytes);
  }
  TSymbolShape Shape;
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failure here is recorded
  // and the helper carries on.
  EXPECT_TRUE(MakeShape(TSymbolKind::skQR, Version, Level, Shape));
  const std::vector<TRun> Runs = {{Form.Mode, 0, static_cast<int>(Bytes.size()), Form.Used}};
  std::vector<std::uint8_t> Data;
  WriteStream(Shape, Runs, Bytes.data(), THeaders{Eci, nullptr}, Data);
  return Data;
}

// ISO/IEC 18004 Annex I: "01234567" at version 1-M.
TEST(SegmentGolden, WorkedExampleOfTheStandard) {
  // Encode shows which mode, version and count are chosen; the codewords are checked below by
  // running the stages on the same text.
  TEncodeSettings Settings;
  Settings.Level = LEVEL_M;
  const TEncodeResult R = Encode(u"01234567", Settings);
  EXPECT_EQ(R.Mode, TMode::qmNumeric);
  EXPECT_EQ(R.Version, 1);
  EXPECT_EQ(R.Used, 8);
  // 0001 0000001000 0000001100 0101011001 1000011 0000, then 000 to the byte, then pads.
  const std::vector<std::uint8_t> ExpectedData = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                                  0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
  // The groups 012, 345 and 67 take 10, 10 and 7 bits. With 4 for the mode and 10 for the count
  // that makes 41; the terminator and three zeros bring it to 48, or 6 codewords. Ten pads, EC and
  // 11 in turn, fill the 16 that version 1-M holds.
  const std::vector<std::uint8_t> Data = DataCodewords(u"01234567", 0, 1, LEVEL_M, false);
  EXPECT_EQ(Data, ExpectedData);
  std::vector<std::uint8_t> Final;
  // This size has a single block, so interleaving keeps the data in order and the ten error
  // correction codewords simply follow, 26 in total.
  InterleaveBlocks(Data, 1, 1, Final);
  std::vector<std::uint8_t> Expected = ExpectedData;
  for (const std::uint8_t EC : {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}) {
    Expected.push_back(EC);
  }
  EXPECT_EQ(Final, Expected);
}

// Checks both that Encode reports the header as used and that the stream carries it ahead of the
// byte segment.
TEST(SegmentGolden, EciHeaderInFrontOfUtf8) {
  TEncodeSettings Settings;
  Settings.Encoding = TQRCodeEncoding::qrUTF8NoBOM;
  Settings.Eci = true;
  EXPECT_TRUE(Encode(u"\u00E9", Settings).Eci);
  const std::vector<std::uint8_t> Data = DataCodewords(u"\u00E9", 4, 1, LEVEL_L, true);
  // 0111 00011010 0100 00000010 11000011 10101001 0000, then pads.
  ASSERT_GE(Data.size(), 7u);
  // The header's 12 bits end in the middle of the second codeword, where the byte mode 0100
  // completes it: 0111 0001, then 1010 0100. The count and data are therefore aligned to whole
  // codewords. The count is 2, the UTF-8 bytes of one character, with no byte-order mark. The
  // terminator, filled up with zeros, gives 00, and EC is the first pad.
  EXPECT_EQ(Data[0], 0x71);
  EXPECT_EQ(Data[1], 0xA4);
  EXPECT_EQ(Data[2], 0x02);
  EXPECT_EQ(Data[3], 0xC3);
  EXPECT_EQ(Data[4], 0xA9);
  EXPECT_EQ(Data[5], 0x00);
  EXPECT_EQ(Data[6], 0xEC);
}

}  // namespace
}  // namespace qrcode

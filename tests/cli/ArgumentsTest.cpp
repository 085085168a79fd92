// SPDX-License-Identifier: MIT
// The command-line parser and the text functions on their own: option spellings, the strict
// UTF-8 rules at their exact edges, batch lines and the output pattern.

#include <gtest/gtest.h>

#include "cli/Arguments.h"
#include "cli/Options.h"
#include "cli/Text.h"
#include "payload/Arguments.h"

using namespace tavolux;
using namespace tavolux::cli;

namespace {

// Literal inputs go straight into the parser and the text helpers, and what comes back is compared
// in the same process, so no program is started. ParseArguments returns its options and an error
// text together, and an empty error means success. The value readers answer nullopt for a refusal,
// while the UTF-8 decoder and the word splitter also fill in an error passed by reference. Tables
// hold the many-row cases, and no test depends on another's state or order.
struct TSpelling {
  std::vector<std::string> Arguments;
  // The rows fix the numbers: 0 for auto or not given, then numeric 1, alphanumeric 2, ISO-8859-1
  // 3 and utf-8 4. Reordering the encodings breaks these rows.
  int Encoding;
  int Level;
  // -1 means not given and must stay apart from 0, which is a quiet zone the user asked for.
  int QuietZone;
  int Scale;
  // An unset output is compared as "", so a row cannot tell it from an output given as an empty
  // string.
  const char* Output;
};

TEST(ArgumentsTest, EveryOptionSpelling) {
  // Short options take their value apart or glued on: in "-lq" the q is the value of -l, giving
  // level 2, and does not start a -q option. Level letters count in either case.
  const TSpelling Spellings[] = {
      {{"x"}, 0, -1, -1, 8, ""},  // level and quiet zone not given: the kind's defaults
      {{"-e", "numeric", "-l", "M", "-q", "0", "-s", "1", "-o", "a.png", "x"}, 1, 1, 0, 1, "a.png"},
      {{"-ealphanumeric", "-lq", "-q2", "-s100", "-oa.svg", "x"}, 2, 2, 2, 100, "a.svg"},
      {{"--encoding", "ISO-8859-1", "--level", "h", "--quiet-zone", "100", "--scale", "3",
        "--output", "b.pdf", "x"},
       3,
       3,
       100,
       3,
       "b.pdf"},
      {{"--encoding=utf-8", "--level=L", "--quiet-zone=7", "--scale=9", "--output=-", "x"},
       4,
       0,
       7,
       9,
       "-"},
      {{"-e", "utf-8-bom", "-e", "auto", "x"}, 0, -1, -1, 8, ""},  // the last one counts
  };
  for (const auto& Spelling : Spellings) {
    const TParsed Parsed = ParseArguments(Spelling.Arguments);
    ASSERT_EQ(Parsed.Error, "") << Spelling.Arguments.front();
    EXPECT_EQ(Parsed.Options.Encoding, Spelling.Encoding);
    EXPECT_EQ(Parsed.Options.Level, Spelling.Level);
    EXPECT_EQ(Parsed.Options.QuietZone, Spelling.QuietZone);
    EXPECT_EQ(Parsed.Options.Scale, Spelling.Scale);
    EXPECT_EQ(Parsed.Options.Output.value_or(""), Spelling.Output);
    EXPECT_EQ(Parsed.Options.Text, "x");
  }
}

TEST(ArgumentsTest, SymbolChoices) {
  const TParsed Parsed =
      ParseArguments({"--symbol", "MICRO", "--symversion=M3", "--mask", "2", "--boost",
                      "--segments", "optimal", "-e", "shift-jis", "-f", "json", "x"});
  ASSERT_EQ(Parsed.Error, "");
  EXPECT_EQ(Parsed.Options.Symbol, 1);
  EXPECT_EQ(Parsed.Options.SymVersion, "M3");
  EXPECT_EQ(Parsed.Options.Mask, 2);
  EXPECT_TRUE(Parsed.Options.Boost);
  EXPECT_EQ(Parsed.Options.Segments, 1);
  EXPECT_EQ(Parsed.Options.Encoding, 6);
  EXPECT_EQ(Parsed.Options.Format, TFormat::fmJson);
  // Sixteen parts are accepted, while 17 and 1 are refused.
  EXPECT_EQ(ParseArguments({"--parts", "16", "-o", "c-{p}.png", "x"}).Options.Parts, 16);
  EXPECT_NE(ParseArguments({"--parts", "17", "-o", "c-{p}.png", "x"}).Error, "");
  EXPECT_NE(ParseArguments({"--parts", "1", "-o", "c-{p}.png", "x"}).Error, "");
  // The message is searched for {p} because 2 is refused here for the pattern, not for the count:
  // without the mark, both parts would get the same file name.
  EXPECT_NE(ParseArguments({"--parts", "2", "-o", "c.png", "x"}).Error.find("{p}"),
            std::string::npos);
  EXPECT_NE(ParseArguments({"--mask", "8", "x"}).Error, "");
  EXPECT_NE(ParseArguments({"--symbol", "aztec", "x"}).Error, "");
  // A refused value leaves the option as it was, even where --help wins over the error.
  const TParsed Refused =
      ParseArguments({"--symbol", "rmqr", "--symbol", "aztec", "--segments", "best", "-h"});
  EXPECT_EQ(Refused.Error, "");
  // The two values cover both ways of staying unchanged: 2 was set by the accepted rmqr before
  // aztec was refused, and 0 is the default that "best" never replaced.
  EXPECT_EQ(Refused.Options.Symbol, 2);
  EXPECT_EQ(Refused.Options.Segments, 0);
  // json needs no file, even in a batch.
  EXPECT_EQ(ParseArguments({"--batch", "-", "-f", "json"}).Error, "");
  EXPECT_EQ(FormatByExtension("code.JSON"), TFormat::fmJson);
}

TEST(ArgumentsTest, TextsThatLookLikeOptions) {
  EXPECT_EQ(ParseArguments({"--", "-q"}).Options.Text, "-q");
  // "-" stands for standard input, as for cat; with -i or --batch it stays a TEXT, refused.
  EXPECT_EQ(ParseArguments({"-"}).Options.Text, std::nullopt);
  EXPECT_EQ(ParseArguments({"-"}).Options.Input, "-");
  EXPECT_EQ(ParseArguments({"-i", "a.txt", "-"}).Error, "give either TEXT or --input, not both");
  // The word after -f is its value, so "txt" is used up there and does not count as TEXT.
  EXPECT_EQ(ParseArguments({"-f", "txt"}).Options.Text, std::nullopt);
  // A leading minus makes an option even before a digit; such a text has to follow "--", as "-q"
  // does above.
  EXPECT_NE(ParseArguments({"-5"}).Error, "");
}

TEST(ArgumentsTest, FormatsByNameAndExtension) {
  // Only the dot in the last path component counts, so the folder b.c does not matter here and
  // a.png/code below has no extension.
  EXPECT_EQ(FormatByExtension("a/b.c/code.PNG"), TFormat::fmPng);
  EXPECT_EQ(FormatByExtension("code.jpg"), TFormat::fmJpg);
  // The terminal format can be chosen by name but not by a file's extension.
  EXPECT_EQ(FormatByExtension("code.term"), std::nullopt);
  EXPECT_EQ(FormatByExtension("a.png/code"), std::nullopt);
  EXPECT_EQ(FormatByExtension("code"), std::nullopt);
  EXPECT_EQ(FormatByName("term"), TFormat::fmTerm);
  EXPECT_EQ(ParseArguments({"-f", "TERM", "x"}).Options.Format, TFormat::fmTerm);
}

TEST(ArgumentsTest, ColoursAndLengthsAtTheirEdges) {
  struct TColourCase {
    const char* Text;
    // Six digits give an opaque colour with alpha 255; with eight, the last pair is the alpha, so
    // 12345678 has alpha 0x78. Other lengths give nullopt.
    std::optional<render::TColour> Colour;
  };
  const TColourCase Colours[] = {
      {"000000", render::TColour{0, 0, 0, 255}},
      {"#1a237E", render::TColour{0x1A, 0x23, 0x7E, 255}},
      {"FFFFFF00", render::TColour{255, 255, 255, 0}},
      {"12345678", render::TColour{0x12, 0x34, 0x56, 0x78}},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"FFFFF", std::nullopt},
      {"FFFFFFF", std::nullopt},
      {"FFFFFFFFF", std::nullopt},
      {"GGGGGG", std::nullopt},
      {"##FFFFFF", std::nullopt},
      {" FFFFFF", std::nullopt},
  };
  for (const auto& Case : Colours) {
    EXPECT_EQ(ParseColour(Case.Text), Case.Colour) << Case.Text;
  }
  struct TLengthCase {
    const char* Text;
    // Whole hundredths keep the comparison exact: "25.4" becomes 2540, as a single decimal counts
    // as tenths. The accepted range runs from 1 to 100000, both included.
    std::optional<int> Hundredths;
  };
  const TLengthCase Lengths[] = {
      {"25", 2500},          {"25.4", 2540},           {"0.01", 1},
      {"1000", 100000},      {"1000.00", 100000},      {"1000.01", std::nullopt},
      {"0", std::nullopt},   {"0.00", std::nullopt},   {"25.", std::nullopt},
      {".5", std::nullopt},  {"25.123", std::nullopt}, {"-1", std::nullopt},
      {"1e2", std::nullopt}, {"25,4", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& Case : Lengths) {
    EXPECT_EQ(ParseMillimetres(Case.Text), Case.Hundredths) << Case.Text;
  }
}

TEST(ArgumentsTest, ContrastAtTheFortyPerCentEdge) {
  const render::TColour White{255, 255, 255, 255};
  // A grey of 153 is 40 % of the range below white; 154 is not.
  EXPECT_EQ(ContrastProblem({153, 153, 153, 255}, White), "");
  // The limit itself passes: (255 - 153) / 255 is exactly 0.40, while (255 - 154) / 255 is about
  // 0.396.
  EXPECT_NE(ContrastProblem({154, 154, 154, 255}, White), "");
  // Laid over white: a transparent light colour is white, a faint dark one is light.
  EXPECT_EQ(ContrastProblem({0, 0, 0, 255}, {0, 0, 0, 0}), "");
  // Alpha 0x40 is about a quarter, so black over white comes out near 191, only some 25 % below
  // white.
  EXPECT_NE(ContrastProblem({0, 0, 0, 0x40}, White), "");
  // The dark colour comes first and the light one second. Swapped or equal colours get a message
  // of their own, not the one for weak contrast.
  EXPECT_NE(ContrastProblem(White, {0, 0, 0, 255}).find("not darker"), std::string::npos);
  EXPECT_NE(ContrastProblem(White, White).find("not darker"), std::string::npos);
  // Green weighs most in luma: pure blue on white passes, pure yellow on white does not.
  EXPECT_EQ(ContrastProblem({0, 0, 255, 255}, White), "");
  // Yellow differs from white only by the missing blue, which weighs little, so it stays under 40
  // %; blue lacks both red and green.
  EXPECT_NE(ContrastProblem({255, 255, 0, 255}, White), "");
}

TEST(ArgumentsTest, HelpFitsAHundredColumns) {
  const std::string Help = HelpText();
  std::size_t Column = 0;
  // Columns are counted as code points: a UTF-8 continuation byte has the top bits 10, and masking
  // with 0xC0 finds and skips it, so a two-byte letter counts once.
  for (const char C : Help) {
    if (C == '\n') {
      Column = 0;
    } else if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) {
      ++Column;
      EXPECT_LE(Column, 100u) << Help;
    }
  }
}

TEST(ArgumentsTest, PatternReplacesEveryNumberMark) {
  EXPECT_EQ(ExpandPattern("code-{n}.png", 12), "code-12.png");
  EXPECT_EQ(ExpandPattern("{n}/{n}{n}.svg", 3), "3/33.svg");
  // An unknown mark and an unclosed one are copied through unchanged.
  EXPECT_EQ(ExpandPattern("{m}{n", 3), "{m}{n");
  // The number goes in first, giving "c-12-{p}.png"; the part can follow because ExpandPattern
  // leaves {p} alone.
  EXPECT_EQ(ExpandPart(ExpandPattern("c-{n}-{p}.png", 12), 3), "c-12-3.png");
}

struct TUtf8Case {
  const char* Name;
  std::string Bytes;
  std::u16string Text;  // when valid
  // Lines count from 1, which lets 0 double as the sign of a valid row.
  long long Line;       // 0 when valid
  // Counted from 1 within the line, and it points at the first byte of the bad sequence: in
  // CutAtEnd that is the F0 at byte 1, not the place where the input stops.
  long long Byte;
};

TEST(TextTest, StrictUtf8AtEveryEdge) {
  // Rows come in pairs around each limit: C2 80 is U+0080, the least value that needs two bytes,
  // while C1 BF would spell U+007F, which fits in one. The literal in CutByAscii is split because
  // the hex escape would otherwise take in the following a.
  const TUtf8Case Cases[] = {
      {"Ascii", "a\nb", u"a\nb", 0, 0},
      {"Nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3), 0, 0},
      {"TwoByteLeast", "\xC2\x80", u"\u0080", 0, 0},
      {"TwoByteOverlong", "\xC1\xBF", u"", 1, 1},
      {"ThreeByteLeast", "\xE0\xA0\x80", u"\u0800", 0, 0},
      {"ThreeByteOverlong", "\xE0\x9F\xBF", u"", 1, 1},
      {"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF", 0, 0},
      {"FirstSurrogate", "\xED\xA0\x80", u"", 1, 1},
      {"LastSurrogate", "x\xED\xBF\xBF", u"", 1, 2},
      {"FirstAfterSurrogates", "\xEE\x80\x80", u"\uE000", 0, 0},
      {"FourByteLeast", "\xF0\x90\x80\x80", u"\U00010000", 0, 0},
      {"FourByteOverlong", "\xF0\x8F\xBF\xBF", u"", 1, 1},
      {"Largest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", 0, 0},
      {"AboveLargest", "\xF4\x90\x80\x80", u"", 1, 1},
      {"LeadF5", "\xF5\x80\x80\x80", u"", 1, 1},
      {"SecondLine", "ab\ncd\xFE", u"", 2, 3},
      {"CutAtEnd", "ab\n\xF0\x9F\x98", u"", 2, 1},
      {"CutByAscii",
       "\xE2\x82"
       "a",
       u"", 1, 1},
  };
  for (const auto& Case : Cases) {
    TUtf8Error Error;
    bool Failed = false;
    const std::u16string Text = DecodeUtf8(Case.Bytes, Error, Failed);
    EXPECT_EQ(Failed, Case.Line != 0) << Case.Name;
    if (Case.Line == 0) {
      EXPECT_EQ(Text, Case.Text) << Case.Name;
    } else {
      EXPECT_EQ(Error.Line, Case.Line) << Case.Name;
      EXPECT_EQ(Error.Byte, Case.Byte) << Case.Name;
      // The wording is left free; a failure only has to give some reason.
      EXPECT_NE(Error.Reason, "") << Case.Name;
    }
  }
}

TEST(TextTest, ShellWordsAsAShellSplitsThem) {
  struct TCase {
    const char* Line;
    // An empty list is a valid line without words, whereas nullopt is a line that cannot be split.
    std::optional<std::vector<std::string>> Words;
  };
  // C++ escapes lie over the shell's own. Quoted and bare pieces that touch form one word, so
  // 'it'\''s' gives it's. Inside double quotes \$ loses its backslash but \x keeps it, and ''
  // still makes one empty word.
  const TCase Cases[] = {
      {"", std::vector<std::string>{}},
      {" \t ", std::vector<std::string>{}},
      {"a=1  b=2", std::vector<std::string>{"a=1", "b=2"}},
      {"ssid='My Net' x", std::vector<std::string>{"ssid=My Net", "x"}},
      {"'it'\\''s'", std::vector<std::string>{"it's"}},
      {"\"a \\\"b\\\" \\$ \\x\"", std::vector<std::string>{"a \"b\" $ \\x"}},
      {"a\\ b", std::vector<std::string>{"a b"}},
      {"''", std::vector<std::string>{""}},
      {"k=\"\"", std::vector<std::string>{"k="}},
      {"p=';'\";\"\\;", std::vector<std::string>{"p=;;;"}},
      {"'open", std::nullopt},
      {"\"open", std::nullopt},
      {"end\\", std::nullopt},
  };
  for (const auto& Case : Cases) {
    std::string Error;
    EXPECT_EQ(SplitShellWords(Case.Line, Error), Case.Words) << Case.Line;
    // This must follow the call above, which fills Error; the text and the missing result have to
    // agree.
    EXPECT_EQ(Error.empty(), Case.Words.has_value()) << Case.Line;
  }
}

TEST(ArgumentsTest, ComposeKindsAreThePayloadLibrarys) {
  const auto Kinds = payload::Kinds();
  // Fatal on a mismatch, since the loop uses one index for both lists. Their order has to match
  // too.
  ASSERT_EQ(Kinds.size(), PAYLOAD_KINDS.size());
  for (std::size_t I = 0; I < Kinds.size(); ++I) {
    EXPECT_EQ(payload::KindName(Kinds[I].Kind), PAYLOAD_KINDS[I]);
  }
  // The key=value arguments take TEXT's place, and the text goes in as UTF-8 unless -e says.
  const TParsed Parsed = ParseArguments({"a=1", "--compose", "wifi", "b=2"});
  EXPECT_EQ(Parsed.Options.Pairs, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(Parsed.Options.Text, std::nullopt);
  EXPECT_EQ(Parsed.Options.Encoding, 4);
  // An explicit auto stays 0, so the parser must tell it from no -e at all, which gives 4 with
  // --compose.
  EXPECT_EQ(ParseArguments({"-e", "auto", "--compose", "wifi"}).Options.Encoding, 0);
}

TEST(TextTest, LinesAndTheFinalLineBreak) {
  EXPECT_EQ(DropFinalLineBreak("a\r\n"), "a");
  EXPECT_EQ(DropFinalLineBreak("a\n\n"), "a\n");
  EXPECT_EQ(DropFinalLineBreak("a\r"), "a\r");
  EXPECT_EQ(DropFinalLineBreak(""), "");
  // Each \n ends a line and takes at most one \r before it, so "b\r\r\n" leaves "b\r".
  const auto Lines = SplitLines("a\r\n\nb\r\r\nc");
  ASSERT_EQ(Lines.size(), 4u);
  EXPECT_EQ(Lines[0].Text, "a");
  EXPECT_EQ(Lines[1].Text, "");
  EXPECT_EQ(Lines[2].Text, "b\r");
  EXPECT_EQ(Lines[3].Text, "c");
  // Empty lines are counted, so the numbers match those an editor shows.
  EXPECT_EQ(Lines[3].Number, 4);
  EXPECT_EQ(SplitLines("a\n").size(), 1u);
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace

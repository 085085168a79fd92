// SPDX-License-Identifier: MIT
// tavolux-cli's options for the QR family as a user meets them: Micro QR and rMQR held to the zint
// command (an independent encoder), the json description, the levels, versions and masks each kind
// refuses, the quiet zone and rectangles in the picture formats, --verify refusing what zbar cannot
// read, and a structured-append series that zbar reads back whole from one picture.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/RequiredTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZbarDecode.h"
#include "tests/support/ZintDump.h"

using namespace tavolux;

namespace {

// Runs the built program with nothing on standard input. Relative file names in Arguments are
// resolved in Folder, so a test that writes files passes a TTempFolder of its own and looks there
// afterwards; the default /tmp is for runs that write to standard output or are refused.
test::TCliResult Cli(const std::vector<std::string>& Arguments,
                     const std::string& Folder = "/tmp") {
  return test::RunProgram(TAVOLUX_CLI, Arguments, "", Folder);
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines, so the size of the result is
// the number of rows or objects printed. Empty text gives an empty vector, which callers must rule
// out before they use front().
std::vector<std::string> LinesOf(const std::string& Text) {
  std::vector<std::string> Lines;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) {
    Lines.push_back(Line);
  }
  return Lines;
}

// One symbol asked for in the option language of each program.
struct TZintCase {
  std::vector<std::string> Ours;  // after -f txt -q 0
  std::string Zint;               // zint's options
  std::string Text;
};

// Two correct encoders may still choose different versions, levels or masks for one text. Each
// case therefore fixes the version and the level in both programs, and the mask too for Micro QR,
// so that any module that differs is an error of encoding.
TEST(CliFamilyTest, MicroQrAndRmqrAreZintsModuleForModule) {
  // Each case below needs zint's drawing, so without the command the test ends here.
  if (!test::RequireTool("zint", test::ZintAvailable())) {
    return;
  }
  // zint numbers what we name: --secure 1 to 4 stand for L, M, Q and H, and an rMQR version is a
  // position in its list, R7x43 being 1 and R11x27 being 11. A new case has to translate both.
  const TZintCase Cases[] = {
      {{"--symbol", "micro", "--symversion", "M2", "-l", "L", "--mask", "1"},
       "-b MICROQR --vers=2 --secure=1 --mask=1",
       "12345"},
      {{"--symbol", "micro", "--symversion", "M3", "-l", "M", "--mask", "3"},
       "-b MICROQR --vers=3 --secure=2 --mask=3",
       "HELLO 42"},
      {{"--symbol", "micro", "--symversion", "M4", "-l", "Q", "--mask", "0"},
       "-b MICROQR --vers=4 --secure=3 --mask=0",
       "tavolux"},
      {{"--symbol", "rmqr", "--symversion", "R11x27", "-l", "M"},
       "-b RMQR --vers=11 --secure=2",
       "HELLO"},
      {{"--symbol", "rmqr", "--symversion", "R7x43", "-l", "H"},
       "-b RMQR --vers=1 --secure=4",
       "12"},
  };
  for (const auto& Case : Cases) {
    // Without the quiet zone the rows hold the modules alone, as the rows from zint do, and the
    // length of the first row is the width of the symbol.
    std::vector<std::string> Arguments = {"-f", "txt", "-q", "0"};
    Arguments.insert(Arguments.end(), Case.Ours.begin(), Case.Ours.end());
    Arguments.push_back(Case.Text);
    const auto Ours = Cli(Arguments);
    ASSERT_EQ(Ours.Status, 0) << Ours.Err;
    const auto Rows = LinesOf(Ours.Out);
    ASSERT_FALSE(Rows.empty());
    const auto Zint = test::ZintRows(Case.Zint, Case.Text, static_cast<int>(Rows.front().size()));
    ASSERT_TRUE(Zint.has_value()) << Case.Zint;
    EXPECT_EQ(Rows, *Zint) << Case.Zint;
  }
}

// Few values are written out here. The test fixes the form of the object, then checks its fields
// against each other and against a txt drawing of the same text, so another choice of mask would
// not break it.
TEST(CliFamilyTest, JsonDescribesTheSymbolAndItsModules) {
  const auto Json = Cli({"-f", "json", "-l", "M", "--segments", "optimal", "Order 12345678901234"});
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  std::smatch Match;
  // The whole output has to match, so the order of the keys, the lack of spaces and the single
  // newline at the end are part of what is promised. Groups: 1 version, 2 mask, 3 width, 4 height,
  // 5 segments, 6 data bits, 7 capacity, 8 modules. Match points into Json.Out, which must
  // therefore outlive it.
  ASSERT_TRUE(std::regex_match(
      Json.Out, Match,
      std::regex(
          R"re(\{"symbol":"qr","version":"(\d+)","level":"M","mask":([0-7]),"width":(\d+),)re"
          R"re("height":(\d+),"eci":false,"segments":\[(.*)\],"data_bits":(\d+),)re"
          R"re("capacity_bits":(\d+),"modules":\[(.*)\]\}\n)re")))
      << Json.Out;
  EXPECT_EQ(Match[3], Match[4]);
  // The bits of the segments add up to data_bits: "Order " in byte mode, the digits numeric.
  const std::string Segments = Match[5];
  int Sum = 0;
  int Count = 0;
  const std::regex Segment(
      R"re(\{"mode":"(numeric|alphanumeric|byte)","chars":\d+,"bits":(\d+)\})re");
  // The iterator passes over text that does not fit the pattern, so a segment of another form
  // would vanish without an error. The count of two and the sum below are what would reveal it.
  for (auto It = std::sregex_iterator(Segments.begin(), Segments.end(), Segment);
       It != std::sregex_iterator(); ++It) {
    Sum += std::stoi((*It)[2]);
    ++Count;
  }
  EXPECT_EQ(Count, 2) << Segments;
  EXPECT_EQ(Sum, std::stoi(Match[6]));
  // The capacity may exceed the data, since a terminator and padding fill what is left of the
  // symbol.
  EXPECT_LE(Sum, std::stoi(Match[7]));
  // The modules are the txt drawing without quiet zone.
  const std::string Txt =
      Cli({"-f", "txt", "-q", "0", "-l", "M", "--segments", "optimal", "Order 12345678901234"}).Out;
  // Rebuilds the inside of the JSON array from the drawing: each row in quotes, with a comma
  // before all but the first. Both runs must get the same level, segments and text, or version and
  // mask could differ and the comparison would mean nothing.
  std::string Modules;
  for (const auto& Row : LinesOf(Txt)) {
    Modules += (Modules.empty() ? "\"" : ",\"") + Row + "\"";
  }
  EXPECT_EQ(Match[8], Modules);
  // M1 has no level, rMQR no mask number.
  EXPECT_NE(
      Cli({"-f", "json", "--symbol", "micro", "1"}).Out.find("\"version\":\"M1\",\"level\":null"),
      std::string::npos);
  EXPECT_NE(Cli({"-f", "json", "--symbol", "rmqr", "1"}).Out.find("\"mask\":null"),
            std::string::npos);
}

// In these cases status 2 means that the options ask for something the kind does not have, and
// status 1 that a valid request cannot be carried out: the text does not fit, or zbar could not
// check the symbol.
TEST(CliFamilyTest, ChoicesAKindLacksAreUsageErrorsNamingWhatItHas) {
  struct TRefusal {
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;
  };
  // The 30 letters take 4 bits of mode, 8 of count and 240 of data, 252 together. Version 1 holds
  // 152 at most, at level L, so that case fails for its length at any level.
  const TRefusal Refusals[] = {
      {{"--symbol", "micro", "-l", "H", "x"}, 2, "no level H in micro; it has L, M, Q"},
      {{"--symbol", "rmqr", "-l", "L", "x"}, 2, "no level L in rmqr; it has M, H"},
      {{"--symbol", "micro", "--symversion", "M1", "-l", "L", "1"}, 2, "version M1 has no level L"},
      {{"--symbol", "rmqr", "--mask", "0", "x"}, 2, "rmqr has one fixed mask"},
      {{"--symbol", "micro", "--mask", "4", "x"}, 2, "no mask 4 in micro: 0..3"},
      {{"--symbol", "micro", "--symversion", "5", "x"}, 2, "no version '5' in micro"},
      {{"--symversion", "41", "x"}, 2, "no version '41' in qr"},
      {{"--symversion", "1", std::string(30, 'a')}, 1, "text too long for version 1: it needs 2"},
      {{"--symbol", "micro", "--verify", "-o", "x.png", "x"},
       1,
       "cannot verify: zbar reads QR codes only, not Micro QR"},
      {{"--symbol", "rmqr", "--verify", "-o", "x.svg", "x"},
       1,
       "cannot verify: zbar reads QR codes only, not rMQR"},
  };
  for (const auto& Refusal : Refusals) {
    // A folder for each case, so a file found in it can only come from that run.
    test::TTempFolder Folder;
    const auto Result = Cli(Refusal.Arguments, Folder.Path().string());
    EXPECT_EQ(Result.Status, Refusal.Status) << Refusal.Message;
    // rfind with position 0 looks at the start only, so this asks whether the error begins with
    // the message; what follows, such as a hint, is left open.
    EXPECT_EQ(Result.Err.rfind("tavolux-cli: " + Refusal.Message, 0), 0u) << Result.Err;
    EXPECT_TRUE(Folder.Entries().empty()) << Refusal.Message;
  }
}

// A symbol that is wider than high shows a width and height that were swapped, which a square QR
// code would hide.
TEST(CliFamilyTest, RectanglesAndTheirQuietZoneInEveryPictureFormat) {
  test::TTempFolder Folder;
  // R11x27 with the default quiet zone of 2: 31 x 15 modules.
  const std::vector<std::string> Symbol = {"--symbol", "rmqr", "--symversion", "R11x27", "HELLO"};
  // The options go before Symbol because its last element is the text. More is taken by value, as
  // it is extended here.
  auto With = [&](std::vector<std::string> More) {
    More.insert(More.end(), Symbol.begin(), Symbol.end());
    return Cli(More, Folder.Path().string());
  };
  ASSERT_EQ(With({"-o", "r.png", "-s", "3"}).Status, 0);
  const auto Png = test::ReadPngBytes(*test::ReadFileBytes(Folder / "r.png"));
  // 31 modules of 3 pixels are 93, and 15 of them are 45.
  EXPECT_EQ(Png->Width, 93);
  EXPECT_EQ(Png->Height, 45);
  ASSERT_EQ(With({"-o", "r.jpg", "-s", "2"}).Status, 0);
  const auto Jpeg = test::ReadJpegBytes(*test::ReadFileBytes(Folder / "r.jpg"));
  EXPECT_EQ(Jpeg->Width, 62);
  EXPECT_EQ(Jpeg->Height, 30);
  // A quiet zone of 3 on each side: 27 + 6 = 33 wide and 11 + 6 = 17 high, in modules.
  ASSERT_EQ(With({"-o", "r.svg", "-q", "3"}).Status, 0);
  const auto Svg = test::ReadFileBytes(Folder / "r.svg");
  EXPECT_NE(std::string(Svg->begin(), Svg->end()).find("viewBox=\"0 0 33 17\""), std::string::npos);
  // A point is 1/72 inch, so 31 mm is 31 * 72 / 25.4 = 87.8740 points and 15 mm is 42.5197.
  ASSERT_EQ(With({"-o", "r.pdf"}).Status, 0);
  const auto Pdf = test::ReadFileBytes(Folder / "r.pdf");
  // 1 mm a module: 31 x 15 mm in points.
  EXPECT_NE(std::string(Pdf->begin(), Pdf->end()).find("/MediaBox [0 0 87.8740 42.5197]"),
            std::string::npos);
  const auto Txt = LinesOf(With({"-f", "txt"}).Out);
  ASSERT_EQ(Txt.size(), 15u);
  EXPECT_EQ(Txt.front().size(), 31u);
  // The first row belongs to the quiet zone, so it is light from end to end.
  EXPECT_EQ(Txt.front(), std::string(31, '0'));
  // A line of utf8 shows two rows of modules, and the odd fifteenth row still takes a line: 8, not
  // 7.
  EXPECT_EQ(LinesOf(With({"-f", "utf8"}).Out).size(), 8u);
  // Micro QR gets 2 modules too, and -q sets it.
  EXPECT_EQ(LinesOf(Cli({"-f", "txt", "--symbol", "micro", "--symversion", "M1", "1"}).Out).size(),
            15u);
  EXPECT_EQ(
      LinesOf(Cli({"-f", "txt", "-q", "0", "--symbol", "micro", "--symversion", "M1", "1"}).Out)
          .size(),
      11u);
}

TEST(CliSeriesTest, PartsSideBySideInOnePictureReadBackWhole) {
  test::TTempFolder Folder;
  const std::string Text =
      "https://example.com/a/much/longer/link/that/is/shared/out/among/several/symbols?x=1&y=2";
  const auto Made =
      Cli({"--parts", "3", "-o", "part-{p}.png", "-s", "4", Text}, Folder.Path().string());
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  // The list is compared whole, so a temporary file left behind would fail it too.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"part-1.png", "part-2.png", "part-3.png"}));
  // One picture of the three, side by side on white.
  std::vector<test::TGreyPicture> Parts;
  int Width = 0;
  for (const char* Name : {"part-1.png", "part-2.png", "part-3.png"}) {
    Parts.push_back(*test::ReadPngBytes(*test::ReadFileBytes(Folder / Name)));
    Width += Parts.back().Width;
  }
  // One version: every part the same size.
  EXPECT_EQ(Parts[0].Width, Parts[2].Width);
  // The first height serves for the whole strip, since parts of one version and scale are squares
  // of one size.
  const int Height = Parts.front().Height;
  std::vector<std::uint8_t> Grey(static_cast<std::size_t>(Width) * Height, 255);
  int Left = 0;
  for (const auto& Part : Parts) {
    for (int Y = 0; Y < Part.Height; ++Y) {
      for (int X = 0; X < Part.Width; ++X) {
        // Left is the sum of the widths already pasted, so each part starts where the one before
        // it ended. The quiet zones that the parts bring along keep their dark modules apart.
        Grey[static_cast<std::size_t>(Y) * Width + Left + X] = Part.At(X, Y);
      }
    }
    Left += Part.Width;
  }
  // One string, not three: zbar joins the series and returns the text once.
  EXPECT_EQ(test::DecodeGrey(Grey, Width, Height), std::vector<std::string>{Text});
  // zbar reads no part alone.
  EXPECT_TRUE(test::DecodeGrey(Parts[1].Grey, Parts[1].Width, Parts[1].Height).empty());
  // A batch of series: {n} the line, {p} the part.
  const auto Batch = test::RunProgram(
      TAVOLUX_CLI, {"--batch", "-", "--parts", "2", "-o", "b-{n}-{p}.txt"},
      "first line of the batch\nsecond line of the batch\n", Folder.Path().string());
  EXPECT_EQ(Batch.Status, 0) << Batch.Err;
  for (const char* Name : {"b-1-1.txt", "b-1-2.txt", "b-2-1.txt", "b-2-2.txt"}) {
    EXPECT_TRUE(test::ReadFileBytes(Folder / Name).has_value()) << Name;
  }
  // --verify does the same check before writing.
  EXPECT_EQ(
      Cli({"--parts", "4", "--verify", "-o", "v-{p}.svg", Text}, Folder.Path().string()).Status, 0);
}

TEST(CliSeriesTest, JsonGivesEachPartsSequence) {
  // "HELLO WORLD": the XOR of its 11 ASCII bytes.
  const std::string Text = "HELLO WORLD";
  // Structured append puts one parity byte, the XOR of all bytes of the whole text, into each
  // part, so that a reader can tell which symbols belong together. For this text it is 32. The
  // cast keeps a byte above 127 from becoming negative.
  int Parity = 0;
  for (const char C : Text) {
    Parity ^= static_cast<unsigned char>(C);
  }
  const auto Json = Cli({"--parts", "2", "-f", "json", Text});
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  const auto Lines = LinesOf(Json.Out);
  ASSERT_EQ(Lines.size(), 2u);
  // The index in the JSON starts at 0, while {p} in file names starts at 1.
  for (int I = 0; I < 2; ++I) {
    EXPECT_NE(Lines[static_cast<std::size_t>(I)].find(
                  "\"sequence\":{\"index\":" + std::to_string(I) +
                  ",\"total\":2,\"parity\":" + std::to_string(Parity) + "}"),
              std::string::npos)
        << Lines[static_cast<std::size_t>(I)];
  }
  // Two parts cannot both be written to x.png, so a pattern without {p} is a usage error. Two
  // characters for five parts is a failure of the text instead, with status 1.
  EXPECT_EQ(Cli({"--parts", "2", "-o", "x.png", "HELLO"}).Status, 2);
  EXPECT_EQ(Cli({"--parts", "5", "-f", "json", "HI"}).Status, 1);
}

// A series tells what the encoding leaves out, as one code does, and its parts still join into
// what is left.
TEST(CliSeriesTest, CharactersLeftOutAreToldAsForOneCode) {
  test::TTempFolder Folder;
  const auto Made = Cli({"--parts", "2", "-e", "iso-8859-1", "-f", "json", "--verify",
                         "price: 5\xE2\x82\xAC, or 6$ \xF0\x9F\x98\x80"},
                        Folder.Path().string());
  EXPECT_EQ(Made.Status, 0) << Made.Err;
  EXPECT_EQ(Made.Err,
            "tavolux-cli: warning: the iso-8859-1 encoding left out 3 characters of the "
            "text\n");
  // The warning goes to standard error, so standard output stays pure JSON, one line a part.
  EXPECT_EQ(LinesOf(Made.Out).size(), 2u);
}

// Names of a batch of series: every pattern of {n} and {p} either gives each code a name of its
// own, and all are written, or is refused before anything is written. Which pattern collides
// depends on the numbers: the test lists the names itself.
TEST(CliSeriesTest, PatternsWhoseNamesCollideAreRefusedBeforeWriting) {
  struct TPattern {
    const char* Pattern;
    int Lines;
    int Parts;
  };
  const TPattern PATTERNS[] = {
      {"c{n}{p}.txt", 12, 12},    {"c{n}{p}.txt", 9, 12},    {"c{n}{p}.txt", 12, 9},
      {"c{p}{n}.txt", 11, 11},    {"c{n}-{p}.txt", 12, 12},  {"{n}0{p}.txt", 12, 12},
      {"{n}1{p}.txt", 12, 12},    {"{p}{n}{p}.txt", 12, 12}, {"{n}{n}{p}.txt", 11, 11},
      {"{p}x{n}{n}.txt", 12, 12}, {"{n}{p}{n}.txt", 12, 10},
  };
  // Replaces each mark wherever it stands, as some patterns hold one twice. The search starts
  // afresh after each replacement and ends because a number never contains a mark; 3 is the length
  // of either mark.
  const auto Expand = [](std::string Pattern, int Line, int Part) {
    for (const auto& [Mark, Value] : {std::pair{std::string("{n}"), Line}, {"{p}", Part}}) {
      for (std::size_t At; (At = Pattern.find(Mark)) != std::string::npos;) {
        Pattern.replace(At, 3, std::to_string(Value));
      }
    }
    return Pattern;
  };
  for (const TPattern& Case : PATTERNS) {
    std::set<std::string> Names;
    for (int Line = 1; Line <= Case.Lines; ++Line) {
      for (int Part = 1; Part <= Case.Parts; ++Part) {
        Names.insert(Expand(Case.Pattern, Line, Part));
      }
    }
    // The set keeps equal names once, so fewer names than codes means that at least two codes
    // share one.
    const bool Collide = Names.size() < static_cast<std::size_t>(Case.Lines * Case.Parts);
    std::string Lines;
    for (int Line = 1; Line <= Case.Lines; ++Line) {
      Lines += "the text of line " + std::to_string(Line) + ", long enough for its parts\n";
    }
    test::TTempFolder Folder;
    const auto Made = test::RunProgram(
        TAVOLUX_CLI,
        {"--batch", "-", "--parts", std::to_string(Case.Parts), "-f", "txt", "-o", Case.Pattern},
        Lines, Folder.Path().string());
    const std::string What = std::string(Case.Pattern) + " with " + std::to_string(Case.Lines) +
                             " lines of " + std::to_string(Case.Parts) + " parts";
    if (Collide) {
      EXPECT_EQ(Made.Status, 2) << What;
      EXPECT_NE(Made.Err.find("the same name"), std::string::npos) << What << ": " << Made.Err;
      EXPECT_TRUE(Folder.Entries().empty()) << What;
    } else {
      EXPECT_EQ(Made.Status, 0) << What << ": " << Made.Err;
      // Compared as sets, so a missing file and an unexpected one both fail. The list is kept in a
      // variable because begin and end must come from the same container.
      const std::vector<std::string> Written = Folder.Entries();
      EXPECT_EQ(std::set<std::string>(Written.begin(), Written.end()), Names) << What;
    }
  }
  // The message names the first code, in the order of writing, whose name an earlier one has.
  std::string Lines;
  for (int Line = 1; Line <= 12; ++Line) {
    Lines += "the text of line " + std::to_string(Line) + ", long enough for its parts\n";
  }
  EXPECT_EQ(test::RunProgram(TAVOLUX_CLI, {"--batch", "-", "--parts", "12", "-o", "c{n}{p}.png"},
                             Lines, "/tmp")
                .Err,
            "tavolux-cli: the -o pattern 'c{n}{p}.png' gives line 1 part 11 and line 11 part 1 "
            "the same name, c111.png: put a character other than a digit between {n} and {p}, "
            "for example code-{n}-{p}.png\n"
            "Try 'tavolux-cli --help' for more information.\n");
}

// The expected output is that of 40 single runs put together, so a batch must neither reorder its
// objects nor describe a line otherwise than a run of its own does.
TEST(CliFamilyTest, BatchJsonIsOneObjectALineInTheOrderOfTheLines) {
  std::string Lines;
  std::string Expected;
  for (int I = 1; I <= 40; ++I) {
    // The texts grow from 12 to 285 characters. No two are alike, so any two objects that changed
    // places would show.
    const std::string Text = "item " + std::string(static_cast<std::size_t>(I) * 7, 'x');
    Lines += Text + "\n";
    Expected += Cli({"-f", "json", Text}).Out;
  }
  const auto Batch = test::RunProgram(TAVOLUX_CLI, {"--batch", "-", "-f", "json"}, Lines, "/tmp");
  ASSERT_EQ(Batch.Status, 0) << Batch.Err;
  EXPECT_EQ(Batch.Out, Expected);
}

TEST(CliFamilyTest, ShiftJisAndOptimalSegmentsScanBack) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Segments;
  };
  // The bits are mode, count and data. Seven kanji: 4 + 8 + 7 * 13 = 103. Six bytes: 4 + 8 + 48 =
  // 60. Fourteen digits: 4 + 10 + 47 = 61, as four groups of three take 10 bits each and the last
  // two digits 7.
  const TCase Cases[] = {
      {{"-e", "shift-jis", "日本語テキスト"}, R"([{"mode":"kanji","chars":7,"bits":103}])"},
      {{"--segments", "optimal", "Order 12345678901234"},
       R"([{"mode":"byte","chars":6,"bits":60},{"mode":"numeric","chars":14,"bits":61}])"},
  };
  for (const auto& Case : Cases) {
    auto Json = Case.Arguments;
    Json.insert(Json.begin(), {"-f", "json"});
    const auto Described = Cli(Json);
    ASSERT_EQ(Described.Status, 0) << Described.Err;
    EXPECT_NE(Described.Out.find("\"segments\":" + Case.Segments), std::string::npos)
        << Described.Out;
    auto Checked = Case.Arguments;
    // With no -o the picture goes to standard output and is not looked at here; the status alone
    // tells whether --verify could read it back.
    Checked.insert(Checked.begin(), {"--verify", "-f", "png"});
    EXPECT_EQ(Cli(Checked).Status, 0);
  }
  // Shift JIS has no such character, and here the run fails and names it by code point instead of
  // leaving it out with a warning, as iso-8859-1 does.
  const auto Outside = Cli({"-e", "shift-jis", "-o", "x.png", "a\xF0\x9F\x98\x80"});
  EXPECT_EQ(Outside.Status, 1);
  EXPECT_NE(Outside.Err.find("U+1F600"), std::string::npos) << Outside.Err;
}

}  // namespace

// SPDX-License-Identifier: MIT
// tavolux-cli as a program: its txt output against the library's grid over texts, options and
// levels; every format read back by an independent reader and scanned; bad input refused with
// its message and status and nothing written; a batch with bad lines; a write cut short by the
// file-size limit; --help against the README.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TermRead.h"
#include "tests/support/TextOf.h"
#include "tests/support/ZbarDecode.h"

using namespace tavolux;

namespace {

// Runs the command-line program once or more per test and compares exit status, messages, output
// and files with expectations worked out here or by test helpers. Drawings are turned back into
// module grids or grey pictures and decoded by zbar, so a check does not rest on the program's own
// word. Where two ways of asking must agree, such as argument and standard input, or batch and
// single run, the outputs are compared byte for byte. Tests that write files do so in a temporary
// folder of their own, which lets them also check what was left behind.
test::TCliResult Cli(const std::vector<std::string>& Arguments, const std::string& Input = "",
                     const std::string& Folder = "/tmp") {
  return test::RunProgram(TAVOLUX_CLI, Arguments, Input, Folder);
}

using tavolux::test::Utf16;

// The modules ([column][row], true for dark) of a txt drawing: square rows of '0' and '1', each
// ended by a line break, with a light quiet zone of Quiet modules that is taken off. Empty, with
// Fault set, when the drawing is not that.
std::vector<std::vector<bool>> GridOfTxt(const std::string& Txt, int Quiet, std::string& Fault) {
  std::vector<std::string> Rows;
  for (std::size_t Start = 0; Start < Txt.size();) {
    // Each row must end in a line break, the last one too; a drawing cut off in the middle of a
    // row is caught here and not taken for a shorter one.
    const std::size_t End = Txt.find('\n', Start);
    if (End == std::string::npos) {
      Fault = "the last row has no line break";
      return {};
    }
    Rows.push_back(Txt.substr(Start, End - Start));
    Start = End + 1;
  }
  // The height gives the side: 29 rows with Quiet 4 leave N = 29 - 2 * 4 = 21 modules.
  const int Side = static_cast<int>(Rows.size());
  const int N = Side - 2 * Quiet;
  // This also catches empty output, where Side is 0, before a negative N could be used as a vector
  // size.
  if (N <= 0) {
    Fault = "no modules inside the quiet zone";
    return {};
  }
  std::vector<std::vector<bool>> Grid(N, std::vector<bool>(N));
  for (int R = 0; R < Side; ++R) {
    // The length is checked before the columns are read, so the index below stays inside the row.
    if (static_cast<int>(Rows[R].size()) != Side) {
      Fault = "row " + std::to_string(R) + " is not as long as the drawing is high";
      return {};
    }
    for (int C = 0; C < Side; ++C) {
      const char M = Rows[R][C];
      const bool Inside = R >= Quiet && C >= Quiet && R < Quiet + N && C < Quiet + N;
      // A '0' may stand anywhere, a '1' only inside the quiet zone's border; a dark module in the
      // margin is a fault, like any other character.
      if (M != '0' && (M != '1' || !Inside)) {
        Fault = std::string("'") + M + "' at row " + std::to_string(R) + ", column " +
                std::to_string(C);
        return {};
      }
      if (Inside) {
        // The indexes change places: the text is read row by row, the grid is addressed by column
        // first.
        Grid[C - Quiet][R - Quiet] = M == '1';
      }
    }
  }
  return Grid;
}

// The position in this list is the Encoding number of a case, used for the expected payload and
// for the test's name, so the order must stay in step with NAMES and with test::ExpectedPayload.
const char* const ENCODINGS[] = {"auto",       "numeric", "alphanumeric",
                                 "iso-8859-1", "utf-8",   "utf-8-bom"};
// The position is passed on as the level number to the version and pattern checks, so it cannot be
// reordered on its own.
const char* const LEVELS[] = {"L", "M", "Q", "H"};

// Texts for every mode and byte form: digits, the alphanumeric set, ISO-8859-1, beyond it
// (three-byte and four-byte UTF-8), a text the numeric filter thins out, and one large symbol.
const char* const TEXTS[] = {
    "https://example.com/menu?table=12",
    "01234567890123456789",
    "HELLO WORLD $%*+-./:",
    "Grüße aus Köln",
    "日本語のテキスト",
    "emoji \xF0\x9F\x98\x80 ok",
    "Tel: +34 600 123 456",
    ("https://example.com/a/long/path/segment/for/a/larger/symbol/with/several/blocks/"
     "and/interleaving/0123456789/ABCDEFGHIJ/abcdefghij/klmnopqrst/uvwxyz/the/end?x=1&y=2"),
};

// Text, Encoding and Level are indexes into TEXTS, ENCODINGS and LEVELS; Eci says whether --eci is
// added.
struct TGridCase {
  int Text;
  int Encoding;
  int Level;
  bool Eci;
};

// Builds the full product: 8 texts, 6 encodings, 4 levels, with and without --eci, give 384 cases.
// The text count follows the array, but the 6 and the 4 are written out, so an entry added to
// ENCODINGS or LEVELS is not run until they change too.
std::vector<TGridCase> GridCases() {
  std::vector<TGridCase> Cases;
  for (int T = 0; T < static_cast<int>(std::size(TEXTS)); ++T) {
    for (int E = 0; E < 6; ++E) {
      for (int L = 0; L < 4; ++L) {
        for (const bool Eci : {false, true}) {
          Cases.push_back({T, E, L, Eci});
        }
      }
    }
  }
  return Cases;
}

class CliGridTest : public ::testing::TestWithParam<TGridCase> {};

// The drawing checked against the independent oracle (tests/support/SymbolOracle.h) and read back
// by zbar: the smallest version that holds what the option keeps of the text at that level, sound
// function patterns, the quiet zone asked for, and the data.
TEST_P(CliGridTest, TxtIsTheSymbolOfTheText) {
  const TGridCase& Case = GetParam();
  const std::string Text = TEXTS[Case.Text];
  // The quiet zone varies with the case so that every width class is covered.
  const int Quiet = (Case.Text + Case.Encoding) % 3 == 0 ? 0 : 4;
  // The text is left out of this list, because the same options serve two runs: one with the text
  // appended, one with it on standard input.
  std::vector<std::string> Arguments = {"-f", "txt",
                                        "-e", ENCODINGS[Case.Encoding],
                                        "-l", LEVELS[Case.Level],
                                        "-q", std::to_string(Quiet)};
  if (Case.Eci) {
    Arguments.push_back("--eci");
  }
  // The expectation comes from the test helper and not from the program: what the chosen encoding
  // keeps of the text, in the form a reader should return.
  const test::TPayload Payload = test::ExpectedPayload(Utf16(Text), Case.Encoding, Case.Eci);
  // The text as the argument, and the same on standard input ended by a line break.
  auto WithText = Arguments;
  WithText.push_back(Text);
  const auto FromArgument = Cli(WithText);
  // This branch is taken, for example, by "HELLO WORLD $%*+-./:" under numeric, which has no digit
  // to keep.
  if (Payload.Characters.empty()) {
    // The option leaves nothing of the text: refused, not an empty symbol.
    EXPECT_EQ(FromArgument.Status, 1);
    // rfind with start position 0 can match at the very beginning and nowhere else, so the message
    // must open the error output.
    EXPECT_EQ(FromArgument.Err.rfind("tavolux-cli: nothing of the text is left under ", 0), 0u)
        << FromArgument.Err;
    EXPECT_EQ(FromArgument.Out, "");
    return;
  }
  EXPECT_EQ(FromArgument.Status, 0) << FromArgument.Err;
  std::string Fault;
  const auto Grid = GridOfTxt(FromArgument.Out, Quiet, Fault);
  // The checks below index into the grid, so an unreadable drawing has to end the test here.
  ASSERT_FALSE(Grid.empty()) << Fault;
  const int Version = test::ExpectedVersion(Payload, Case.Level, Case.Eci);
  EXPECT_EQ(test::FunctionPatternFault(Grid, Version, Case.Level), "");
  const auto Decoded = test::DecodeGrid(Grid, 4, Grid.size() > 100 ? 4 : 3);
  ASSERT_TRUE(Decoded.has_value()) << "zbar found no symbol";
  EXPECT_EQ(*Decoded, Payload.Characters);
  // Texts with an even index end in \n and those with an odd one in \r\n, so both line ends are
  // covered. Either must vanish completely for the two drawings to be equal.
  const auto FromInput = Cli(Arguments, Text + (Case.Text % 2 == 0 ? "\n" : "\r\n"));
  EXPECT_EQ(FromInput.Status, 0) << FromInput.Err;
  EXPECT_EQ(FromInput.Out, FromArgument.Out);
}

// GoogleTest wants unique names made of letters, digits and underscores, so the hyphenated
// encoding names cannot be used as they are. Text 3 under iso-8859-1 at level Q with --eci becomes
// Text3_Latin1_Q_Eci.
std::string GridCaseName(const ::testing::TestParamInfo<TGridCase>& Info) {
  static const char* const NAMES[] = {"Auto", "Numeric", "Alnum", "Latin1", "Utf8", "Utf8Bom"};
  const TGridCase& C = Info.param;
  return "Text" + std::to_string(C.Text) + "_" + NAMES[C.Encoding] + "_" + LEVELS[C.Level] +
         (C.Eci ? "_Eci" : "");
}

INSTANTIATE_TEST_SUITE_P(TextsOptionsLevels, CliGridTest, ::testing::ValuesIn(GridCases()),
                         GridCaseName);

// A file saved as "UTF-8 with BOM" starts with EF BB BF, which marks the encoding and is no part
// of the text; the same bytes inside the text or in an argument are text.
TEST(CliInputTest, LeadingByteOrderMarkOfInputIsDroppedAndKeptElsewhere) {
  const std::string Mark = "\xEF\xBB\xBF";
  const auto Plain = Cli({"-f", "txt", "Grüße"});
  ASSERT_EQ(Plain.Status, 0);
  // Two things go from this input, the mark in front and the line break behind; if either stayed,
  // the code would differ from the one made from the plain argument.
  EXPECT_EQ(Cli({"-f", "txt"}, Mark + "Grüße\n").Out, Plain.Out);
  // In an argument, and inside the input, the mark is a character of the text.
  const auto InArgument = Cli({"-f", "txt", Mark + "Grüße"});
  EXPECT_NE(InArgument.Out, Plain.Out);
  // Of two marks in a row only the first is dropped. The second is then text, which gives the same
  // code as an argument with one mark.
  EXPECT_EQ(Cli({"-f", "txt"}, Mark + Mark + "Grüße").Out, InArgument.Out);
  // A batch file from Notepad: line 1 is the same code as without the mark.
  test::TTempFolder Folder;
  std::ofstream(Folder / "lines.txt") << Mark << "Grüße\r\n" << Mark << "Grüße\r\n";
  const auto Batch = Cli({"--batch", "lines.txt", "-o", "{n}.txt"}, "", Folder.Path().string());
  ASSERT_EQ(Batch.Status, 0) << Batch.Err;
  // A file that is missing gives an empty string, so the comparison fails with a readable message
  // and nothing is dereferenced.
  const auto Line = [&](const char* Name) {
    const auto Bytes = test::ReadFileBytes(Folder / Name);
    return Bytes ? std::string(Bytes->begin(), Bytes->end()) : std::string();
  };
  EXPECT_EQ(Line("1.txt"), Plain.Out);
  EXPECT_EQ(Line("2.txt"), InArgument.Out);
  // A batch read from standard input follows the same rule as one read from a file.
  const auto FromInput =
      Cli({"--batch", "-", "-o", "in-{n}.txt"}, Mark + "Grüße\n", Folder.Path().string());
  ASSERT_EQ(FromInput.Status, 0) << FromInput.Err;
  EXPECT_EQ(Line("in-1.txt"), Plain.Out);
}

TEST(CliOutputTest, JpegExtensionGivesJpeg) {
  test::TTempFolder Folder;
  // The upper-case name shows that the extension is matched without regard to case.
  for (const char* Name : {"code.jpeg", "CODE.JPEG", "code.jpg"}) {
    const auto Made = Cli({"-o", Name, "text"}, "", Folder.Path().string());
    ASSERT_EQ(Made.Status, 0) << Made.Err;
    // The content is decoded as JPEG, since the file name alone would not show which format was
    // written.
    const auto Picture = test::ReadJpegBytes(*test::ReadFileBytes(Folder / Name));
    ASSERT_TRUE(Picture.has_value()) << Name;
  }
}

TEST(CliInputTest, OnlyOneFinalLineBreakOfStandardInputIsDropped) {
  // Two line breaks lose one and leave "HELLO\n", the same text as the argument below, whose own
  // line break is kept.
  const auto Two = Cli({"-f", "txt"}, "HELLO\n\n");
  const auto One = Cli({"-f", "txt", "HELLO\n"});
  ASSERT_EQ(Two.Status, 0);
  EXPECT_EQ(Two.Out, One.Out);
  // \r\n counts as one line break: were only \n dropped, a \r would remain in the text and change
  // the code.
  const auto Plain = Cli({"-f", "txt"}, "HELLO\r\n");
  EXPECT_EQ(Plain.Out, Cli({"-f", "txt", "HELLO"}).Out);
}

// ---- Every format read back -------------------------------------------------------------------

std::string RunCommand(const std::string& Command) {
  // Success is an empty string and failure names the command, so that an assertion comparing with
  // "" prints what could not be run.
  return std::system(Command.c_str()) == 0 ? "" : "failed: " + Command;
}

// The bytes a reader gets from a text under auto: ISO-8859-1 when every character fits, else
// UTF-8 behind a byte-order mark.
std::string AutoPayload(const std::string& Text) {
  const std::u16string Wide = Utf16(Text);
  bool Latin1 = true;
  for (char16_t C : Wide) {
    // The test works on UTF-16 units. A character beyond U+FFFF is made of two surrogates, both
    // far above 0xFF, so an emoji also leads to UTF-8.
    Latin1 = Latin1 && C <= 0xFF;
  }
  if (!Latin1) {
    return "\xEF\xBB\xBF" + Text;
  }
  std::string Out;
  for (char16_t C : Wide) {
    // For these characters the ISO-8859-1 byte equals the code point: ü, U+00FC, becomes the
    // single byte FC and not the two bytes it has in UTF-8.
    Out += static_cast<char>(C);
  }
  return Out;
}

// Format is used as the file's extension and to choose how the file is read back.
struct TFormatCase {
  const char* Format;
  const char* Text;
};

class CliFormatTest : public ::testing::TestWithParam<TFormatCase> {};

// Each format takes its own way to a grey picture, and from there all share the same decoding, so
// a new format needs a branch that fills Picture.
TEST_P(CliFormatTest, EveryFormatScansBackAsTheText) {
  test::TTempFolder Folder;
  const std::string Format = GetParam().Format;
  const std::string Text = GetParam().Text;
  const std::string File = "code." + Format;
  // There is no -f here, so the program has to take the format from the extension.
  const auto Made = Cli({"-o", File, "-s", "4", "--verify", Text}, "", Folder.Path().string());
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  EXPECT_EQ(Made.Err, "");
  const auto Bytes = test::ReadFileBytes(Folder / File);
  ASSERT_TRUE(Bytes.has_value());
  std::optional<test::TGreyPicture> Picture;
  if (Format == "png") {
    Picture = test::ReadPngBytes(*Bytes);
    ASSERT_TRUE(Picture.has_value());
    // Black and white need no more than one bit a pixel.
    EXPECT_EQ(Picture->BitDepth, 1);
  } else if (Format == "jpg") {
    Picture = test::ReadJpegBytes(*Bytes);
    ASSERT_TRUE(Picture.has_value());
    EXPECT_TRUE(Picture->Baseline);
  } else if (Format == "svg") {
    // The drawing is rendered by a separate program, so an SVG that other software cannot read
    // fails here. The paths are quoted for the shell.
    ASSERT_EQ(RunCommand(std::string(RSVG_CONVERT) + " -z 1 -o '" + (Folder / "svg.png") + "' '" +
                         (Folder / File) + "'"),
              "");
    Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / "svg.png"));
  } else if (Format == "pdf") {
    // With -singlefile pdftoppm adds just ".png" to the given name and no page number, which is
    // why pdf.png is read next.
    ASSERT_EQ(RunCommand(std::string(PDFTOPPM) + " -png -singlefile -r 150 '" + (Folder / File) +
                         "' '" + (Folder / "pdf") + "'"),
              "");
    Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / "pdf.png"));
  } else if (Format == "txt") {
    test::TGreyPicture Grid;
    const std::string Txt(Bytes->begin(), Bytes->end());
    // The first line break stands right after the first row, so its position is the width.
    Grid.Width = static_cast<int>(Txt.find('\n'));
    for (const char C : Txt) {
      if (C != '\n') {
        // Dark modules become black, 0, and light ones white, 255. The line breaks are skipped,
        // which makes the number of pixels divided by the width the height.
        Grid.Grey.push_back(C == '1' ? 0 : 255);
      }
    }
    Grid.Height = static_cast<int>(Grid.Grey.size()) / Grid.Width;
    // One pixel a module is too fine for a reader, so each is enlarged by 4.
    Picture = test::Enlarge(Grid, 4);
  }
  // A format without a branch above leaves Picture empty and stops here.
  ASSERT_TRUE(Picture.has_value());
  const auto Found = test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height);
  ASSERT_EQ(Found.size(), 1u);
  // The raw bytes are compared, so "Grüße aus Köln" must come back in ISO-8859-1 and the Japanese
  // text in UTF-8 with its mark.
  EXPECT_EQ(Found.front(), AutoPayload(Text));
}

TEST(CliTermTest, TermDrawingScansBackAsTheText) {
  for (const char* Text : {"https://example.com/menu?table=12", "日本語のテキスト"}) {
    const auto Made = Cli({"-f", "term", "--verify", Text});
    ASSERT_EQ(Made.Status, 0) << Made.Err;
    // The terminal drawing is parsed back into a picture from the captured output; no real
    // terminal is involved.
    const auto Picture = test::ReadTerm(Made.Out);
    ASSERT_TRUE(Picture.has_value());
    const auto Screen = test::Enlarge(*Picture, 4);
    const auto Found = test::DecodeGrey(Screen.Grey, Screen.Width, Screen.Height);
    ASSERT_EQ(Found.size(), 1u) << Text;
    EXPECT_EQ(Found.front(), AutoPayload(Text));
  }
}

// The utf8 drawing read back as txt rows: a glyph's light halves, two rows per line; the dark
// lower half of a last odd row is background, not code.
std::string TxtOfUtf8(const std::string& Drawing, std::size_t Rows) {
  // Upper and Lower collect the two rows that one line of glyphs carries, and are written out
  // together at its line break. The line "█▀ " gives "001" and then "011": a full block is light
  // twice, an upper half block light above and dark below, a space dark twice.
  std::string Upper, Lower, Out;
  for (std::size_t I = 0; I < Drawing.size();) {
    if (Drawing[I] == '\n') {
      Out += Upper + "\n" + Lower + "\n";
      Upper.clear();
      Lower.clear();
      ++I;
      continue;
    }
    // The block characters take three bytes each in UTF-8 and the space one, so the step through
    // the drawing depends on the glyph.
    const std::string Glyph = Drawing[I] == ' ' ? " " : Drawing.substr(I, 3);
    const bool UpperLight = Glyph == "\u2588" || Glyph == "\u2580";
    const bool LowerLight = Glyph == "\u2588" || Glyph == "\u2584";
    if (Glyph != " " && !UpperLight && !LowerLight) {
      // This text can equal no txt drawing, so an unknown glyph, or an escape sequence, makes the
      // caller's comparison fail.
      return "unexpected bytes";
    }
    Upper += UpperLight ? '0' : '1';
    Lower += LowerLight ? '0' : '1';
    I += Glyph.size();
  }
  // Rows lines of Side + 1 bytes each.
  return Out.substr(0, Rows * (Out.find('\n') + 1));
}

TEST(CliTermTest, Utf8DrawingIsTheGridInBlocksWithoutEscapes) {
  for (const int Quiet : {0, 1, 4}) {
    for (const char* Text : {"HELLO", "https://example.com/menu?table=12", "日本語のテキスト"}) {
      const auto Txt = Cli({"-f", "txt", "-q", std::to_string(Quiet), Text});
      const auto Drawing = Cli({"-f", "utf8", "-q", std::to_string(Quiet), "--verify", Text});
      ASSERT_EQ(Drawing.Status, 0) << Drawing.Err;
      EXPECT_EQ(Drawing.Out.find('\x1b'), std::string::npos);
      // A QR code's side is odd, and a quiet zone on both sides keeps it so; the last line
      // therefore carries one row too many. HELLO with -q 0 has 21 rows, drawn in 11 lines that
      // read back as 22, and the row count from the txt output says where to cut.
      const std::size_t Rows =
          static_cast<std::size_t>(std::count(Txt.Out.begin(), Txt.Out.end(), '\n'));
      EXPECT_EQ(TxtOfUtf8(Drawing.Out, Rows), Txt.Out) << Text << " -q " << Quiet;
    }
  }
}

TEST(CliTermTest, DrawingWiderThanTheTerminalIsRefusedWithTheColumnsItNeeds) {
  // Version 1 with a quiet zone of 4: 29 columns.
  for (const std::vector<std::string>& Format :
       {std::vector<std::string>{}, {"-f", "term"}, {"-f", "utf8"}}) {
    // The first format is empty, so the program also has to choose its drawing for a terminal by
    // itself.
    auto Arguments = Format;
    Arguments.push_back("HELLO");
    // The code is 21 modules wide and 21 + 2 * 4 = 29 with its margins, so 28 is one column short,
    // and 29 below is the exact fit that must still be accepted.
    const auto Narrow = test::RunInTerminal(TAVOLUX_CLI, Arguments, 28);
    EXPECT_EQ(Narrow.Status, 1);
    EXPECT_EQ(Narrow.Err,
              "tavolux-cli: the code needs 29 columns and the terminal has 28: widen it, lower -q, "
              "or write a file with -o\n");
    EXPECT_EQ(Narrow.Out, "");
    const auto Wide = test::RunInTerminal(TAVOLUX_CLI, Arguments, 29);
    EXPECT_EQ(Wide.Status, 0) << Wide.Err;
    // The comparison run has no terminal and would give a PNG without -f, so the run with no
    // format is compared with an explicit -f term. This also pins term as the default on a
    // terminal.
    EXPECT_EQ(Wide.Out, Cli(Arguments.size() == 1 ? std::vector<std::string>{"-f", "term", "HELLO"}
                                                  : Arguments)
                            .Out);
  }
}

const TFormatCase FORMAT_CASES[] = {
    {"png", "https://example.com/menu?table=12"}, {"png", "日本語のテキスト"},
    {"jpg", "https://example.com/menu?table=12"}, {"jpg", "Grüße aus Köln"},
    {"svg", "https://example.com/menu?table=12"}, {"svg", "日本語のテキスト"},
    {"pdf", "https://example.com/menu?table=12"}, {"pdf", "Grüße aus Köln"},
    {"txt", "https://example.com/menu?table=12"}, {"png", "Grüße aus Köln"},
};

INSTANTIATE_TEST_SUITE_P(Formats, CliFormatTest, ::testing::ValuesIn(FORMAT_CASES),
                         [](const auto& Info) {
                           // The index keeps names unique where a format occurs more than once:
                           // png gives png_0, png_1 and png_9.
                           return std::string(Info.param.Format) + "_" + std::to_string(Info.index);
                         });

TEST(CliOutputTest, StandardOutputThatIsNoTerminalGetsPng) {
  // The runner sends standard output to a file, so the program finds no terminal there.
  const auto Made = Cli({"https://example.com"});
  ASSERT_EQ(Made.Status, 0);
  const auto Picture = test::ReadPngBytes({Made.Out.begin(), Made.Out.end()});
  ASSERT_TRUE(Picture.has_value());
  EXPECT_EQ(test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height),
            std::vector<std::string>{"https://example.com"});
}

TEST(CliOutputTest, FormatOptionOverridesTheExtension) {
  test::TTempFolder Folder;
  // Extension and option disagree on purpose; the content must follow -f while the name stays
  // code.png.
  ASSERT_EQ(Cli({"-o", "code.png", "-f", "txt", "HI"}, "", Folder.Path().string()).Status, 0);
  const auto Bytes = test::ReadFileBytes(Folder / "code.png");
  ASSERT_TRUE(Bytes.has_value());
  EXPECT_EQ(std::string(Bytes->begin(), Bytes->end()), Cli({"-f", "txt", "HI"}).Out);
}

// ---- Bad input ----------------------------------------------------------------------------------

struct TBadCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Input;
  // In these cases 2 goes with a command line that is wrong in itself, and 1 with a run that fails
  // later, on a text too long or a file that cannot be opened, for example.
  int Status;
  // Compared with what follows "tavolux-cli: " in the error output. It may stop before the end of
  // the real message; where it closes with \n, the message must end there too.
  std::string Message;
};

// Many of the lengths are one above the limit, so a limit off by one shows. At 40-L a byte text
// has (23648 - 4 - 16) / 8 = 2953 bytes after rounding down. --eci takes 12 bits more, which
// leaves 2952, so 2953 letters that fit without it are refused with it.
std::vector<TBadCase> BadCases() {
  const std::string Long(3000, 'a');
  // Kanji mode: 13 bits a character; version 40-L holds (23648 - 4 - 12) / 13 of them.
  std::string Kanji;
  // (23648 - 16) / 13 is 1817.8, so 1817 characters fit and 1818 are the first count to be
  // refused.
  for (int I = 0; I < 1818; ++I) {
    Kanji += "\xE6\x97\xA5";  // U+65E5
  }
  return {
      {"TooLongBytes",
       {"-o", "x.png", Long},
       "",
       1,
       "text too long: 3000 bytes; at most 2953 at level L"},
      {"TooLongDigits",
       {"-o", "x.png", std::string(7090, '7')},
       "",
       1,
       "text too long: 7090 digits; at most 7089 at level L"},
      {"TooLongAlphanumeric",
       {"-o", "x.png", std::string(4297, 'A')},
       "",
       1,
       "text too long: 4297 characters; at most 4296 at level L"},
      {"TooLongKanji",
       {"-o", "x.png", "-e", "shift-jis", Kanji},
       "",
       1,
       "text too long: 1818 Kanji characters; at most 1817 at level L under shift-jis"},
      {"TooLongAtH",
       {"-o", "x.png", "-l", "H", std::string(1274, 'a')},
       "",
       1,
       "text too long: 1274 bytes; at most 1273 at level H"},
      {"TooLongDigitsAtQ",
       {"-o", "x.svg", "-l", "Q"},
       std::string(3994, '1') + "\n",
       1,
       "text too long: 3994 digits; at most 3993 at level Q"},
      {"TooLongWithEci",
       {"-o", "x.png", "--eci", "-e", "utf-8", std::string(2953, 'a')},
       "",
       1,
       "text too long: 2953 bytes; at most 2952 at level L with --eci"},
      {"TooLongWithMark",
       {"-o", "x.png", "\xE2\x82\xAC" + std::string(2948, 'a')},
       "",
       1,
       "text too long: 2951 bytes of text and a 3-byte mark; at most 2953 at level L"},
      {"TooLongWithMarkUnderUtf8Bom",
       {"-o", "x.png", "-e", "utf-8-bom", std::string(2951, 'a')},
       "",
       1,
       "text too long: 2951 bytes of text and a 3-byte mark; at most 2953 at level L under "
       "utf-8-bom"},
      {"NothingLeftUnderNumeric",
       {"-o", "x.png", "--verify", "-e", "numeric", "Hello"},
       "",
       1,
       "nothing of the text is left under numeric, which holds only the digits 0 to 9; it "
       "cannot hold H e l o\n"},
      {"NothingLeftUnderAlphanumeric",
       {"-o", "x.png", "-e", "alphanumeric", "abc\tab"},
       "",
       1,
       "nothing of the text is left under alphanumeric, which holds only 0 to 9, A to Z, space "
       "and $ % * + - . / :; it cannot hold a b c U+0009\n"},
      {"NothingLeftUnderLatin1",
       {"-o", "x.png", "-e", "iso-8859-1"},
       "\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82\xAC\n",
       1,
       "nothing of the text is left under iso-8859-1, which holds only the characters U+0000 to "
       "U+00FF; it cannot hold \xE2\x82\xAC \xF0\x9F\x98\x80\n"},
      {"EmptyText", {"-o", "x.png", ""}, "", 1, "the text is empty: nothing to encode"},
      {"OnlyAByteOrderMarkOnInput",
       {"-o", "x.png"},
       "\xEF\xBB\xBF\n",
       1,
       "the text is empty: nothing to encode"},
      {"EmptyInput", {"-o", "x.png"}, "\n", 1, "the text is empty: nothing to encode"},
      {"OverlongArgument",
       {"-o", "x.png", "ab\xC0\xAF"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 3: an overlong encoding"},
      {"OverlongThreeBytes",
       {"-o", "x.png", "\xE0\x80\xAF"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 1: an overlong encoding"},
      {"SurrogateOnInput",
       {"-o", "x.png"},
       "ok\nx\xED\xA0\x80y\n",
       1,
       "invalid UTF-8 on standard input at line 2, byte 2: a surrogate code point"},
      {"AboveUnicode",
       {"-o", "x.png", "\xF4\x90\x80\x80"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 1: a code point above U+10FFFF"},
      {"StrayContinuation",
       {"-o", "x.png", "a\x80"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 2: a continuation byte without a lead byte"},
      {"CutShort",
       {"-o", "x.png", "ab\xE2\x82"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 3: a sequence cut short"},
      {"UnusedByte",
       {"-o", "x.png", "\xFF"},
       "",
       1,
       "invalid UTF-8 in TEXT at line 1, byte 1: a byte that UTF-8 never uses"},
      {"UnknownOption", {"--colour", "x"}, "", 2, "unknown option '--colour'"},
      {"UnknownShortOption", {"-x", "x"}, "", 2, "unknown option '-x'"},
      {"QuietZoneTooWide",
       {"-q", "101", "x"},
       "",
       2,
       "bad value '101' for --quiet-zone: a whole number from 0 to 100"},
      {"QuietZoneNegative", {"-q", "-1", "x"}, "", 2, "bad value '-1' for --quiet-zone"},
      {"ScaleZero", {"--scale=0", "x"}, "", 2, "bad value '0' for --scale"},
      {"ScaleText", {"-s", "8px", "x"}, "", 2, "bad value '8px' for --scale"},
      {"UnknownLevel", {"-l", "X", "x"}, "", 2, "unknown level 'X' for --level"},
      {"UnknownEncoding", {"-e", "utf-16", "x"}, "", 2, "unknown encoding 'utf-16'"},
      {"UnknownFormat", {"-f", "gif", "x"}, "", 2, "unknown format 'gif'"},
      {"UnknownExtension", {"-o", "x.gif", "x"}, "", 2, "cannot tell the format of 'x.gif'"},
      {"MissingValue", {"x", "-o"}, "", 2, "-o needs a value"},
      {"TwoTexts", {"-o", "x.png", "hello", "world"}, "", 2, "more than one TEXT"},
      {"FlagWithValue", {"--verify=yes", "x"}, "", 2, "--verify takes no value"},
      {"BatchWithoutOutput", {"--batch", "-"}, "a\n", 2, "--batch needs -o"},
      {"BatchWithoutNumber",
       {"--batch", "-", "-o", "x.png"},
       "a\n",
       2,
       "the -o pattern 'x.png' of a batch has no {n}"},
      {"BatchAndText",
       {"--batch", "-", "-o", "x{n}.png", "text"},
       "a\n",
       2,
       "give either TEXT or --batch, not both"},
      {"MissingFolder",
       {"-o", "no/such/folder/x.png", "x"},
       "",
       1,
       std::string("cannot write no/such/folder/x.png: ") + std::strerror(ENOENT)},
      {"SeriesWithNothingLeft",
       {"--parts", "2", "-e", "iso-8859-1", "-o", "p{p}.png", "\xE2\x82\xAC\xE2\x82\xAC"},
       "",
       1,
       "nothing of the text is left under iso-8859-1, which holds only the characters U+0000 to "
       "U+00FF; it cannot hold \xE2\x82\xAC\n"},
      {"SeriesWithAVersion",
       {"--parts", "2", "--symversion", "5", "-o", "p{p}.png", "abcdef"},
       "",
       2,
       "--parts chooses one version for the whole series"},
      {"PartNumberWithoutParts",
       {"-o", "p{p}.png", "abc"},
       "",
       2,
       "the -o name 'p{p}.png' has {p}, the part number of a series: add --parts N"},
      {"EmptyBatch", {"--batch", "-", "-o", "x{n}.png"}, "", 1, "no lines in standard input"},
      {"EveryLineOfABatchFails",
       {"--batch", "-", "-o", "x{n}.png"},
       "\n\n",
       1,
       "all 2 lines failed; nothing is written\n"},
      {"VerifiedJsonOfMicroQr",
       {"--verify", "-f", "json", "--symbol", "micro", "A1"},
       "",
       1,
       "cannot verify: zbar reads QR codes only"},
      {"MissingBatchFile",
       {"--batch", "lines.txt", "-o", "x{n}.png"},
       "",
       1,
       std::string("cannot read lines.txt: ") + std::strerror(ENOENT)},
  };
}

// GoogleTest finds this overload through the argument's type. Without it a failure would print the
// whole case, with texts of thousands of characters.
void PrintTo(const TBadCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliBadInputTest : public ::testing::TestWithParam<TBadCase> {};

TEST_P(CliBadInputTest, RefusedWithItsMessageAndStatusAndNothingWritten) {
  test::TTempFolder Folder;
  const TBadCase& Case = GetParam();
  // The folder starts out empty and is the program's working folder, so the relative -o names land
  // in it and whatever appears there was written by this run.
  const auto Result = Cli(Case.Arguments, Case.Input, Folder.Path().string());
  EXPECT_EQ(Result.Status, Case.Status);
  EXPECT_NE(Result.Err.find("tavolux-cli: " + Case.Message), std::string::npos) << Result.Err;
  EXPECT_EQ(Result.Out, "");
  // A file created first and filled later would be found here even though the run reported its
  // error properly.
  EXPECT_TRUE(Folder.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CliBadInputTest, ::testing::ValuesIn(BadCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CliBadInputTest, FilterThatLeavesCharactersOutWarnsButWrites) {
  const auto Result = Cli({"-f", "txt", "-e", "numeric", "Tel: +34 600"});
  EXPECT_EQ(Result.Status, 0);
  // The seven are T, e, l, the colon, two spaces and the plus sign. What remains is 34600, so the
  // drawing must equal the one made from those digits alone.
  EXPECT_NE(Result.Err.find("numeric encoding left out 7 characters"), std::string::npos)
      << Result.Err;
  EXPECT_EQ(Result.Out, Cli({"-f", "txt", "-e", "numeric", "34600"}).Out);
}

// ---- Batch --------------------------------------------------------------------------------------

TEST(CliBatchTest, BadLinesAreReportedInOrderAndTheOthersWritten) {
  test::TTempFolder Folder;
  // Five lines: a good one ended by \r\n, one with bytes that are not UTF-8, one too long, an
  // empty one, and a good one with no line break at the end, which must still count.
  const std::string Lines =
      "first line\r\n"
      "bad \xC0\x80 byte\n" +
      std::string(3000, 'x') +
      "\n"
      "\n"
      "last line";
  const auto Result =
      Cli({"--batch", "-", "-o", "code-{n}.png", "--verify"}, Lines, Folder.Path().string());
  EXPECT_EQ(Result.Status, 1);
  // Byte positions restart on each line: "bad " takes four bytes, so the fault is at byte 5
  // although another line comes before it.
  const std::string Expected =
      "tavolux-cli: line 2: invalid UTF-8 at byte 5: an overlong encoding\n"
      "tavolux-cli: line 3: text too long: 3000 bytes; at most 2953 at level L\n"
      "tavolux-cli: line 4: the text is empty: nothing to encode\n"
      "tavolux-cli: 3 of 5 lines failed; the others are written\n";
  // The whole error output is compared, so the order of the lines, the wording of the summary and
  // the absence of anything else are all fixed.
  EXPECT_EQ(Result.Err, Expected);
  // The number in a name is that of the line and not of the code written: the second good line
  // becomes code-5.png, so a file can be traced back to its line even when others fail.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"code-1.png", "code-5.png"}));
  const std::pair<const char*, const char*> Written[] = {{"code-1.png", "first line"},
                                                         {"code-5.png", "last line"}};
  for (const auto& [File, Text] : Written) {
    const auto Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / File));
    ASSERT_TRUE(Picture.has_value());
    EXPECT_EQ(test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height),
              std::vector<std::string>{Text});
  }
}

TEST(CliBatchTest, ManyLinesFromAFileEachInItsOwnFile) {
  test::TTempFolder Folder;
  std::string Lines;
  for (int I = 1; I <= 200; ++I) {
    // The item number is the line number times 37, so the text differs from the line number and a
    // line written to the wrong file would be noticed.
    Lines += "https://example.com/item/" + std::to_string(I * 37) + "\n";
  }
  std::ofstream(Folder / "links.txt") << Lines;
  const auto Result =
      Cli({"--batch", "links.txt", "-o", "out-{n}-{n}.txt"}, "", Folder.Path().string());
  ASSERT_EQ(Result.Status, 0) << Result.Err;
  // 200 codes and links.txt itself; nothing else may be left in the folder.
  EXPECT_EQ(Folder.Entries().size(), 201u);
  for (const int I : {1, 77, 200}) {
    const auto Bytes = test::ReadFileBytes(
        Folder / ("out-" + std::to_string(I) + "-" + std::to_string(I) + ".txt"));
    ASSERT_TRUE(Bytes.has_value());
    // A line of a batch must give exactly the bytes of a single run with the same text.
    EXPECT_EQ(std::string(Bytes->begin(), Bytes->end()),
              Cli({"-f", "txt", "https://example.com/item/" + std::to_string(I * 37)}).Out);
  }
}

// ---- A write cut short --------------------------------------------------------------------------

TEST(CliWriteTest, FileSizeLimitLeavesNoPartialFileAndKeepsTheOldOne) {
  test::TTempFolder Folder;
  // A version-40 picture at scale 20 is far beyond a limit of 8 blocks (4 KiB for sh).
  const std::string Text(2000, 'z');
  // The order matters: the first pass needs the folder empty, and the second leaves the old file
  // that is read after the loop.
  for (const bool Existing : {false, true}) {
    if (Existing) {
      std::ofstream(Folder / "big.png") << "old";
    }
    // exec puts the program in the shell's place, so it inherits the limit and its exit status is
    // what the runner sees. Writing past the limit raises SIGXFSZ, which by default ends a
    // process; status 1 with the text for EFBIG shows that the program outlives the signal and
    // reports the failed write.
    const auto Result = test::RunShell(
        std::string("ulimit -f 8; exec '") + TAVOLUX_CLI + "' -s 20 -o big.png '" + Text + "'", "",
        Folder.Path().string());
    EXPECT_EQ(Result.Status, 1);
    EXPECT_NE(Result.Err.find(std::string("cannot write big.png: ") + std::strerror(EFBIG)),
              std::string::npos)
        << Result.Err;
    // A partial file under a temporary name would show up in this list as well.
    EXPECT_EQ(Folder.Entries(),
              Existing ? std::vector<std::string>{"big.png"} : std::vector<std::string>{});
  }
  const auto Old = test::ReadFileBytes(Folder / "big.png");
  ASSERT_TRUE(Old.has_value());
  // The old content must be untouched, so a failed run may not have opened the existing file for
  // writing and emptied it.
  EXPECT_EQ(std::string(Old->begin(), Old->end()), "old");
}

// ---- Help and version ---------------------------------------------------------------------------

TEST(CliHelpTest, HelpIsTheReadmesCopy) {
  const auto Help = Cli({"--help"});
  ASSERT_EQ(Help.Status, 0);
  std::ifstream In(TAVOLUX_README);
  const std::string Readme(std::istreambuf_iterator<char>(In), {});
  // The README holds the help between these two lines, in a fenced block.
  const std::string Begin = "<!-- tavolux-cli --help -->\n```text\n";
  // The end marker begins with the closing fence, so the text cut out keeps the line break that
  // ends the help's last line.
  const std::string End = "```\n<!-- end of tavolux-cli --help -->";
  const std::size_t From = Readme.find(Begin);
  const std::size_t To = Readme.find(End);
  // Both markers must be found before their positions go into the length below; npos would turn
  // that sum into nonsense.
  ASSERT_NE(From, std::string::npos);
  ASSERT_NE(To, std::string::npos);
  EXPECT_EQ(Readme.substr(From + Begin.size(), To - From - Begin.size()), Help.Out);
  // -h is acted on although an unknown option follows it, so the help is printed and not an error.
  EXPECT_EQ(Cli({"-h", "--bogus"}).Out, Help.Out);
}

TEST(CliHelpTest, VersionIsTheProjects) {
  const auto Version = Cli({"--version"});
  EXPECT_EQ(Version.Status, 0);
  // The number is written out here, so this line has to change together with the project's
  // version.
  EXPECT_EQ(Version.Out, "tavolux-cli 1.1.0\n");
}

}  // namespace

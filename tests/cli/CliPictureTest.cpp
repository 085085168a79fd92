// SPDX-License-Identifier: MIT
// tavolux-cli's picture options as a user meets them: colours with and without opacity in every
// format that takes them, refused colours, the print resolution, a size in millimetres, and the
// text read from a file.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZbarDecode.h"

using namespace tavolux;

namespace {

// Folder has no default here, as nearly all these tests write or read files by relative names.
// Input is what the program gets on standard input.
test::TCliResult Cli(const std::vector<std::string>& Arguments, const std::string& Folder,
                     const std::string& Input = "") {
  return test::RunProgram(TAVOLUX_CLI, Arguments, Input, Folder);
}

// Bytes as a string, to be searched with find. A file that could not be read gives an empty
// string, so a check that something is absent needs another check that the text is there.
std::string Text(const std::optional<std::vector<std::uint8_t>>& Bytes) {
  return Bytes ? std::string(Bytes->begin(), Bytes->end()) : std::string();
}

std::vector<std::string> Scan(const test::TGreyPicture& Picture) {
  return test::DecodeGrey(Picture.Grey, Picture.Width, Picture.Height);
}

// The page's content stream of one of our PDFs, inflated.
std::string PdfContent(const std::string& Pdf) {
  // Takes the first stream of the file. The 7 is the length of "stream\n", and the newline before
  // "endstream" is not part of the data. If either marker is missing, the result is empty.
  const std::size_t From = Pdf.find("stream\n");
  const std::size_t To = Pdf.find("\nendstream");
  if (From == std::string::npos || To == std::string::npos) {
    return {};
  }
  // uncompress does not tell beforehand how much room it needs, so the buffer is a fixed 1 MiB.
  // Size goes in as that room and comes back as the length written, to which Plain is then cut. A
  // longer stream makes the call fail and gives an empty string.
  std::string Plain(1 << 20, '\0');
  uLongf Size = Plain.size();
  const std::string Packed = Pdf.substr(From + 7, To - From - 7);
  if (uncompress(reinterpret_cast<Bytef*>(Plain.data()), &Size,
                 reinterpret_cast<const Bytef*>(Packed.data()), Packed.size()) != Z_OK) {
    return {};
  }
  Plain.resize(Size);
  return Plain;
}

TEST(CliColourTest, PngTakesColoursAndATransparentBackground) {
  test::TTempFolder Folder;
  // A colour of eight digits ends with its opacity: FFFFFF00 is white that is wholly transparent.
  const auto Made = Cli({"--dark", "1A237E", "--light", "FFFFFF00", "--verify", "-o", "code.png",
                         "https://example.com/colour"},
                        Folder.Path().string());
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  const auto Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / "code.png"));
  ASSERT_TRUE(Picture.has_value());
  EXPECT_EQ(Picture->ColorType, 3);  // palette
  // Two palette entries need one bit a pixel.
  EXPECT_EQ(Picture->BitDepth, 1);
  // The tRNS chunk has one opacity for each palette entry, so this also fixes their order: the
  // dark colour first, opaque, then the light one.
  EXPECT_EQ(Picture->Transparency, (std::vector<std::uint8_t>{0xFF, 0x00}));
  EXPECT_EQ(Scan(*Picture), std::vector<std::string>{"https://example.com/colour"});
  // Opaque colours need no tRNS; black on white stays greyscale.
  ASSERT_EQ(Cli({"--dark", "800000", "--light", "FFFFE0", "-o", "opaque.png", "x"},
                Folder.Path().string())
                .Status,
            0);
  const auto Opaque = test::ReadPngBytes(*test::ReadFileBytes(Folder / "opaque.png"));
  EXPECT_EQ(Opaque->ColorType, 3);
  EXPECT_TRUE(Opaque->Transparency.empty());
  // Black and white given as options, with small letters too, must not lead to a palette.
  ASSERT_EQ(
      Cli({"--dark", "000000", "--light", "ffffff", "-o", "plain.png", "x"}, Folder.Path().string())
          .Status,
      0);
  EXPECT_EQ(test::ReadPngBytes(*test::ReadFileBytes(Folder / "plain.png"))->ColorType, 0);
}

TEST(CliColourTest, SvgAndPdfDrawNoBackgroundWhenItIsTransparent) {
  test::TTempFolder Folder;
  const std::vector<std::string> Colours = {"--dark", "1A237E", "--light", "FFFFFF00"};
  auto Svg = Colours;
  Svg.insert(Svg.end(), {"-o", "code.svg", "x"});
  ASSERT_EQ(Cli(Svg, Folder.Path().string()).Status, 0);
  const std::string Drawing = Text(test::ReadFileBytes(Folder / "code.svg"));
  // The background would be the only rect of the drawing; the modules are one path. The colour is
  // written in small letters although it was given in capitals.
  EXPECT_EQ(Drawing.find("<rect"), std::string::npos) << Drawing;
  EXPECT_NE(Drawing.find("<path fill=\"#1a237e\""), std::string::npos) << Drawing;
  // Opaque, the background is there.
  ASSERT_EQ(Cli({"--light", "FFFFE0", "-o", "light.svg", "x"}, Folder.Path().string()).Status, 0);
  // The side of 29 is version 1 with its 21 modules and a quiet zone of 4 on each side.
  EXPECT_NE(Text(test::ReadFileBytes(Folder / "light.svg"))
                .find("<rect width=\"29\" height=\"29\" fill=\"#ffffe0\"/>"),
            std::string::npos);

  auto Pdf = Colours;
  Pdf.insert(Pdf.end(), {"-o", "code.pdf", "x"});
  ASSERT_EQ(Cli(Pdf, Folder.Path().string()).Status, 0);
  const std::string Content = PdfContent(Text(test::ReadFileBytes(Folder / "code.pdf")));
  // The next check looks for something absent, which an empty string would pass, so a stream that
  // was not found or not inflated must stop the test here.
  ASSERT_NE(Content, "");
  // The first drawing operator is the module grid's transformation: no page-wide fill before it.
  EXPECT_EQ(Content.find(" re f"), std::string::npos) << Content;
  // Each channel divided by 255: 1A is 26 and gives 0.1020, 23 is 35 and gives 0.1373, 7E is 126
  // and gives 0.4941.
  EXPECT_NE(Content.find("0.1020 0.1373 0.4941 rg"), std::string::npos) << Content;
  // The counterpart: with an opaque background the same search does find the fill, which shows
  // that it looks for the right operator.
  ASSERT_EQ(Cli({"-o", "plain.pdf", "x"}, Folder.Path().string()).Status, 0);
  EXPECT_NE(PdfContent(Text(test::ReadFileBytes(Folder / "plain.pdf"))).find(" re f"),
            std::string::npos);
  // A half-transparent dark colour gets a fill opacity.
  ASSERT_EQ(Cli({"--dark", "000000C0", "-o", "half.pdf", "x"}, Folder.Path().string()).Status, 0);
  const std::string Half = Text(test::ReadFileBytes(Folder / "half.pdf"));
  // C0 is 192, and 192 / 255 = 0.7529.
  EXPECT_NE(Half.find("/ExtGState << /GS0 << /ca 0.7529 >>"), std::string::npos) << Half;
}

// One colour with unequal channels makes the JPEG a three-component one, while two greys need only
// one component, even if they are not black and white.
TEST(CliColourTest, JpegTakesOpaqueColours) {
  test::TTempFolder Folder;
  ASSERT_EQ(
      Cli({"--dark", "1A237E", "--verify", "-o", "colour.jpg", "x"}, Folder.Path().string()).Status,
      0);
  EXPECT_EQ(test::ReadJpegBytes(*test::ReadFileBytes(Folder / "colour.jpg"))->Components, 3);
  ASSERT_EQ(
      Cli({"--dark", "202020", "--light", "F0F0F0", "-o", "grey.jpg", "x"}, Folder.Path().string())
          .Status,
      0);
  EXPECT_EQ(test::ReadJpegBytes(*test::ReadFileBytes(Folder / "grey.jpg"))->Components, 1);
}

// Message is what the error must begin with after the program's name. One that ends in a newline
// fixes its first line completely.
struct TRefusal {
  const char* Name;
  std::vector<std::string> Arguments;
  int Status;
  std::string Message;
};

// GoogleTest finds this overload by its argument and prints the name for a failed case instead of
// the bytes of the struct.
void PrintTo(const TRefusal& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliPictureRefusalTest : public ::testing::TestWithParam<TRefusal> {};

// Runs once for each entry of REFUSALS. The folder starts empty, so any entry afterwards, even a
// temporary file, means that something was written before the refusal.
TEST_P(CliPictureRefusalTest, RefusedWithItsReasonAndNothingWritten) {
  test::TTempFolder Folder;
  const auto Result = Cli(GetParam().Arguments, Folder.Path().string());
  EXPECT_EQ(Result.Status, GetParam().Status);
  EXPECT_EQ(Result.Err.rfind("tavolux-cli: " + GetParam().Message, 0), 0u) << Result.Err;
  EXPECT_TRUE(Folder.Entries().empty());
}

// Where the numbers come from: 99 less 77 hexadecimal is 34, and 34 / 255 is 13 %. 2 mm at 72 dpi
// is 5.67 pixels, cut to 5. 1000 mm at 65535 dpi is 2580118 pixels; the 29 modules get 88969 whole
// pixels each, so the picture would be 2580101 across. 500 mm at 4000 dpi likewise gives 29 * 2715
// = 78735. The messages show the picture's size, not the one asked for.
const TRefusal REFUSALS[] = {
    {"LowContrast",
     {"--dark", "777777", "--light", "999999", "-o", "x.png", "x"},
     2,
     "--dark 777777 and --light 999999 differ by 13 % in brightness; a reader needs at least "
     "40 %\n"},
    {"Inverted",
     {"--dark", "FFFFFF", "--light", "000000", "-o", "x.svg", "x"},
     2,
     "--dark FFFFFF and --light 000000: the dark colour is not darker than the light one"},
    {"FaintDark",
     {"--dark", "00000030", "-o", "x.png", "x"},
     2,
     "--dark 00000030 and --light FFFFFF differ by"},
    {"TransparentJpeg", {"--light", "FFFFFF00", "-o", "x.jpg", "x"}, 2, "jpg has no transparency"},
    {"ColourOfText",
     {"--dark", "1A237E", "-f", "txt", "x"},
     2,
     "--dark, --light, --dpi and --size are for png, svg, pdf and jpg, not for txt"},
    {"BadColour", {"--dark", "blue", "x"}, 2, "bad colour 'blue' for --dark"},
    {"SizeWithoutDpi",
     {"--size", "25", "-o", "x.png", "x"},
     2,
     "--size needs --dpi for png and jpg"},
    {"SizeAndScale",
     {"--size", "25", "-s", "4", "--dpi", "300", "-o", "x.png", "x"},
     2,
     "give either --scale or --size, not both"},
    {"BadDpi", {"--dpi", "0", "-o", "x.png", "x"}, 2, "bad value '0' for --dpi"},
    {"BadSize",
     {"--size", "25mm", "--dpi", "300", "-o", "x.png", "x"},
     2,
     "bad value '25mm' for --size"},
    {"SizeTooSmall",
     {"--size", "2", "--dpi", "72", "-o", "x.png", "x"},
     1,
     "2.00 mm at 72 dpi is 5 pixels, fewer than the 29 modules of the code: raise --size or "
     "--dpi\n"},
    // Once, with the limit, and before any message of the size obtained.
    {"SizeBeyondThePngWriter",
     {"--size", "1000", "--dpi", "65535", "-o", "big.png", "A"},
     1,
     "1000.00 mm at 65535 dpi makes a picture 2580101 pixels across, and png takes at most "
     "1000000: lower --size or --dpi\n"},
    {"SizeBeyondTheJpegWriter",
     {"--size", "500", "--dpi", "4000", "-o", "big.jpg", "A"},
     1,
     "500.00 mm at 4000 dpi makes a picture 78735 pixels across, and jpg takes at most 65500: "
     "lower --size or --dpi\n"},
    {"DpiForSvg", {"--dpi", "300", "-o", "x.svg", "x"}, 2, "--dpi is for png and jpg, not for svg"},
    {"DpiForPdf", {"--dpi", "300", "-f", "pdf", "x"}, 2, "--dpi is for png and jpg, not for pdf"},
    {"InputAndText", {"-i", "in.txt", "x"}, 2, "give either TEXT or --input, not both"},
    {"InputAndBatch",
     {"-i", "in.txt", "--batch", "b.txt", "-o", "{n}.png"},
     2,
     "give either --input or --batch, not both"},
    {"MissingInput",
     {"-i", "in.txt", "-o", "x.png"},
     1,
     "cannot read in.txt: No such file or directory\n"},
};

// The name of the case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CliPictureRefusalTest, ::testing::ValuesIn(REFUSALS),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CliPrintTest, ResolutionGoesIntoPngAndJpeg) {
  test::TTempFolder Folder;
  ASSERT_EQ(Cli({"--dpi", "300", "-o", "code.png", "x"}, Folder.Path().string()).Status, 0);
  // 300 dots per inch of 0.0254 m: 11811 per metre.
  EXPECT_EQ(test::ReadPngBytes(*test::ReadFileBytes(Folder / "code.png"))->PixelsPerMetre, 11811u);
  ASSERT_EQ(Cli({"--dpi", "600", "-o", "code.jpg", "x"}, Folder.Path().string()).Status, 0);
  // The JFIF APP0 segment: "JFIF\0", version, units (1: dots per inch), X and Y density.
  const std::string Jpeg = Text(test::ReadFileBytes(Folder / "code.jpg"));
  // The identifier starts at byte 6, after two bytes each of start marker, APP0 marker and segment
  // length. The length 5 is passed because the string would otherwise end before its zero byte.
  ASSERT_EQ(Jpeg.substr(6, 5), std::string("JFIF\0", 5));
  EXPECT_EQ(Jpeg[13], 1);
  // 600 is 0258 in hexadecimal, high byte first, once for X and once for Y.
  EXPECT_EQ(Jpeg.substr(14, 4), std::string("\x02\x58\x02\x58", 4));
}

TEST(CliPrintTest, SizeInMillimetresGivesTheClosestWholeScaleBelow) {
  test::TTempFolder Folder;
  // Version 1 and a quiet zone of 4: 29 modules. 25 mm at 300 dpi is 295 pixels: 10 a module.
  const auto Made = Cli({"--size", "25", "--dpi", "300", "-o", "code.png", "--verify", "HELLO"},
                        Folder.Path().string());
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  // The run succeeds, yet it tells on standard error what size came out, since whole pixels a
  // module rarely give the one asked for: 290 / 300 * 25.4 = 24.55 mm. Rounding down keeps the
  // picture within the 25 mm.
  EXPECT_EQ(Made.Err,
            "tavolux-cli: 29 modules at 10 pixels each: 290 pixels, 24.55 mm at 300 dpi\n");
  const auto Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / "code.png"));
  EXPECT_EQ(Picture->Width, 290);
  // Vector formats take it exactly: 25.4 mm is 72 points.
  ASSERT_EQ(Cli({"--size", "25.4", "-o", "code.pdf", "HELLO"}, Folder.Path().string()).Status, 0);
  EXPECT_NE(Text(test::ReadFileBytes(Folder / "code.pdf")).find("/MediaBox [0 0 72.0000 72.0000]"),
            std::string::npos);
  ASSERT_EQ(Cli({"--size", "25.4", "-o", "code.svg", "HELLO"}, Folder.Path().string()).Status, 0);
  // The size is that of the whole drawing, quiet zone included, not of the modules alone.
  EXPECT_NE(
      Text(test::ReadFileBytes(Folder / "code.svg")).find("width=\"25.40mm\" height=\"25.40mm\""),
      std::string::npos);
}

// Every size that --size takes (0.01 to 1000 mm) makes a PDF page of exactly that width, whatever
// the code's number of modules: the page in points (1/72 inch) to four decimals, and a drawing
// that fills it, which poppler draws and zbar reads.
TEST(CliPrintTest, PdfGetsEverySizeExactly) {
  // Code is the rest of the command line: any options for the symbol, then its text.
  struct TSize {
    const char* Millimetres;
    std::vector<std::string> Code;
  };
  const TSize SIZES[] = {
      {"0.01", {"HELLO"}},
      {"1", {"HELLO"}},
      {"737", {"HELLO"}},
      {"1000", {"HELLO"}},
      // Micro QR M1, 15 modules with its quiet zone: 26.7 mm a module.
      {"400", {"--symbol", "micro", "1"}},
      {"1000", {"--symbol", "rmqr", "--symversion", "R7x43", "A"}},
  };
  test::TTempFolder Folder;
  for (const TSize& Size : SIZES) {
    std::vector<std::string> Arguments = {"--size", Size.Millimetres, "-o", "code.pdf"};
    Arguments.insert(Arguments.end(), Size.Code.begin(), Size.Code.end());
    const auto Made = Cli(Arguments, Folder.Path().string());
    ASSERT_EQ(Made.Status, 0) << Size.Millimetres << ": " << Made.Err;
    const std::string Pdf = Text(test::ReadFileBytes(Folder / "code.pdf"));
    const std::size_t Box = Pdf.find("/MediaBox [0 0 ");
    ASSERT_NE(Box, std::string::npos);
    // The 15 is the length of "/MediaBox [0 0 ", so the number that follows is the page's width;
    // stod stops at the space before the height.
    const double Points = std::stod(Pdf.substr(Box + 15));
    // Half a unit of the fourth decimal, which is all that rounding to four decimals may cost.
    EXPECT_NEAR(Points, std::stod(Size.Millimetres) * 72.0 / 25.4, 0.00005) << Size.Millimetres;
    // Only pages with the QR code are drawn, as zbar does not read the other two kinds. Pages of
    // 20 points or less are left out, which leaves 737 and 1000 mm.
    if (Size.Code.front() == "HELLO" && Points > 20) {
      // About 4 pixels a module.
      const std::string Resolution = std::to_string(static_cast<int>(29 * 4 * 72 / Points) + 1);
      // -singlefile makes the output page.png, without a page number in its name. The quotes keep
      // the shell from splitting the paths.
      ASSERT_EQ(std::system((std::string(PDFTOPPM) + " -png -singlefile -r " + Resolution + " '" +
                             (Folder / "code.pdf") + "' '" + (Folder / "page") + "'")
                                .c_str()),
                0);
      const auto Page = test::ReadPngBytes(*test::ReadFileBytes(Folder / "page.png"));
      ASSERT_TRUE(Page.has_value());
      EXPECT_EQ(Scan(*Page), std::vector<std::string>{"HELLO"}) << Size.Millimetres;
    }
  }
}

TEST(CliInputFileTest, TextFromAFileFollowsTheRulesOfStandardInput) {
  test::TTempFolder Folder;
  // A byte order mark at the start and a Windows line end, neither of which may get into the code:
  // the drawing has to equal that of the bare word given as TEXT.
  std::ofstream(Folder / "in.txt") << "\xEF\xBB\xBFGrüße\r\n";
  const auto FromFile = Cli({"-i", "in.txt", "-f", "txt"}, Folder.Path().string());
  ASSERT_EQ(FromFile.Status, 0) << FromFile.Err;
  EXPECT_EQ(FromFile.Out, Cli({"-f", "txt", "Grüße"}, Folder.Path().string()).Out);
  EXPECT_EQ(Cli({"--input=-", "-f", "txt"}, Folder.Path().string(), "Grüße\n").Out, FromFile.Out);
  // "-" as TEXT is standard input too, as for cat.
  const auto Dash = Cli({"-f", "png", "-"}, Folder.Path().string(),
                        "Gr\xC3\xBC\xC3\x9F"
                        "e\n");
  ASSERT_EQ(Dash.Status, 0) << Dash.Err;
  // The word went in as UTF-8 and is expected back with one byte for ü and one for ß, their
  // ISO-8859-1 values FC and DF.
  EXPECT_EQ(Scan(*test::ReadPngBytes({Dash.Out.begin(), Dash.Out.end()})),
            std::vector<std::string>{"Gr\xFC\xDF"
                                     "e"});
  std::ofstream(Folder / "bad.txt") << "ok\nx\xC0\x80";
  const auto Bad = Cli({"-i", "bad.txt", "-f", "txt"}, Folder.Path().string());
  EXPECT_EQ(Bad.Status, 1);
  EXPECT_EQ(Bad.Err,
            "tavolux-cli: invalid UTF-8 in bad.txt at line 2, byte 2: an overlong encoding\n");
}

}  // namespace

// SPDX-License-Identifier: MIT
// Every writer's output read back by an independent reader (libpng, libjpeg, librsvg, poppler,
// our own escape-sequence reader for the terminal drawing) and compared with the module grid
// module by module, then scanned with zbar.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "qrcode/QRCodeGenerator.h"
#include "render/JpegWriter.h"
#include "render/PdfWriter.h"
#include "render/PngWriter.h"
#include "render/SvgWriter.h"
#include "render/TextWriter.h"
#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TermRead.h"
#include "tests/support/ZbarDecode.h"

using namespace tavolux;

namespace {

// Encodes each sample text as a QR symbol, passes its rows to one writer per test, and turns the
// output back into a grey picture or text to compare with the generator's own grid. The fixture's
// SetUp prepares the generator and the row view, and the tests then share ExpectModules for the
// grid and ScanGrey for the decoded text. SVG and PDF output goes through a file and an external
// converter first, so those tests depend on a saved file and a successful command. Standalone
// tests after the suite cover print resolution, refused input and a symbol that is not square.
struct TCase {
  const char* Name;
  const char* Text;
  int QuietZone;
  int Scale;
};

// Small and large symbols, odd and even sides, quiet zones from none to wide, scales from 1.
const TCase CASES[] = {
    {"Link", "https://example.com/menu?table=12", 4, 4},
    {"NoQuietZone", "HELLO WORLD", 0, 3},
    {"OddQuietZone", "0123456789012345", 1, 2},
    {"Version10",
     "https://example.com/a/rather/long/path/that/needs/a/bigger/symbol/than/the/"
     "small/ones/do/for/sure/and/then/some/more/text/to/fill/it/up/nicely/ok",
     4, 2},
};

class WriterTest : public ::testing::TestWithParam<TCase> {
 protected:
  void SetUp() override {
    const std::string Text = GetParam().Text;
    // Each char is widened to one UTF-16 unit, which is right only for ASCII, so case texts must
    // stay ASCII.
    Generator.SetData(std::u16string(Text.begin(), Text.end()));
    Generator.SetQuietZone(GetParam().QuietZone);
    // Taken after the data and the quiet zone are set, because both decide the symbol that these
    // rows describe.
    Rows = {Generator.Rows(), Generator.RowWords(), Generator.RowBits(0)};
    ASSERT_GT(Rows.Width, 0);
  }
  std::string Text() const { return GetParam().Text; }
  int Scale() const { return GetParam().Scale; }
  // The grid as 8-bit grey at Scale pixels per module, for zbar.
  std::optional<std::string> ScanGrey(const test::TGreyPicture& Picture) const {
    const auto Found = test::DecodeGrey(Picture.Grey, Picture.Width, Picture.Height);
    // An empty optional never equals the expected text, so a picture in which nothing was found
    // fails the caller's comparison.
    if (Found.empty()) {
      return std::nullopt;
    }
    return Found.front();
  }
  // Compares the picture with the grid at the centre of each module.
  void ExpectModules(const test::TGreyPicture& Picture, int PixelsPerModule) const {
    // The size is settled before any pixel is read. A failed ASSERT leaves only this helper, and
    // the calling test carries on.
    ASSERT_EQ(Picture.Width, Rows.Width * PixelsPerModule);
    ASSERT_EQ(Picture.Height, Rows.Width * PixelsPerModule);
    int Wrong = 0;
    for (int R = 0; R < Rows.Width; ++R) {
      for (int C = 0; C < Rows.Width; ++C) {
        // At 4 pixels per module, column 2 covers pixels 8 to 11 and is sampled at 2 * 4 + 2 = 10.
        // At 1 pixel the offset is 0. Staying off the edges tolerates the blur that JPEG leaves
        // there.
        const int X = C * PixelsPerModule + PixelsPerModule / 2;
        const int Y = R * PixelsPerModule + PixelsPerModule / 2;
        // Adds 1 for each module whose colour differs, so a bad picture gives one total and not
        // thousands of failures. At takes the column first, IsBlack the row.
        Wrong += (Picture.At(X, Y) < 128) != Generator.IsBlack(R, C);
      }
    }
    EXPECT_EQ(Wrong, 0);
  }
  void Save(const std::string& Path, const std::string& Bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a converter opens it.
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<long>(Bytes.size()));
  }

  qrcode::TQRCodeGenerator Generator;
  render::TModuleRows Rows;
  test::TTempFolder Folder;
};

TEST_P(WriterTest, PngIsOneBitGreyMatchingTheGridAndScans) {
  const auto Bytes = render::WritePng(Rows, {Scale(), 0});
  const auto Picture = test::ReadPngBytes(Bytes);
  ASSERT_TRUE(Picture.has_value());
  EXPECT_EQ(Picture->BitDepth, 1);
  EXPECT_EQ(Picture->ColorType, 0);  // greyscale
  EXPECT_EQ(Picture->PixelsPerMetre, 0u);
  ExpectModules(*Picture, Scale());
  // Every pixel, not just the centres: whole pixels per module.
  int Wrong = 0;
  for (int Y = 0; Y < Picture->Height; ++Y) {
    for (int X = 0; X < Picture->Width; ++X) {
      // Compared with exactly 0, not with the 128 threshold used for the centres. Integer division
      // maps a pixel to its module: at scale 3, pixels 3 to 5 belong to module 1.
      Wrong += (Picture->At(X, Y) == 0) != Generator.IsBlack(Y / Scale(), X / Scale());
    }
  }
  EXPECT_EQ(Wrong, 0);
  EXPECT_EQ(ScanGrey(*Picture), Text());
}

TEST_P(WriterTest, JpegGreyAndRgbAreBaselineAndScan) {
  for (const bool Grey : {true, false}) {
    // Cases with scale 2 are raised to 3 pixels per module for this lossy format; the same figure
    // must go to ExpectModules below.
    const auto Bytes = render::WriteJpeg(Rows, {std::max(Scale(), 3), 80, Grey});
    const auto Picture = test::ReadJpegBytes(Bytes);
    ASSERT_TRUE(Picture.has_value());
    EXPECT_EQ(Picture->Components, Grey ? 1 : 3);
    EXPECT_TRUE(Picture->Baseline);
    ExpectModules(*Picture, std::max(Scale(), 3));
    EXPECT_EQ(ScanGrey(*Picture), Text());
  }
}

TEST_P(WriterTest, SvgIsOnePathInModulesThatLibrsvgDrawsAsTheGrid) {
  const std::string Svg = render::WriteSvg(Rows, {Scale()});
  const std::string N = std::to_string(Rows.Width);
  // The viewBox counts modules, so the scale does not enter into it.
  EXPECT_NE(Svg.find("viewBox=\"0 0 " + N + " " + N + "\""), std::string::npos);
  EXPECT_NE(Svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  // Needed before the next check: with no path at all, find and rfind would both give npos and
  // compare equal.
  ASSERT_NE(Svg.find("<path"), std::string::npos);
  EXPECT_EQ(Svg.find("<path"), Svg.rfind("<path"));
  Save(Folder / "code.svg", Svg);
  for (const int PixelsPerModule : {1, 4}) {
    const std::string Side = std::to_string(Rows.Width * PixelsPerModule);
    // The explicit width and height set the drawn size whatever scale the SVG was written with.
    // The quotes keep a path with spaces in one piece for the shell.
    const std::string Command = std::string(RSVG_CONVERT) + " -w " + Side + " -h " + Side +
                                " -o '" + (Folder / "code.png") + "' '" + (Folder / "code.svg") +
                                "'";
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
    const auto Png = test::ReadFileBytes(Folder / "code.png");
    ASSERT_TRUE(Png.has_value());
    const auto Picture = test::ReadPngBytes(*Png);
    ASSERT_TRUE(Picture.has_value());
    ExpectModules(*Picture, PixelsPerModule);
    // At one pixel per module only the grid is compared; a scan is asked for at 4.
    if (PixelsPerModule > 1) {
      EXPECT_EQ(ScanGrey(*Picture), Text());
    }
  }
}

// The cross-reference table must give each object's true offset: viewers that trust it (most)
// fail on a file whose offsets are wrong.
void ExpectXrefOffsets(const std::string& Pdf) {
  // Searched from the end, where a PDF keeps its last startxref. The 10 added below is the length
  // of the keyword and its newline, which leaves the offset's digits for stoul.
  const std::size_t StartXref = Pdf.rfind("startxref\n");
  ASSERT_NE(StartXref, std::string::npos);
  const std::size_t Xref = std::stoul(Pdf.substr(StartXref + 10));
  ASSERT_EQ(Pdf.compare(Xref, 5, "xref\n"), 0);
  std::size_t At = Pdf.find('\n', Xref + 5) + 1;  // past "0 5"
  // The subsection header gives the first object number and then the count, so "0 5" yields 5
  // entries, for objects 0 to 4.
  const int Count = std::stoi(Pdf.substr(Pdf.find(' ', Xref + 5) + 1));
  // Each entry is 20 bytes by the PDF format, which lets the loop step from one to the next
  // without looking for line ends.
  for (int Object = 0; Object < Count; ++Object, At += 20) {
    const std::string Entry = Pdf.substr(At, 20);
    ASSERT_EQ(Entry.size(), 20u);
    if (Object == 0) {
      // Object 0 heads the list of free objects and has no body, so there is no offset to follow.
      EXPECT_EQ(Entry, "0000000000 65535 f \n");
      continue;
    }
    // The first ten digits are the byte offset: "0000000015 00000 n" gives 15.
    const std::size_t Offset = std::stoul(Entry.substr(0, 10));
    // The 6 is the length of " 0 obj", so object 3 compares the 7 characters of "3 0 obj".
    EXPECT_EQ(
        Pdf.compare(Offset, std::to_string(Object).size() + 6, std::to_string(Object) + " 0 obj"),
        0)
        << "object " << Object;
  }
}

TEST_P(WriterTest, PdfHasTrueOffsetsAndPopplerDrawsTheGrid) {
  const auto Bytes = render::WritePdf(Rows);
  const std::string Pdf(Bytes.begin(), Bytes.end());
  ExpectXrefOffsets(Pdf);
  // 1 mm modules: the page is Side mm square.
  const double Side = Rows.Width * 72.0 / 25.4;
  // Cutting to six characters drops the digits where rounding could differ. A side of 21 modules
  // is 59.527559 points, and the prefix 59.527 also matches a page size written as 59.5276.
  EXPECT_NE(Pdf.find("/MediaBox [0 0 " + std::to_string(Side).substr(0, 6)), std::string::npos);
  Save(Folder / "code.pdf", Pdf);
  // Four pixels for each module, the figure given to ExpectModules below. With antialiasing off,
  // edges stay pure black or white.
  const std::string Pixels = std::to_string(Rows.Width * 4);
  const std::string Command = std::string(PDFTOPPM) + " -png -singlefile -aa no -aaVector no " +
                              "-scale-to " + Pixels + " '" + (Folder / "code.pdf") + "' '" +
                              (Folder / "page") + "'";
  // With -singlefile the tool adds no page number, only the extension, hence page.png below.
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  const auto Png = test::ReadFileBytes(Folder / "page.png");
  ASSERT_TRUE(Png.has_value());
  const auto Picture = test::ReadPngBytes(*Png);
  ASSERT_TRUE(Picture.has_value());
  ExpectModules(*Picture, 4);
  EXPECT_EQ(ScanGrey(*Picture), Text());
}

TEST_P(WriterTest, TxtIsOneLinePerRow) {
  const std::string Txt = render::WriteTxt(Rows);
  std::string Expected;
  for (int R = 0; R < Rows.Width; ++R) {
    for (int C = 0; C < Rows.Width; ++C) {
      Expected += Generator.IsBlack(R, C) ? '1' : '0';
    }
    Expected += '\n';
  }
  EXPECT_EQ(Txt, Expected);
}

TEST_P(WriterTest, TermDrawsDarkOnLightTwoRowsPerLineAndScans) {
  const auto Picture = test::ReadTerm(render::WriteTerm(Rows));
  ASSERT_TRUE(Picture.has_value());
  ASSERT_EQ(Picture->Width, Rows.Width);
  // Rounded up to an even number, as one line of text holds two rows: 21 rows need 11 lines and
  // read back as 22.
  ASSERT_EQ(Picture->Height, (Rows.Width + 1) / 2 * 2);
  // Runs over the padding row too; the test of R against Rows.Width comes first, so IsBlack is not
  // asked about a row outside the grid.
  for (int R = 0; R < Picture->Height; ++R) {
    for (int C = 0; C < Rows.Width; ++C) {
      // A last odd row's lower half is light.
      ASSERT_EQ(Picture->At(C, R) == 0, R < Rows.Width && Generator.IsBlack(R, C)) << R << "," << C;
    }
  }
  // As a phone sees it: each character cell a few pixels wide and twice as tall.
  const test::TGreyPicture Screen = test::Enlarge(*Picture, 4);
  // Without a light margin only the drawing is checked, not that it scans.
  if (GetParam().QuietZone >= 1) {
    EXPECT_EQ(ScanGrey(Screen), Text());
  }
}

INSTANTIATE_TEST_SUITE_P(Symbols, WriterTest, ::testing::ValuesIn(CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PngWriterTest, RecordsThePrintResolutionWhenAsked) {
  qrcode::TQRCodeGenerator Generator;
  Generator.SetData(u"300 dpi");
  const render::TModuleRows Rows{Generator.Rows(), Generator.RowWords(), Generator.RowBits(0)};
  const auto Picture = test::ReadPngBytes(render::WritePng(Rows, {10, 300}));
  ASSERT_TRUE(Picture.has_value());
  EXPECT_EQ(Picture->PixelsPerMetre, 11811u);  // 300 / 0.0254, rounded
}

TEST(WriterLimitsTest, EmptyViewsAndBadSizesAreRefused) {
  const render::TModuleRows Empty{};
  EXPECT_THROW(render::WritePng(Empty), std::invalid_argument);
  EXPECT_THROW(render::WriteJpeg(Empty), std::invalid_argument);
  EXPECT_THROW(render::WriteSvg(Empty), std::invalid_argument);
  EXPECT_THROW(render::WritePdf(Empty), std::invalid_argument);
  // The text writers answer an empty view with an empty string, where the picture writers above
  // throw.
  EXPECT_EQ(render::WriteTxt(Empty), "");
  EXPECT_EQ(render::WriteTerm(Empty), "");
  const std::uint64_t Bits[1] = {1};
  const render::TModuleRows One{1, 1, Bits};
  EXPECT_THROW(render::WritePng(One, {0, 0}), std::invalid_argument);
  // JPEG stores width and height in 16 bits, so a side of 70000 pixels cannot be expressed.
  EXPECT_THROW(render::WriteJpeg(One, {70000, 80, true}), std::invalid_argument);
  EXPECT_THROW(render::WritePdf(One, {0.0}), std::invalid_argument);
  // Too few words for the side.
  const render::TModuleRows Short{65, 1, Bits};
  // 65 columns need two 64-bit words a row and the view offers one; accepting it would mean
  // reading past Bits.
  EXPECT_THROW(render::WritePng(Short), std::invalid_argument);
}

// A rectangle, as rMQR's symbols are: 12 modules wide, 3 rows, each row its own pattern, drawn in
// every format with the rows and columns the right way round.
TEST(RectangleTest, EveryWriterDrawsWidthByHeight) {
  // No row reads the same backwards and all three differ, so a mirrored, flipped or transposed
  // drawing shows up.
  const char* const PATTERN[3] = {"110010111000", "001101000111", "101010101010"};
  std::uint64_t Bits[3] = {};
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 12; ++C) {
      // Column C goes to bit C, so the leftmost module is the lowest bit; the first pattern
      // becomes 0x1D3.
      Bits[R] |= static_cast<std::uint64_t>(PATTERN[R][C] == '1') << C;
    }
  }
  // The fourth value is the height, given here because it differs from the width.
  const render::TModuleRows Rows{12, 1, Bits, 3};
  EXPECT_EQ(render::WriteTxt(Rows), "110010111000\n001101000111\n101010101010\n");
  const auto Png = test::ReadPngBytes(render::WritePng(Rows, {5, 0}));
  ASSERT_TRUE(Png.has_value());
  ASSERT_EQ(Png->Width, 60);
  ASSERT_EQ(Png->Height, 15);
  for (int R = 0; R < 3; ++R) {
    for (int C = 0; C < 12; ++C) {
      // Samples module centres: column 11 covers pixels 55 to 59 and is read at 57.
      EXPECT_EQ(Png->At(C * 5 + 2, R * 5 + 2) < 128, PATTERN[R][C] == '1') << R << "," << C;
    }
  }
  const auto Jpeg = test::ReadJpegBytes(render::WriteJpeg(Rows, {8, 80, true}));
  ASSERT_TRUE(Jpeg.has_value());
  EXPECT_EQ(Jpeg->Width, 96);
  EXPECT_EQ(Jpeg->Height, 24);
  const std::string Svg = render::WriteSvg(Rows, {4});
  // The outer size is in pixels, 12 * 4 by 3 * 4, while the viewBox stays in modules.
  EXPECT_NE(Svg.find("width=\"48\" height=\"12\" viewBox=\"0 0 12 3\""), std::string::npos) << Svg;
  EXPECT_NE(Svg.find("<rect width=\"12\" height=\"3\""), std::string::npos) << Svg;
  // At 72 points a module the page is 12 * 72 = 864 by 3 * 72 = 216 points.
  const auto Pdf = render::WritePdf(Rows, {72.0});
  EXPECT_NE(std::string(Pdf.begin(), Pdf.end()).find("/MediaBox [0 0 864.0000 216.0000]"),
            std::string::npos);
  // Two rows a line: the last, odd row with a light (term) or background (utf8) lower half.
  const std::string Utf8 = render::WriteUtf8(Rows);
  // Three rows at two a line round up to two lines, each ending in a newline.
  EXPECT_EQ(std::count(Utf8.begin(), Utf8.end(), '\n'), 2);
  const std::string Term = render::WriteTerm(Rows);
  EXPECT_EQ(std::count(Term.begin(), Term.end(), '\n'), 2);
}

}  // namespace

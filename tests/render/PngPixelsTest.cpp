// SPDX-License-Identifier: MIT
// The PNG writer's own deflate coder, read back by libpng pixel by pixel: grids that exercise
// what the coder does with rows (repeats of a row, of rows of modules, runs of one byte longer
// than a copy can take, rows of arbitrary bytes at scale 1, many blocks), each against the grid
// it was given.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/PngWriter.h"
#include "tests/support/PictureRead.h"

using namespace tavolux;

namespace {

enum class TFill { fRandom, fDark, fLight, fBands, fOneDark };

struct TCase {
  const char* Name;
  int Width;
  int Height;
  int Scale;
  TFill Fill;
};

const TCase CASES[] = {
    // Two bytes a pixel row (filter byte and one byte): no copy is long enough.
    {"OneModule", 1, 1, 1, TFill::fDark},
    {"OneModuleScaled", 1, 1, 7, TFill::fLight},
    // Module edges inside bytes; the last byte of a row partly padding.
    {"OddScale", 37, 37, 3, TFill::fRandom},
    // Rows of arbitrary bytes, hundreds of thousands of tokens: several blocks.
    {"WideScaleOne", 4001, 300, 1, TFill::fRandom},
    // Runs of one byte far longer than the longest copy, and rows far apart repeating.
    {"LongRuns", 300, 3, 40, TFill::fDark},
    // Groups of identical rows of modules, one after another.
    {"Bands", 50, 61, 5, TFill::fBands},
    // One dark module among light ones: very uneven frequencies for the Huffman codes.
    {"OneDarkModule", 177, 177, 2, TFill::fOneDark},
    {"Rectangle", 139, 17, 9, TFill::fRandom},
};

class PngPixelsTest : public ::testing::TestWithParam<TCase> {};

TEST_P(PngPixelsTest, EveryPixelIsTheModuleItDraws) {
  const TCase& C = GetParam();
  const int Words = (C.Width + 63) / 64;
  std::vector<std::uint64_t> Bits(static_cast<std::size_t>(Words) * C.Height, 0);
  std::vector<std::vector<bool>> Dark(C.Height, std::vector<bool>(C.Width, false));
  std::mt19937 Random(12345);
  for (int R = 0; R < C.Height; ++R) {
    for (int Col = 0; Col < C.Width; ++Col) {
      bool D = false;
      switch (C.Fill) {
        case TFill::fRandom:
          D = (Random() & 1) != 0;
          break;
        case TFill::fDark:
          D = true;
          break;
        case TFill::fLight:
          D = false;
          break;
        case TFill::fBands:
          D = ((R / 7) + Col / 3) % 2 == 0;
          break;
        case TFill::fOneDark:
          D = R == C.Height / 2 && Col == C.Width / 3;
          break;
      }
      Dark[R][Col] = D;
      if (D) {
        Bits[static_cast<std::size_t>(R) * Words + Col / 64] |= std::uint64_t{1} << (Col % 64);
      }
    }
  }
  const render::TModuleRows Rows{C.Width, Words, Bits.data(), C.Height};
  const auto Picture = test::ReadPngBytes(render::WritePng(Rows, {C.Scale, 0}));
  ASSERT_TRUE(Picture.has_value()) << "libpng cannot read the file";
  ASSERT_EQ(Picture->Width, C.Width * C.Scale);
  ASSERT_EQ(Picture->Height, C.Height * C.Scale);
  for (int Y = 0; Y < Picture->Height; ++Y) {
    for (int X = 0; X < Picture->Width; ++X) {
      const std::uint8_t Expected = Dark[Y / C.Scale][X / C.Scale] ? 0 : 255;
      if (Picture->At(X, Y) != Expected) {
        FAIL() << "pixel " << X << "," << Y << " is " << int(Picture->At(X, Y));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, PngPixelsTest, ::testing::ValuesIn(CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

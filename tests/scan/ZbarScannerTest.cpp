// SPDX-License-Identifier: MIT
// The zbar loader: symbols come back as their raw bytes, all of them, and a picture without a
// symbol, or with fewer pixels than its size says, finds nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/QRCodeGenerator.h"
#include "scan/ZbarScanner.h"

namespace {

using tavolux::scan::ScanGrey;
using tavolux::scan::TScanResult;

constexpr int SCALE = 4;
constexpr int QUIET = 4;

// A white grey picture Width x Height with the symbol of Text under Encoding drawn at Left,
// SCALE pixels a module, after QUIET light modules.
void Draw(std::vector<std::uint8_t>& Pixels, int Width, int Left, const std::u16string& Text,
          int Encoding) {
  const qrcode::T2DBooleanArray Grid = qrcode::GenerateQRCode(Text, Encoding);
  ASSERT_FALSE(Grid.empty());
  for (std::size_t C = 0; C < Grid.size(); ++C) {
    for (std::size_t R = 0; R < Grid.size(); ++R) {
      if (!Grid[C][R]) {
        continue;
      }
      for (int Y = 0; Y < SCALE; ++Y) {
        for (int X = 0; X < SCALE; ++X) {
          const std::size_t Row = (QUIET + R) * SCALE + static_cast<std::size_t>(Y);
          const std::size_t Column =
              static_cast<std::size_t>(Left) + (QUIET + C) * SCALE + static_cast<std::size_t>(X);
          Pixels[Row * static_cast<std::size_t>(Width) + Column] = 0;
        }
      }
    }
  }
}

struct TCase {
  const char* Name;
  std::vector<std::u16string> Texts;  // drawn side by side
  int Encoding;
  std::vector<std::string> Expected;  // sorted
};

class ZbarScannerTest : public testing::TestWithParam<TCase> {};

TEST_P(ZbarScannerTest, ReadsEverySymbolAsBytes) {
  const TCase& Case = GetParam();
  const int Width = 200 * static_cast<int>(std::max<std::size_t>(Case.Texts.size(), 1));
  const int Height = 200;
  std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(Width) * Height, 255);
  for (std::size_t I = 0; I < Case.Texts.size(); ++I) {
    Draw(Pixels, Width, static_cast<int>(I) * 200, Case.Texts[I], Case.Encoding);
  }
  TScanResult Result = ScanGrey(Pixels, Width, Height);
  ASSERT_TRUE(Result.Scanned) << Result.Error;
  std::sort(Result.Symbols.begin(), Result.Symbols.end());
  EXPECT_EQ(Result.Symbols, Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZbarScannerTest,
    testing::Values(TCase{"blank", {}, 0, {}}, TCase{"digits", {u"0123456789"}, 0, {"0123456789"}},
                    // ISO-8859-1 byte: zbar's binary mode gives the byte, not a UTF-8 guess.
                    TCase{"latin1", {u"a\u00F1"}, 3, {"a\xF1"}},
                    TCase{"utf8 with mark", {u"\u20AC"}, 5, {"\xEF\xBB\xBF\xE2\x82\xAC"}},
                    TCase{"two", {u"ONE", u"TWO"}, 0, {"ONE", "TWO"}}),
    [](const testing::TestParamInfo<TCase>& Info) {
      std::string Name = Info.param.Name;
      std::replace(Name.begin(), Name.end(), ' ', '_');
      return Name;
    });

TEST(ZbarScanner, TooFewPixelsFindNothing) {
  const std::vector<std::uint8_t> Pixels(10, 255);
  const TScanResult Result = ScanGrey(Pixels, 100, 100);
  EXPECT_TRUE(Result.Scanned);
  EXPECT_TRUE(Result.Symbols.empty());
  EXPECT_TRUE(ScanGrey({}, 0, 0).Symbols.empty());
}

}  // namespace

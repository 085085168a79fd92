// SPDX-License-Identifier: MIT
// The scalable icon (drawn by our encoder at build time) must show the same symbol as the 64 x 64
// icon: rendered by librsvg at 3 pixels per module, each dark module covers the same 3 x 3 pixels
// as in icon.png, whose last row and column stay transparent.

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct TRgbaPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // RGBA, row after row

  const std::uint8_t* At(int X, int Y) const {
    return &Pixels[(static_cast<std::size_t>(Y) * Width + X) * 4];
  }
};

// Reads a PNG file as 8-bit RGBA through libpng; Width 0 when it cannot.
TRgbaPicture ReadPng(const std::string& Path) {
  TRgbaPicture Picture;
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&Image, Path.c_str())) {
    return Picture;
  }
  Image.format = PNG_FORMAT_RGBA;
  Picture.Pixels.resize(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Picture.Pixels.data(), 0, nullptr)) {
    png_image_free(&Image);
    return Picture;
  }
  Picture.Width = static_cast<int>(Image.width);
  Picture.Height = static_cast<int>(Image.height);
  return Picture;
}

TEST(IconTest, ScalableIconShowsTheSymbolOfTheBitmapIcon) {
  const TRgbaPicture Bitmap = ReadPng(TAVOLUX_ICON_PNG);
  ASSERT_EQ(Bitmap.Width, 64);
  ASSERT_EQ(Bitmap.Height, 64);

  const std::string Rendered = std::string(TAVOLUX_SCRATCH_DIR) + "/icon-from-svg.png";
  const std::string Command = std::string("'") + TAVOLUX_RSVG_CONVERT + "' -w 63 -h 63 -o '" +
                              Rendered + "' '" + TAVOLUX_ICON_SVG + "'";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  const TRgbaPicture Vector = ReadPng(Rendered);
  ASSERT_EQ(Vector.Width, 63);
  ASSERT_EQ(Vector.Height, 63);

  int Dark = 0;
  for (int Y = 0; Y < 64; ++Y) {
    for (int X = 0; X < 64; ++X) {
      const std::uint8_t* P = Bitmap.At(X, Y);
      const bool BitmapDark = P[3] == 255;
      if (X == 63 || Y == 63) {
        EXPECT_FALSE(BitmapDark) << X << "," << Y;
        continue;
      }
      const std::uint8_t* Q = Vector.At(X, Y);
      // Crisp edges at a whole number of pixels per module: no partial coverage.
      ASSERT_TRUE(Q[3] == 0 || Q[3] == 255) << X << "," << Y << " alpha " << int{Q[3]};
      ASSERT_EQ(Q[3] == 255, BitmapDark) << X << "," << Y;
      if (Q[3] == 255) {
        EXPECT_EQ(Q[0] + Q[1] + Q[2], 0) << X << "," << Y;
        ++Dark;
      }
    }
  }
  EXPECT_GT(Dark, 0);
}

}  // namespace

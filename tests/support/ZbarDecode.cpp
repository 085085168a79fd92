// SPDX-License-Identifier: MIT
#include "tests/support/ZbarDecode.h"

#include <zbar.h>

#include <memory>

namespace tavolux::test {

// DecodeGrid paints a module grid into a grey buffer and passes it to DecodeGrey, which lets zbar
// scan it for QR codes and copies out each symbol's data. The smart pointers free scanner and
// image on return, while the copied strings live on.
std::vector<std::string> DecodeGrey(const std::vector<std::uint8_t>& Grey, int Width, int Height,
                                    bool Text) {
  std::vector<std::string> Found;
  std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)> Scanner(
      zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
  // ZBAR_NONE addresses all symbologies, so this must come before QR is enabled or it would switch
  // QR off again.
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY,
                                      Text ? 0 : 1);

  std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> Image(
      zbar::zbar_image_create(), &zbar::zbar_image_destroy);
  // Y800 is one grey byte per pixel, so Grey must hold Width * Height bytes.
  zbar::zbar_image_set_format(Image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(Image.get(), static_cast<unsigned>(Width),
                            static_cast<unsigned>(Height));
  // zbar only reads the pixels; the image does not own them.
  zbar::zbar_image_set_data(Image.get(), Grey.data(), Grey.size(), nullptr);

  // Zero means nothing found and a negative result an error; both leave Found empty.
  if (zbar::zbar_scan_image(Scanner.get(), Image.get()) > 0) {
    for (const zbar::zbar_symbol_t* Symbol = zbar::zbar_image_first_symbol(Image.get());
         Symbol != nullptr; Symbol = zbar::zbar_symbol_next(Symbol)) {
      if (zbar::zbar_symbol_get_type(Symbol) == zbar::ZBAR_QRCODE) {
        // The explicit length keeps zero bytes in binary data, where a C string would end.
        Found.emplace_back(zbar::zbar_symbol_get_data(Symbol),
                           zbar::zbar_symbol_get_data_length(Symbol));
      }
    }
  }
  return Found;
}

std::optional<std::string> DecodeGrid(const std::vector<std::vector<bool>>& Grid, int Quiet,
                                      int Scale) {
  const int N = static_cast<int>(Grid.size());
  if (N == 0) {
    return std::nullopt;
  }
  // With the defaults, 21 modules give (21 + 2 * 4) * 3 = 87 pixels.
  const int Side = (N + 2 * Quiet) * Scale;
  // Starting white supplies the border and the light modules, so only dark ones need painting.
  std::vector<std::uint8_t> Grey(static_cast<std::size_t>(Side) * Side, 255);
  for (int C = 0; C < N; ++C) {
    for (int R = 0; R < N; ++R) {
      if (!Grid[C][R]) {
        continue;
      }
      for (int Dy = 0; Dy < Scale; ++Dy) {
        const int Y = (R + Quiet) * Scale + Dy;
        for (int Dx = 0; Dx < Scale; ++Dx) {
          // The grid is indexed column first, the buffer row by row: at side 87, module (0, 0)
          // starts at 12 * 87 + 12 = 1056.
          Grey[static_cast<std::size_t>(Y) * Side + (C + Quiet) * Scale + Dx] = 0;
        }
      }
    }
  }
  auto Found = DecodeGrey(Grey, Side, Side);
  if (Found.empty()) {
    return std::nullopt;
  }
  return Found.front();
}

}  // namespace tavolux::test

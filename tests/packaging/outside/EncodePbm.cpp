// SPDX-License-Identifier: MIT
// Encodes its argument with the installed encoder and writes the symbol, quiet zone included, as a
// plain PBM picture at 4 pixels per module on standard output, for a decoder to read back.

#include <cstdio>
#include <string>

#include <qrcode/QRCodeGenerator.h>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXT (ASCII)\n", argv[0]);
    return 2;
  }
  const std::string Text = argv[1];
  qrcode::TQRCodeGenerator Code;
  Code.SetData(std::u16string(Text.begin(), Text.end()));
  if (Code.Rows() == 0) {
    std::fprintf(stderr, "%s: no symbol\n", argv[0]);
    return 1;
  }
  constexpr int SCALE = 4;
  std::printf("P1\n%d %d\n", Code.Columns() * SCALE, Code.Rows() * SCALE);
  for (int Y = 0; Y < Code.Rows() * SCALE; ++Y) {
    for (int X = 0; X < Code.Columns() * SCALE; ++X) {
      std::fputs(Code.IsBlack(Y / SCALE, X / SCALE) ? "1 " : "0 ", stdout);
    }
    std::fputs("\n", stdout);
  }
  return 0;
}

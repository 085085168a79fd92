// SPDX-License-Identifier: MIT
// Encodes its argument with the installed encoder and writes the symbol, quiet zone included, as a
// plain PBM picture at 4 pixels per module on standard output, for a decoder to read back. With
// --version, prints the version of the headers it was built with (qrcode/Version.h), and fails
// when its numbers and its string differ.

#include <cstdio>
#include <string>

#include <qrcode/QRCodeGenerator.h>
#include <qrcode/Version.h>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s TEXT (ASCII)\n", argv[0]);
    return 2;
  }
  const std::string Text = argv[1];
  if (Text == "--version") {
    // The string, and a failure when the numbers do not spell it.
    const std::string Numbers = std::to_string(TAVOLUX_QRCODE_VERSION_MAJOR) + "." +
                                std::to_string(TAVOLUX_QRCODE_VERSION_MINOR) + "." +
                                std::to_string(TAVOLUX_QRCODE_VERSION_PATCH);
    std::puts(TAVOLUX_QRCODE_VERSION_STRING);
    return Numbers == TAVOLUX_QRCODE_VERSION_STRING ? 0 : 1;
  }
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

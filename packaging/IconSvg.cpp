// SPDX-License-Identifier: MIT
// Writes the scalable application icon: the same symbol as app/resources/icon.png (the word
// "Tavolux", option Auto, level L, no quiet zone), drawn by our encoder as black modules on a
// transparent background. The view box counts modules, so the icon scales to any size.
//
// Usage: tavolux_icon_svg OUT.svg

#include <cstdio>
#include <fstream>
#include <string>

#include "qrcode/QRCodeGenerator.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.svg\n", argv[0]);
    return 2;
  }
  qrcode::TQRCodeGenerator Generator;
  Generator.SetData(u"Tavolux");
  Generator.SetQuietZone(0);
  const int Side = Generator.Rows();
  if (Side == 0) {
    std::fprintf(stderr, "%s: the encoder gave no symbol\n", argv[0]);
    return 1;
  }

  // One path of horizontal runs of dark modules, one subpath per run.
  std::string Path;
  for (int Row = 0; Row < Side; ++Row) {
    for (int Column = 0; Column < Side;) {
      if (!Generator.IsBlack(Row, Column)) {
        ++Column;
        continue;
      }
      const int Start = Column;
      while (Column < Side && Generator.IsBlack(Row, Column)) {
        ++Column;
      }
      Path += "M" + std::to_string(Start) + " " + std::to_string(Row) + "h" +
              std::to_string(Column - Start) + "v1h-" + std::to_string(Column - Start) + "z";
    }
  }

  const std::string S = std::to_string(Side);
  std::ofstream Out(argv[1], std::ios::binary | std::ios::trunc);
  Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " << S << " " << S
      << "\" width=\"" << S << "\" height=\"" << S << "\" shape-rendering=\"crispEdges\">\n"
      << "<title>Tavolux</title>\n"
      << "<path fill=\"#000000\" d=\"" << Path << "\"/>\n"
      << "</svg>\n";
  Out.close();
  if (!Out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}

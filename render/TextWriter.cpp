// SPDX-License-Identifier: MIT
#include "render/TextWriter.h"

namespace tavolux::render {

// Draws a module grid as text by walking it top to bottom and appending to one string, which is
// reserved up front. The three functions share no state and differ in how a cell is formed: one
// character per module in WriteTxt, one character per two stacked modules in the others. WriteTerm
// paints both halves with explicit colours, while WriteUtf8 draws only the light modules and
// leaves dark ones to the background.
std::string WriteTxt(const TModuleRows& Rows) {
  if (Rows.Empty()) {
    return {};
  }
  const int Width = Rows.Width;
  const int Height = Rows.RowCount();
  std::string Out;
  Out.reserve(static_cast<std::size_t>(Height) * (Width + 1));
  for (int R = 0; R < Height; ++R) {
    for (int C = 0; C < Width; ++C) {
      Out += Rows.IsDark(C, R) ? '1' : '0';
    }
    Out += '\n';
  }
  return Out;
}

std::string WriteTerm(const TModuleRows& Rows) {
  if (Rows.Empty()) {
    return {};
  }
  // Palette 16 is #000000 and 231 is #ffffff in every 256-colour terminal.
  static constexpr const char* FOREGROUND[2] = {"\x1b[38;5;231m", "\x1b[38;5;16m"};
  static constexpr const char* BACKGROUND[2] = {"\x1b[48;5;231m", "\x1b[48;5;16m"};
  static constexpr const char* UPPER_HALF = "\xE2\x96\x80";
  const int Width = Rows.Width;
  const int Height = Rows.RowCount();
  std::string Out;
  // An estimate, not a bound: a column that switches both colours can take 25 bytes, and the
  // string then grows.
  Out.reserve(static_cast<std::size_t>(Height + 1) / 2 * (Width * 4 + 16) * 2);
  for (int R = 0; R < Height; R += 2) {
    // -1 matches neither colour index, so each line's first cell sets both colours again after the
    // reset that ended the line before.
    int Foreground = -1;
    int Background = -1;
    for (int C = 0; C < Width; ++C) {
      const int Upper = Rows.IsDark(C, R) ? 1 : 0;
      const int Lower = R + 1 < Height && Rows.IsDark(C, R + 1) ? 1 : 0;
      if (Upper != Foreground) {
        Out += FOREGROUND[Upper];
        Foreground = Upper;
      }
      if (Lower != Background) {
        Out += BACKGROUND[Lower];
        Background = Lower;
      }
      Out += UPPER_HALF;
    }
    Out += "\x1b[0m\n";
  }
  return Out;
}

std::string WriteUtf8(const TModuleRows& Rows) {
  if (Rows.Empty()) {
    return {};
  }
  // By light modules: neither, upper only, lower only, both.
  static constexpr const char* GLYPHS[4] = {" ", "\xE2\x96\x80", "\xE2\x96\x84", "\xE2\x96\x88"};
  const int Width = Rows.Width;
  const int Height = Rows.RowCount();
  std::string Out;
  Out.reserve(static_cast<std::size_t>(Height + 1) / 2 * (Width * 3 + 1));
  for (int R = 0; R < Height; R += 2) {
    for (int C = 0; C < Width; ++C) {
      const int Upper = Rows.IsDark(C, R) ? 0 : 1;
      // The bounds test comes first, so IsDark is not asked for a row past the end. Light over
      // dark gives 1 + 0, the upper half block.
      const int Lower = R + 1 < Height && !Rows.IsDark(C, R + 1) ? 2 : 0;
      Out += GLYPHS[Upper + Lower];
    }
    Out += '\n';
  }
  return Out;
}

}  // namespace tavolux::render

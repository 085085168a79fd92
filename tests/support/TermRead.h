// SPDX-License-Identifier: MIT
#pragma once

// Reading a terminal drawing of a symbol as a terminal shows it: SGR colour sequences set the
// pen, each upper half block (U+2580) paints its cell's upper pixel in the foreground colour and
// the lower one in the background colour. Black is 16 and white 231 of the 256-colour palette.

#include <optional>
#include <string>
#include <vector>

#include "tests/support/PictureRead.h"

namespace tavolux::test {

// One pixel per module, two rows per line; nothing when the text holds anything else, a half
// block before both colours are set, or lines of different lengths.
inline std::optional<TGreyPicture> ReadTerm(const std::string& Term) {
  std::vector<std::vector<int>> Lines(1);
  int Foreground = -1;
  int Background = -1;
  std::size_t I = 0;
  while (I < Term.size()) {
    if (Term.compare(I, 2, "\x1b[") == 0) {
      const std::size_t End = Term.find('m', I);
      if (End == std::string::npos) {
        return std::nullopt;
      }
      const std::string Code = Term.substr(I + 2, End - I - 2);
      if (Code == "0") {
        Foreground = Background = -1;
      } else if (Code == "38;5;16" || Code == "38;5;231") {
        Foreground = Code == "38;5;16" ? 0 : 255;
      } else if (Code == "48;5;16" || Code == "48;5;231") {
        Background = Code == "48;5;16" ? 0 : 255;
      } else {
        return std::nullopt;
      }
      I = End + 1;
    } else if (Term.compare(I, 3, "\xE2\x96\x80") == 0) {
      if (Foreground < 0 || Background < 0) {
        return std::nullopt;
      }
      Lines.back().push_back(Foreground);
      Lines.back().push_back(Background);
      I += 3;
    } else if (Term[I] == '\n') {
      Lines.emplace_back();
      ++I;
    } else {
      return std::nullopt;
    }
  }
  if (Lines.back().empty()) {
    Lines.pop_back();
  }
  if (Lines.empty()) {
    return std::nullopt;
  }
  TGreyPicture Picture;
  Picture.Width = static_cast<int>(Lines.front().size() / 2);
  Picture.Height = static_cast<int>(Lines.size() * 2);
  Picture.Grey.resize(static_cast<std::size_t>(Picture.Width) * Picture.Height);
  for (std::size_t L = 0; L < Lines.size(); ++L) {
    if (Lines[L].size() != Lines.front().size()) {
      return std::nullopt;
    }
    for (int X = 0; X < Picture.Width; ++X) {
      Picture.Grey[(2 * L) * Picture.Width + X] = static_cast<std::uint8_t>(Lines[L][2 * X]);
      Picture.Grey[(2 * L + 1) * Picture.Width + X] =
          static_cast<std::uint8_t>(Lines[L][2 * X + 1]);
    }
  }
  return Picture;
}

// Picture enlarged Factor times in each direction (nearest pixel), as a camera would see it.
inline TGreyPicture Enlarge(const TGreyPicture& Picture, int Factor) {
  TGreyPicture Out;
  Out.Width = Picture.Width * Factor;
  Out.Height = Picture.Height * Factor;
  Out.Grey.reserve(static_cast<std::size_t>(Out.Width) * Out.Height);
  for (int Y = 0; Y < Out.Height; ++Y) {
    for (int X = 0; X < Out.Width; ++X) {
      Out.Grey.push_back(Picture.At(X / Factor, Y / Factor));
    }
  }
  return Out;
}

}  // namespace tavolux::test

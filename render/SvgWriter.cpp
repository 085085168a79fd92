// SPDX-License-Identifier: MIT
#include "render/SvgWriter.h"

#include <charconv>
#include <stdexcept>

#include "render/Runs.h"

namespace tavolux::render {

namespace {

// Integers through to_chars: independent of the process's locale.
void Append(std::string& Out, long long Value) {
  char Digits[24];
  const auto End = std::to_chars(Digits, Digits + sizeof(Digits), Value).ptr;
  Out.append(Digits, End);
}

// fill="#rrggbb", and its opacity when the colour is not opaque: an alpha byte over 255, in
// thousandths.
void AppendFill(std::string& Out, const TColour& Colour) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  if (Colour == WHITE || Colour == BLACK) {
    Out += Colour == WHITE ? " fill=\"#fff\"" : " fill=\"#000\"";
    return;
  }
  Out += " fill=\"#";
  for (const std::uint8_t Part : {Colour.R, Colour.G, Colour.B}) {
    Out += DIGITS[Part >> 4];
    Out += DIGITS[Part & 15];
  }
  Out += '"';
  if (Colour.A != 255) {
    const int Thousandths = (Colour.A * 1000 + 127) / 255;
    Out += " fill-opacity=\"0.";
    Out += static_cast<char>('0' + Thousandths / 100);
    Out += static_cast<char>('0' + Thousandths / 10 % 10);
    Out += static_cast<char>('0' + Thousandths % 10);
    Out += '"';
  }
}

// A length in hundredths of a millimetre, as "25.40mm".
void AppendMillimetres(std::string& Out, int Hundredths) {
  Append(Out, Hundredths / 100);
  Out += '.';
  Out += static_cast<char>('0' + Hundredths / 10 % 10);
  Out += static_cast<char>('0' + Hundredths % 10);
  Out += "mm";
}

}  // namespace

std::string WriteSvg(const TModuleRows& Rows, const TSvgOptions& Options) {
  if (Rows.Empty() || Options.Scale < 1) {
    throw std::invalid_argument("no modules to draw");
  }
  const int Width = Rows.Width;
  const int Height = Rows.RowCount();
  std::string Out;
  Out.reserve(static_cast<std::size_t>(Width) * Height + 512);
  Out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  // With a size in millimetres, it is the width; the height follows the modules' proportion.
  const long long Sides[2] = {Width, Height};
  for (int I = 0; I < 2; ++I) {
    if (Options.Hundredths > 0) {
      AppendMillimetres(Out, static_cast<int>((Options.Hundredths * Sides[I] + Width / 2) / Width));
    } else {
      Append(Out, Sides[I] * Options.Scale);
    }
    Out += I == 0 ? "\" height=\"" : "\" viewBox=\"0 0 ";
  }
  Append(Out, Width);
  Out += ' ';
  Append(Out, Height);
  Out += "\" shape-rendering=\"crispEdges\">\n";
  if (Options.Light.A != 0) {
    Out += "<rect width=\"";
    Append(Out, Width);
    Out += "\" height=\"";
    Append(Out, Height);
    Out += '"';
    AppendFill(Out, Options.Light);
    Out += "/>\n";
  }
  Out += "<path";
  AppendFill(Out, Options.Dark);
  Out += " d=\"";
  // Each run is a closed 1-module-high rectangle. After "z" the pen is back at the run's start, so
  // the next run of the row moves relative to it.
  for (int R = 0; R < Height; ++R) {
    int Pen = -1;
    ForEachDarkRun(Rows, R, [&](int Start, int Length) {
      if (Pen < 0) {
        Out += 'M';
        Append(Out, Start);
        Out += ' ';
        Append(Out, R);
      } else {
        Out += 'm';
        Append(Out, Start - Pen);
        Out += " 0";
      }
      Out += 'h';
      Append(Out, Length);
      Out += "v1h-";
      Append(Out, Length);
      Out += 'z';
      Pen = Start;
    });
  }
  Out += "\"/>\n</svg>\n";
  return Out;
}

}  // namespace tavolux::render

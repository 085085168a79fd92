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

}  // namespace

std::string WriteSvg(const TModuleRows& Rows, const TSvgOptions& Options) {
  if (Rows.Empty() || Options.Scale < 1) {
    throw std::invalid_argument("no modules to draw");
  }
  const int N = Rows.Side;
  std::string Out;
  Out.reserve(static_cast<std::size_t>(N) * N + 512);
  Out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  Append(Out, static_cast<long long>(N) * Options.Scale);
  Out += "\" height=\"";
  Append(Out, static_cast<long long>(N) * Options.Scale);
  Out += "\" viewBox=\"0 0 ";
  Append(Out, N);
  Out += ' ';
  Append(Out, N);
  Out += "\" shape-rendering=\"crispEdges\">\n<rect width=\"";
  Append(Out, N);
  Out += "\" height=\"";
  Append(Out, N);
  Out += "\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"";
  // Each run is a closed 1-module-high rectangle. After "z" the pen is back at the run's start, so
  // the next run of the row moves relative to it.
  for (int R = 0; R < N; ++R) {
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

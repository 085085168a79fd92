// SPDX-License-Identifier: MIT
#pragma once

// Runs of dark modules along a row, for the vector writers.

#include "render/ModuleRows.h"

namespace tavolux::render {

// Calls Visit(Start, Length) for each run of dark modules of row R, left to right.
template <typename TVisit>
void ForEachDarkRun(const TModuleRows& Rows, int R, TVisit&& Visit) {
  int C = 0;
  while (C < Rows.Width) {
    if (!Rows.IsDark(C, R)) {
      ++C;
      continue;
    }
    const int Start = C;
    while (C < Rows.Width && Rows.IsDark(C, R)) {
      ++C;
    }
    Visit(Start, C - Start);
  }
}

}  // namespace tavolux::render

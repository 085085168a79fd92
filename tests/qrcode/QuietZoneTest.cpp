// SPDX-License-Identifier: MIT
// The quiet-zone framer that the window's front object and tavolux-cli share: every module lands
// Quiet columns right and Quiet rows down, and nothing else is dark, across word boundaries of the
// packed rows (64 modules a word) on both sides.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/QuietZone.h"

namespace qrcode {
namespace {

struct TFrameCase {
  const char* Name;
  int Width;
  int Height;
  int Quiet;
};

class QuietZoneFrame : public testing::TestWithParam<TFrameCase> {};

// A fixed pattern of dark modules, irregular enough that a shift by a wrong amount shows.
bool Dark(int X, int Y) {
  return (X * 7 + Y * 13 + X * Y) % 5 < 2 || X == 0 || Y == 0;
}

TEST_P(QuietZoneFrame, ModulesMovedByTheQuietZone) {
  const TFrameCase& C = GetParam();
  const int Words = (C.Width + 63) / 64;
  std::vector<std::uint64_t> Rows(static_cast<std::size_t>(C.Height) * Words, 0);
  for (int Y = 0; Y < C.Height; ++Y) {
    for (int X = 0; X < C.Width; ++X) {
      if (Dark(X, Y)) {
        Rows[static_cast<std::size_t>(Y) * Words + X / 64] |= std::uint64_t{1} << (X % 64);
      }
    }
  }
  std::vector<std::uint64_t> Out = {~std::uint64_t{0}};  // stale content must go
  FrameWithQuietZone(Rows.data(), C.Width, C.Height, Words, C.Quiet, Out);

  const int OutWidth = C.Width + 2 * C.Quiet;
  const int OutHeight = C.Height + 2 * C.Quiet;
  const int OutWords = (OutWidth + 63) / 64;
  ASSERT_EQ(Out.size(), static_cast<std::size_t>(OutHeight) * OutWords);
  for (int Y = 0; Y < OutHeight; ++Y) {
    for (int X = 0; X < OutWords * 64; ++X) {
      const bool Inside =
          X >= C.Quiet && X < C.Quiet + C.Width && Y >= C.Quiet && Y < C.Quiet + C.Height;
      const bool Expected = Inside && Dark(X - C.Quiet, Y - C.Quiet);
      const bool Got = (Out[static_cast<std::size_t>(Y) * OutWords + X / 64] >> (X % 64)) & 1u;
      ASSERT_EQ(Got, Expected) << "column " << X << ", row " << Y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, QuietZoneFrame,
    testing::Values(TFrameCase{"no_quiet_zone", 21, 21, 0}, TFrameCase{"seed_width", 21, 21, 4},
                    TFrameCase{"row_fills_a_word", 60, 3, 2},
                    TFrameCase{"symbol_spans_two_words", 77, 5, 4},
                    TFrameCase{"shift_by_63", 21, 2, 63}, TFrameCase{"shift_by_a_word", 65, 2, 64},
                    TFrameCase{"widest_zone", 177, 3, 100}, TFrameCase{"rectangle", 139, 17, 2},
                    TFrameCase{"no_symbol", 0, 0, 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

// The colours of a picture's dark and light modules.

#include <cstdint>

namespace tavolux::render {

// An sRGB colour with its opacity: A 255 opaque, 0 transparent.
struct TColour {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 255;

  bool operator==(const TColour&) const = default;
  bool IsGrey() const { return R == G && G == B; }
};

inline constexpr TColour BLACK{0, 0, 0, 255};
inline constexpr TColour WHITE{255, 255, 255, 255};

}  // namespace tavolux::render

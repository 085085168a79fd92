// SPDX-License-Identifier: MIT
#include "qrcode/Describe.h"

#include "qrcode/Segment.h"

namespace qrcode {

TDescription Describe(const std::u16string& Input, int EncodeOptions, int Level, bool Eci) {
  if (Level < LEVEL_L || Level > LEVEL_H) {
    return {};
  }
  return DescribeSegment(PlanSegment(Input, EncodeOptions, Level, Eci), Level);
}

}  // namespace qrcode

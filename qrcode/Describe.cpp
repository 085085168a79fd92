#include "qrcode/Describe.h"

#include "qrcode/FastEncoder.h"

namespace qrcode {

TDescription fast::DescriptionOf(const fast::SegmentPlan& Plan, int Level) {
  TDescription D;
  D.Mode = Plan.Mode;
  D.Version = Plan.Version;
  D.Side = Plan.Version == 0 ? 0 : 17 + 4 * Plan.Version;
  D.Used = Plan.Used;
  D.Capacity =
      Plan.Version == 0 ? 0 : fast::SegmentCapacity(Plan.Mode, Plan.Version, Level, Plan.Eci);
  D.MaxCapacity = fast::SegmentCapacity(Plan.Mode, 40, Level, Plan.Eci);
  D.FilteredOut = Plan.FilteredOut;
  D.Eci = Plan.Eci;
  return D;
}

TDescription Describe(const std::u16string& Input, int EncodeOptions, int Level, bool Eci) {
  if (Level < LEVEL_L || Level > LEVEL_H) {
    return {};
  }
  return fast::DescriptionOf(fast::PlanSegment(Input, EncodeOptions, Level, Eci), Level);
}

}  // namespace qrcode

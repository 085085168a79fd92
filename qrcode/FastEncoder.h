#pragma once

// The encoder's hot path. It runs the same stages as the step-by-step operations of TEncoder and
// TMatrixUtil and gives the identical symbol, but works on byte buffers and packed modules, with
// per-version layouts and Reed-Solomon tables built once per process.

#include <cstdint>
#include <string>

#include "qrcode/Describe.h"
#include "qrcode/Mode.h"
#include "qrcode/SymbolTemplate.h"

namespace qrcode::fast {

// ECI designator 26, UTF-8 (ISO/IEC 18004 7.4.2 and the AIM ECI register), and the bits that
// the ECI header takes: the 4-bit ECI mode indicator and the one-byte designator.
inline constexpr std::uint32_t ECI_UTF8 = 26;
inline constexpr int ECI_BITS = 12;

// What the data segment of a text needs: the chosen mode, how many units go into it (digits,
// characters or bytes, a byte-order mark included), how many code units the filter dropped,
// whether an ECI header stands in front, and the version that holds it (0 when none does).
struct SegmentPlan {
  TMode Mode = TMode::qmTerminator;
  int Version = 0;
  int Used = 0;
  int FilteredOut = 0;
  bool Eci = false;
};

struct EncodedSymbol {
  SegmentPlan Plan;
  int MaskPattern = -1;
  PackedSymbol Modules;
};

// Data bits of Units digits, characters or bytes in Mode (ISO/IEC 18004 7.4.3-7.4.5).
int DataBits(TMode Mode, int Units);
// Mode indicator, and the ECI header when Eci is set.
int HeaderBits(bool Eci);
// The smallest version at Level (0..3, L M Q H) holding a segment of BitsWithoutCount bits plus
// the count field of Mode at that version; 0 when none does.
int ChooseVersion(TMode Mode, int BitsWithoutCount, int Level);
// The most units of Mode that Version (1..40) holds at Level, with an ECI header when Eci is set.
int SegmentCapacity(TMode Mode, int Version, int Level, bool Eci);

// The segment of Content under EncodeOptions at Level without building a symbol. Eci asks for
// the UTF-8 designator; the plan tells whether the data got one.
SegmentPlan PlanSegment(const std::u16string& Content, int EncodeOptions, int Level, bool Eci);

// The figures of a planned segment at Level (0..3), for Describe and the front object.
TDescription DescriptionOf(const SegmentPlan& Plan, int Level);

// Encodes Content under EncodeOptions at Level (0..3). False when no version holds the text:
// Out then holds only the plan.
bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                  EncodedSymbol& Out);

}  // namespace qrcode::fast

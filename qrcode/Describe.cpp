// SPDX-License-Identifier: MIT
#include "qrcode/Describe.h"

#include "qrcode/Driver.h"
#include "qrcode/Segment.h"
#include "qrcode/SymbolShape.h"

namespace qrcode {

namespace {

// The most units of Mode that QR version Version holds at Level, behind the ECI header when Eci
// is set; 0 for a version or level out of range.
int Capacity(TMode Mode, int Version, int Level, bool Eci) {
  TSymbolShape Shape;
  if (!MakeShape(TSymbolKind::skQR, Version, Level, Shape)) {
    return 0;
  }
  return RunCapacity(Shape, Mode, THeaders{Eci, nullptr});
}

}  // namespace

TDescription DescribeResult(const TEncodeResult& Result, int Level) {
  TDescription D;
  D.Mode = Result.Mode;
  D.Version = Result.Ok() ? Result.Version : 0;
  D.Side = D.Version == 0 ? 0 : 17 + 4 * D.Version;
  D.Used = Result.Used;
  D.Capacity = D.Version == 0 ? 0 : Capacity(D.Mode, D.Version, Level, Result.Eci);
  D.MaxCapacity = Capacity(D.Mode, 40, Level, Result.Eci);
  D.FilteredOut = Result.FilteredOut;
  D.Eci = Result.Eci;
  return D;
}

TDescription Describe(const std::u16string& Input, int EncodeOptions, int Level, bool Eci) {
  if (Level < LEVEL_L || Level > LEVEL_H) {
    return {};
  }
  TEncodeSettings Settings;
  Settings.Level = Level;
  Settings.Eci = Eci;
  // The encoder's own choices, without building the symbol.
  thread_local TEncodeResult Result;
  RunEncoder(Input, Settings, WindowOption(EncodeOptions), Result, TEncodeDepth::edChoicesOnly);
  return DescribeResult(Result, Level);
}

}  // namespace qrcode

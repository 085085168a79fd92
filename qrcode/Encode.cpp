// SPDX-License-Identifier: MIT
#include "qrcode/Encode.h"

#include <cstdint>
#include <vector>

#include "qrcode/Blocks.h"
#include "qrcode/MaskPenalty.h"

namespace qrcode {

bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                  TEncodedSymbol& Out) {
  // Codeword buffers kept per thread, so that an encoding allocates nothing once warmed up.
  thread_local std::vector<std::uint8_t> Data;
  thread_local std::vector<std::uint8_t> Final;
  thread_local TPackedSymbol Base;

  // Mode, filter, byte form, version; header, count, data, terminator and pad codewords.
  Out.FSegment = EncodeSegment(Content, EncodeOptions, Level, Eci, Data);
  const int Version = Out.FSegment.FVersion;
  if (Version == 0) {
    return false;
  }
  // Blocks of the version and level, Reed-Solomon codewords of each, interleaved.
  InterleaveBlocks(Data, Version, Level, Final);
  // Function patterns of the version, then the codewords in placement order.
  const TSymbolTemplate& Template = TemplateFor(Version);
  PlaceCodewords(Template, Final, Base);
  // The mask of lowest penalty, with its format information.
  const int LevelBits = Level ^ 1;  // indicators L 01, M 00, Q 11, H 10 (ISO/IEC 18004 Table 12)
  Out.FMaskPattern = ChooseMask(Template, Base, LevelBits, Out.FModules);
  return true;
}

}  // namespace qrcode

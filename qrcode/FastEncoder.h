#pragma once

// The encoder's hot path. It runs the same stages as the step-by-step operations of TEncoder and
// TMatrixUtil and gives the identical symbol, but works on byte buffers and packed modules, with
// per-version layouts and Reed-Solomon tables built once per process.

#include <string>

#include "qrcode/Mode.h"
#include "qrcode/SymbolTemplate.h"

namespace qrcode::fast {

struct EncodedSymbol {
  TMode Mode = TMode::qmTerminator;
  int Version = 0;
  int MaskPattern = -1;
  PackedSymbol Modules;
};

// Encodes Content under EncodeOptions at the level with indicator bits LevelBits. False, with Out
// untouched, when no version holds the text.
bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int LevelBits,
                  EncodedSymbol& Out);

}  // namespace qrcode::fast

// SPDX-License-Identifier: MIT
#pragma once

// The segment stage: from the byte form of a text (TextForm.h) and its runs to the data codewords
// of a symbol. It sizes the runs at a version and writes the headers, then each run's mode
// indicator, count and data, then the terminator and pad codewords (ISO/IEC 18004 7.4).

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/ModeTable.h"
#include "qrcode/SymbolShape.h"

namespace qrcode {

// ECI designator 26, UTF-8 (ISO/IEC 18004 7.4.2 and the AIM ECI register).
inline constexpr int ECI_UTF8 = 26;

// Width of the character-count field of Mode at Version (ISO/IEC 18004 Table 3).
constexpr int CountBits(TMode Mode, int Version) {
  return ModeCharacterCountBits[static_cast<int>(Mode)][VersionClass(Version)];
}
// Data bits of Units digits, characters, bytes or Kanji characters in Mode (ISO/IEC 18004
// 7.4.3-7.4.6): numeric ceil(10n/3), alphanumeric ceil(11n/2), Kanji 13n, byte (and any other
// mode) 8n.
int DataBits(TMode Mode, int Units);

// One segment of the data: Length bytes of the byte form from Start in Mode, Chars as counted.
struct TRun {
  TMode Mode = TMode::qmByte;
  int Start = 0;
  int Length = 0;
  int Chars = 0;
};

// What goes in front of the runs: the ECI header, the structured-append header (QR only).
struct THeaders {
  bool Eci = false;
  const TStructuredAppend* StructuredAppend = nullptr;
};

// Bits of one run at Shape: mode indicator, count field and data; -1 when the version lacks the
// mode or the count does not fit its field.
int RunBits(const TSymbolShape& Shape, const TRun& Run);
// Bits of the headers at Shape (ECI: 12 in QR, 11 in rMQR; structured append 20).
int HeaderBits(const TSymbolShape& Shape, const THeaders& Headers);
// Headers and every run at Shape; -1 when a run cannot go into the version.
int StreamBits(const TSymbolShape& Shape, const std::vector<TRun>& Runs, const THeaders& Headers);
// The data codewords of Shape's symbol: headers, runs, terminator, zero fill, pad codewords, and in
// M1 and M3 the final 4-bit codeword (0000 when it is all padding, in the upper half of its byte).
// The stream must fit (StreamBits at most Shape.CapacityBits).
void WriteStream(const TSymbolShape& Shape, const std::vector<TRun>& Runs,
                 const std::uint8_t* Bytes, const THeaders& Headers,
                 std::vector<std::uint8_t>& Data);
// The most units of Mode that fit Shape behind Headers in one segment; 0 when none.
int RunCapacity(const TSymbolShape& Shape, TMode Mode, const THeaders& Headers);

}  // namespace qrcode

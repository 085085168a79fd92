// SPDX-License-Identifier: MIT
#pragma once

// The split of a text's byte form into numeric, alphanumeric, byte and Kanji segments with the
// fewest bits in all (ISO/IEC 18004 7.4: every segment pays its mode indicator and character
// count field, so a short run of digits is cheaper left in its neighbour's mode).

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "qrcode/Export.h"
#include "qrcode/Mode.h"

namespace qrcode {

// What one symbol version offers segments: the width of the mode indicator and of each mode's
// character count field (ISO/IEC 18004 Tables 2 and 3; ISO/IEC 23941 for rMQR). A count width of 0
// means that the version lacks the mode (Micro QR M1 has numeric only, M2 no byte or Kanji).
struct TSegmentWidths {
  int ModeIndicatorBits = 4;  // 4 for QR, 0 for M1, 1 M2, 2 M3, 3 M4, 3 for rMQR
  int NumericCountBits = 0;
  int AlphanumericCountBits = 0;
  int ByteCountBits = 0;
  int KanjiCountBits = 0;
};

// One segment of a split: a run of the byte form in one mode.
struct TSegmentRun {
  TMode Mode = TMode::qmByte;  // qmNumeric, qmAlphanumeric, qmByte or qmKanji
  int Start = 0;               // first byte of the run in the byte form
  int Length = 0;              // bytes of the byte form in the run
  int Chars = 0;               // the count field's value: digits, characters, bytes, Kanji pairs
  int Bits = 0;                // mode indicator + count field + data bits
};

// The split of Bytes into runs with the fewest bits in all under Widths: the exact minimum of the
// sum of every run's Bits. Runs follow each other and cover Bytes. A digit may go numeric, any of
// the 45 characters of the alphanumeric set alphanumeric, any byte byte mode; a run never holds
// more characters than its count field can count (a longer stretch is split).
//
// With ShiftJis set, Bytes is read as Shift JIS: a lead byte (81..9F, E0..FC) and the byte after
// it form one character that no run splits, and the pairs that IsKanjiPair accepts may go Kanji
// (the trailing byte of a pair is never read as a letter). Without it every byte is a character
// and no run is Kanji.
//
// Of splits with equally few bits, the one with fewer runs is returned; what ties remain are
// broken by a fixed order, so the same input always gives the same split.
//
// No runs when Bytes is empty, when some character has no mode in Widths (a lower-case letter in
// M1 or M2), when every split takes more than MaxBits, or when Bytes is 16 MiB or longer
// (symbols hold less than 8 KiB). MaxBits, the most data bits that the caller can use (a
// symbol's capacity), lets the search stop as soon as a prefix of the text is too long already:
// a text far too long for the versions of a width class costs little to rule out. Takes time
// linear in the size of Bytes.
QRCODE_API std::vector<TSegmentRun> OptimalSegments(std::span<const std::uint8_t> Bytes,
                                                    const TSegmentWidths& Widths, bool ShiftJis,
                                                    int MaxBits = INT_MAX);

// The sum of the runs' Bits.
QRCODE_API int TotalBits(const std::vector<TSegmentRun>& Runs);

}  // namespace qrcode

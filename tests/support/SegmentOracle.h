// SPDX-License-Identifier: MIT
#pragma once

// An independent answer to "how few bits can this byte form take when split into segments": an
// exhaustive search over every split and every mode of each part, with its own character classes
// and cost formulas (ISO/IEC 18004 7.4). Only for short texts: the search is exponential, cut
// short only where a partial split already costs as much as the best whole one. For longer texts,
// a quadratic search over every last segment of every prefix.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavolux::test {

// Mode-indicator width and count widths of one version; 0 for a mode the version lacks.
struct TOracleWidths {
  const char* Name;
  int Indicator;
  int Numeric;
  int Alphanumeric;
  int Byte;
  int Kanji;
};

// QR's widths (ISO/IEC 18004 Tables 2 and 3) for a version 1..40: the classes 1-9, 10-26, 27-40.
inline TOracleWidths OracleQrWidths(int Version) {
  if (Version <= 9) {
    return {"QR 1-9", 4, 10, 9, 8, 8};
  }
  return Version <= 26 ? TOracleWidths{"QR 10-26", 4, 12, 11, 16, 10}
                       : TOracleWidths{"QR 27-40", 4, 14, 13, 16, 12};
}

enum class TOracleMode { Numeric, Alphanumeric, Byte, Kanji };

// One character of the byte form: a byte, or a Shift JIS lead byte with the byte after it.
struct TOracleChar {
  int Start;
  int Size;
  bool Digit;
  bool Alphanumeric;
  bool Kanji;
};

inline std::vector<TOracleChar> OracleCharacters(const std::vector<std::uint8_t>& Bytes,
                                                 bool ShiftJis) {
  std::vector<TOracleChar> Chars;
  for (std::size_t I = 0; I < Bytes.size();) {
    const int B = Bytes[I];
    const bool Lead = (0x81 <= B && B <= 0x9F) || (0xE0 <= B && B <= 0xFC);
    if (ShiftJis && Lead && I + 1 < Bytes.size()) {
      const int Code = B << 8 | Bytes[I + 1];
      const int Trail = Code & 0xFF;
      const bool InRange = (Code >= 0x8140 && Code <= 0x9FFC) || (Code >= 0xE040 && Code <= 0xEBBF);
      const bool Kanji = InRange && Trail >= 0x40 && Trail <= 0xFC && Trail != 0x7F;
      Chars.push_back({static_cast<int>(I), 2, false, false, Kanji});
      I += 2;
      continue;
    }
    const bool Digit = B >= '0' && B <= '9';
    const bool Alnum = B != 0 && std::strchr("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", B);
    Chars.push_back({static_cast<int>(I), 1, Digit, Alnum, false});
    I += 1;
  }
  return Chars;
}

inline bool OracleTakes(TOracleMode Mode, const TOracleChar& C) {
  switch (Mode) {
    case TOracleMode::Numeric:
      return C.Digit;
    case TOracleMode::Alphanumeric:
      return C.Alphanumeric;
    case TOracleMode::Byte:
      return true;
    default:
      return C.Kanji;
  }
}

inline int OracleCountWidth(TOracleMode Mode, const TOracleWidths& W) {
  const int Widths[] = {W.Numeric, W.Alphanumeric, W.Byte, W.Kanji};
  return Widths[static_cast<int>(Mode)];
}

// Bits of one segment: indicator, count field, and the data of Count characters (bytes in byte
// mode): numeric ceil(10n/3), alphanumeric ceil(11n/2), byte 8n, Kanji 13n.
inline int OracleSegmentBits(TOracleMode Mode, int Count, const TOracleWidths& W) {
  int Data = 0;
  switch (Mode) {
    case TOracleMode::Numeric:
      Data = (10 * Count + 2) / 3;
      break;
    case TOracleMode::Alphanumeric:
      Data = (11 * Count + 1) / 2;
      break;
    case TOracleMode::Byte:
      Data = 8 * Count;
      break;
    case TOracleMode::Kanji:
      Data = 13 * Count;
      break;
  }
  return W.Indicator + OracleCountWidth(Mode, W) + Data;
}

namespace detail {

// A split's cost: its bits, then its number of segments.
struct TOracleCost {
  int Bits;
  int Segments;
  bool operator<(const TOracleCost& O) const {
    return Bits != O.Bits ? Bits < O.Bits : Segments < O.Segments;
  }
};

inline void SearchSplits(const std::vector<TOracleChar>& Chars, std::size_t From, TOracleCost SoFar,
                         const TOracleWidths& W, bool ShiftJis, TOracleCost& Best) {
  if (!(SoFar < Best)) {
    return;
  }
  if (From == Chars.size()) {
    Best = SoFar;
    return;
  }
  for (const TOracleMode Mode :
       {TOracleMode::Numeric, TOracleMode::Alphanumeric, TOracleMode::Byte, TOracleMode::Kanji}) {
    const int Width = OracleCountWidth(Mode, W);
    if (Width == 0 || (Mode == TOracleMode::Kanji && !ShiftJis)) {
      continue;
    }
    const int Most = (1 << Width) - 1;
    int Count = 0;
    for (std::size_t End = From; End < Chars.size() && OracleTakes(Mode, Chars[End]); ++End) {
      Count += Mode == TOracleMode::Byte ? Chars[End].Size : 1;
      if (Count > Most) {
        break;
      }
      const TOracleCost Next = {SoFar.Bits + OracleSegmentBits(Mode, Count, W), SoFar.Segments + 1};
      SearchSplits(Chars, End + 1, Next, W, ShiftJis, Best);
    }
  }
}

}  // namespace detail

// The fewest bits of any split of Bytes into segments that the widths allow, each holding no
// more than its count field counts; Shift JIS characters are never split and only they may go
// Kanji. Segments is the fewest segments among the splits of that many bits. Bits is -1 when no
// split exists (a character no mode of the widths takes); 0 for no bytes.
struct TOracleFewest {
  int Bits;
  int Segments;
};

inline TOracleFewest OracleFewestBits(const std::vector<std::uint8_t>& Bytes,
                                      const TOracleWidths& W, bool ShiftJis) {
  detail::TOracleCost Best = {INT_MAX, INT_MAX};
  detail::SearchSplits(OracleCharacters(Bytes, ShiftJis), 0, {0, 0}, W, ShiftJis, Best);
  if (Best.Bits == INT_MAX) {
    return {-1, 0};
  }
  return {Best.Bits, Best.Segments};
}

// The same minimum for longer texts, by a plainer route than the product's: the cheapest split
// of every prefix, trying every last segment [J, I) in every mode (quadratic time). Fewest bits
// only; -1 when no split exists.
inline int OracleFewestBitsQuadratic(const std::vector<std::uint8_t>& Bytes, const TOracleWidths& W,
                                     bool ShiftJis) {
  const std::vector<TOracleChar> Chars = OracleCharacters(Bytes, ShiftJis);
  const std::size_t N = Chars.size();
  std::vector<int> Cost(N + 1, INT_MAX);
  Cost[0] = 0;
  for (std::size_t I = 1; I <= N; ++I) {
    for (const TOracleMode Mode :
         {TOracleMode::Numeric, TOracleMode::Alphanumeric, TOracleMode::Byte, TOracleMode::Kanji}) {
      const int Width = OracleCountWidth(Mode, W);
      if (Width == 0 || (Mode == TOracleMode::Kanji && !ShiftJis)) {
        continue;
      }
      int Count = 0;
      for (std::size_t J = I; J-- > 0 && OracleTakes(Mode, Chars[J]);) {
        Count += Mode == TOracleMode::Byte ? Chars[J].Size : 1;
        if (Count > (1 << Width) - 1) {
          break;
        }
        if (Cost[J] != INT_MAX) {
          Cost[I] = std::min(Cost[I], Cost[J] + OracleSegmentBits(Mode, Count, W));
        }
      }
    }
  }
  return Cost[N] == INT_MAX ? -1 : Cost[N];
}

}  // namespace tavolux::test

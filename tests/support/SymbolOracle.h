// SPDX-License-Identifier: MIT
#pragma once

// What a symbol must carry, how large it must be and what its fixed patterns must read, worked out
// from the rules of each encoding option and from ISO/IEC 18004 alone, without calling the
// encoder. The one oracle of the encoder's tests and of the fuzzer.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavolux::test {

enum class TPayloadMode { Numeric, Alphanumeric, Byte };

// The one data segment of a symbol: its mode and its characters (numeric and alphanumeric, as
// ASCII) or bytes (byte mode). Characters is also what zbar returns in binary mode.
struct TPayload {
  TPayloadMode Mode;
  std::string Characters;
  // Byte data in a UTF-8 form (options 4 and 5, or automatic beyond ISO-8859-1): the data that
  // an ECI designator for UTF-8 may announce.
  bool Utf8 = false;
};

inline bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}

// The 45 characters of the alphanumeric set (ISO/IEC 18004 Table 5).
inline bool IsAlphanumeric(char16_t C) {
  return IsDigit(C) || (C >= u'A' && C <= u'Z') || C == u' ' || C == u'$' || C == u'%' ||
         C == u'*' || C == u'+' || C == u'-' || C == u'.' || C == u'/' || C == u':';
}

// UTF-8 (RFC 3629) of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
inline std::string Utf8Of(const std::u16string& Text) {
  std::string Out;
  auto Put = [&Out](std::uint32_t C) {
    if (C < 0x80) {
      Out += static_cast<char>(C);
    } else if (C < 0x800) {
      Out += static_cast<char>(0xC0 | (C >> 6));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
      Out += static_cast<char>(0xE0 | (C >> 12));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      Out += static_cast<char>(0xF0 | (C >> 18));
      Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    }
  };
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const std::uint32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
        Text[I + 1] <= 0xDFFF) {
      Put(0x10000 + ((C - 0xD800) << 10) + (Text[I + 1] - 0xDC00));
      ++I;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      Put(0xFFFD);
    } else {
      Put(C);
    }
  }
  return Out;
}

// The segment for a text under an encoding option: 0 (automatic) numeric, alphanumeric or
// ISO-8859-1 when the whole non-empty text allows it, otherwise EF BB BF and UTF-8; 1 the digits;
// 2 the alphanumeric characters; 3 the code units up to 255 as bytes; 4 UTF-8; 5 EF BB BF and
// UTF-8; any other option byte mode without bytes. With Eci, UTF-8 goes behind the designator
// and so without EF BB BF, which the designator makes needless.
inline TPayload ExpectedPayload(const std::u16string& Text, int Option, bool Eci = false) {
  const std::string Mark = Eci ? "" : "\xEF\xBB\xBF";
  TPayload P{TPayloadMode::Byte, {}};
  auto Keep = [&](auto Test) {
    for (char16_t C : Text) {
      if (Test(C)) {
        P.Characters += static_cast<char>(C & 0xFF);
      }
    }
  };
  auto IsLatin1 = [](char16_t C) { return C <= 255; };
  switch (Option) {
    case 0: {
      bool Digits = !Text.empty(), Alnum = !Text.empty(), Latin1 = !Text.empty();
      for (char16_t C : Text) {
        Digits = Digits && IsDigit(C);
        Alnum = Alnum && IsAlphanumeric(C);
        Latin1 = Latin1 && IsLatin1(C);
      }
      if (Digits || Alnum) {
        P.Mode = Digits ? TPayloadMode::Numeric : TPayloadMode::Alphanumeric;
        Keep(IsAlphanumeric);
      } else if (Latin1) {
        Keep(IsLatin1);
      } else {
        P.Characters = Mark + Utf8Of(Text);
        P.Utf8 = true;
      }
      break;
    }
    case 1:
      P.Mode = TPayloadMode::Numeric;
      Keep(IsDigit);
      break;
    case 2:
      P.Mode = TPayloadMode::Alphanumeric;
      Keep(IsAlphanumeric);
      break;
    case 3:
      Keep(IsLatin1);
      break;
    case 4:
      P.Characters = Utf8Of(Text);
      P.Utf8 = true;
      break;
    case 5:
      P.Characters = Mark + Utf8Of(Text);
      P.Utf8 = true;
      break;
    default:
      break;
  }
  return P;
}

// Error-correction levels by ordinal: L, M, Q, H.
inline constexpr int LEVEL_COUNT = 4;

// Data codewords of each version and level (ISO/IEC 18004 Table 7): per level, versions 1-10,
// 11-20, 21-30 and 31-40 on its four lines.
// clang-format off
inline constexpr std::array<std::array<int, 40>, LEVEL_COUNT> DataCodewords = {{
    {  19,   34,   55,   80,  108,  136,  156,  194,  232,  274,       // L
      324,  370,  428,  461,  523,  589,  647,  721,  795,  861,
      932, 1006, 1094, 1174, 1276, 1370, 1468, 1531, 1631, 1735,
     1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956},
    {  16,   28,   44,   64,   86,  108,  124,  154,  182,  216,       // M
      254,  290,  334,  365,  415,  453,  507,  563,  627,  669,
      714,  782,  860,  914, 1000, 1062, 1128, 1193, 1267, 1373,
     1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334},
    {  13,   22,   34,   48,   62,   76,   88,  110,  132,  154,       // Q
      180,  206,  244,  261,  295,  325,  367,  397,  445,  485,
      512,  568,  614,  664,  718,  754,  808,  871,  911,  985,
     1033, 1115, 1171, 1231, 1286, 1354, 1426, 1502, 1582, 1666},
    {   9,   16,   26,   36,   46,   60,   66,   86,  100,  122,       // H
      140,  158,  180,  197,  223,  253,  283,  313,  341,  385,
      406,  442,  464,  514,  538,  596,  628,  661,  701,  745,
      793,  845,  901,  961,  986, 1054, 1096, 1142, 1222, 1276},
}};
// clang-format on

// Width of the character-count field (ISO/IEC 18004 Table 3).
inline int CountBits(TPayloadMode Mode, int Version) {
  const int Class = Version <= 9 ? 0 : (Version <= 26 ? 1 : 2);
  constexpr int Numeric[] = {10, 12, 14}, Alphanumeric[] = {9, 11, 13}, Byte[] = {8, 16, 16};
  switch (Mode) {
    case TPayloadMode::Numeric:
      return Numeric[Class];
    case TPayloadMode::Alphanumeric:
      return Alphanumeric[Class];
    case TPayloadMode::Byte:
      break;
  }
  return Byte[Class];
}

// Bits of the segment's data, after the mode indicator and the count (ISO/IEC 18004 7.4.3-7.4.5).
inline long long DataBits(const TPayload& P) {
  const long long N = static_cast<long long>(P.Characters.size());
  switch (P.Mode) {
    case TPayloadMode::Numeric:
      return 10 * (N / 3) + (N % 3 == 0 ? 0 : (N % 3 == 1 ? 4 : 7));
    case TPayloadMode::Alphanumeric:
      return 11 * (N / 2) + 6 * (N % 2);
    case TPayloadMode::Byte:
      break;
  }
  return 8 * N;
}

// Whether the segment gets an ECI header (indicator 0111, designator 26 as 00011010) when ECI is
// asked for: UTF-8 byte data only.
inline bool CarriesEci(const TPayload& P, bool Eci) {
  return Eci && P.Mode == TPayloadMode::Byte && P.Utf8;
}

// The ECI header's bits, in order, for the segments that carry one.
inline constexpr const char* ECI_HEADER = "011100011010";

// The smallest version at Level (0..3, L M Q H) that holds the segment, with its ECI header when
// one is asked for and the data allows it; 0 when none does.
inline int ExpectedVersion(const TPayload& P, int Level = 0, bool Eci = false) {
  const int Header = 4 + (CarriesEci(P, Eci) ? 12 : 0);
  for (int V = 1; V <= 40; ++V) {
    if (Header + CountBits(P.Mode, V) + DataBits(P) <= 8LL * DataCodewords[Level][V - 1]) {
      return V;
    }
  }
  return 0;
}

// --- Format and version information ---

// The 2-bit error-correction level indicator of a level ordinal (ISO/IEC 18004 Table 25):
// L 01, M 00, Q 11, H 10.
inline int LevelIndicator(int Level) {
  constexpr int Bits[LEVEL_COUNT] = {0b01, 0b00, 0b11, 0b10};
  return Bits[Level];
}

// Remainder of Dividend divided by Generator over GF(2), by schoolbook long division from the top
// bit of a 32-bit word down.
inline int Gf2Remainder(std::uint32_t Dividend, std::uint32_t Generator) {
  int Degree = 31;
  while (((Generator >> Degree) & 1u) == 0) {
    --Degree;
  }
  for (int Bit = 31; Bit >= Degree; --Bit) {
    if ((Dividend >> Bit) & 1u) {
      Dividend ^= Generator << (Bit - Degree);
    }
  }
  return static_cast<int>(Dividend);
}

// The 15-bit format word: 2 level indicator bits, 3 mask bits, 10 BCH check bits (generator
// 0x537), then XORed with 101010000010010 (ISO/IEC 18004 7.9.1).
inline int FormatWord(int LevelBits, int Mask) {
  const std::uint32_t Data = static_cast<std::uint32_t>((LevelBits << 3) | Mask) << 10;
  return static_cast<int>(Data | static_cast<std::uint32_t>(Gf2Remainder(Data, 0x537))) ^ 0x5412;
}

// The 18-bit version word: 6 version bits and 12 BCH check bits, generator 0x1F25 (ISO/IEC
// 18004 7.10).
inline int VersionWord(int Version) {
  const std::uint32_t Data = static_cast<std::uint32_t>(Version) << 12;
  return static_cast<int>(Data | static_cast<std::uint32_t>(Gf2Remainder(Data, 0x1F25)));
}

// The function patterns of a symbol that do not depend on the data, on a grid indexed
// [column][row] (true = dark): finder patterns with their separators, timing patterns, the dark
// module, both copies of the format word (level Level, any mask) and of the version word. Empty
// when all are sound, else what is wrong.
inline std::string FunctionPatternFault(const std::vector<std::vector<bool>>& Grid, int Version,
                                        int Level) {
  const int N = static_cast<int>(Grid.size());
  if (N != 17 + 4 * Version) {
    return "side " + std::to_string(N) + " for version " + std::to_string(Version);
  }
  for (const auto& Column : Grid) {
    if (static_cast<int>(Column.size()) != N) {
      return "grid is not square";
    }
  }
  auto At = [&Grid](int Column, int Row) { return static_cast<int>(Grid[Column][Row]); };
  const int Corners[3][2] = {{0, 0}, {N - 7, 0}, {0, N - 7}};
  for (const auto& Corner : Corners) {
    for (int Dx = -1; Dx <= 7; ++Dx) {
      for (int Dy = -1; Dy <= 7; ++Dy) {
        const int X = Corner[0] + Dx, Y = Corner[1] + Dy;
        if (X < 0 || Y < 0 || X >= N || Y >= N) {
          continue;
        }
        const int Distance = std::max(std::abs(Dx - 3), std::abs(Dy - 3));
        if (At(X, Y) != (Distance != 2 && Distance <= 3)) {
          return "finder pattern or separator";
        }
      }
    }
  }
  for (int I = 8; I < N - 8; ++I) {
    if (At(I, 6) != (I % 2 == 0) || At(6, I) != (I % 2 == 0)) {
      return "timing pattern";
    }
  }
  if (!At(8, N - 8)) {
    return "dark module";
  }

  // Format word, bit 0 first: around the top-left finder, then below the top-right and right of
  // the bottom-left finder.
  const int First[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int Word1 = 0, Word2 = 0;
  for (int I = 0; I < 15; ++I) {
    Word1 |= At(First[I][0], First[I][1]) << I;
    Word2 |= (I < 8 ? At(N - 1 - I, 8) : At(8, N - 15 + I)) << I;
  }
  if (Word1 != Word2) {
    return "the two copies of the format word differ";
  }
  bool Known = false;
  for (int Mask = 0; Mask < 8; ++Mask) {
    Known = Known || Word1 == FormatWord(LevelIndicator(Level), Mask);
  }
  if (!Known) {
    return "format word is not level " + std::to_string(Level) + " with a mask 0-7";
  }

  if (Version >= 7) {
    int Bottom = 0, Right = 0;
    for (int K = 0; K < 18; ++K) {
      Bottom |= At(K / 3, N - 11 + K % 3) << K;
      Right |= At(N - 11 + K % 3, K / 3) << K;
    }
    if (Bottom != VersionWord(Version) || Right != VersionWord(Version)) {
      return "version word";
    }
  }
  return {};
}

}  // namespace tavolux::test

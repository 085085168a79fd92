#pragma once

// What a symbol must carry and how large it must be, worked out from the rules of each encoding
// option and from ISO/IEC 18004 alone, without calling the encoder. Shared by the fuzzer and the
// property test, which both compare the encoder's symbols against it.

#include <array>
#include <cstdint>
#include <string>

namespace tavolux::test {

enum class TPayloadMode { Numeric, Alphanumeric, Byte };

// The one data segment of a symbol: its mode and its characters (numeric and alphanumeric, as
// ASCII) or bytes (byte mode). Characters is also what zbar returns in binary mode.
struct TPayload {
  TPayloadMode Mode;
  std::string Characters;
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
// UTF-8; any other option byte mode without bytes.
inline TPayload ExpectedPayload(const std::u16string& Text, int Option) {
  const std::string Mark = "\xEF\xBB\xBF";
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
      break;
    case 5:
      P.Characters = Mark + Utf8Of(Text);
      break;
    default:
      break;
  }
  return P;
}

// Data codewords of each version at level L (ISO/IEC 18004 Table 7), versions 1 to 40.
inline constexpr std::array<int, 40> LevelLDataCodewords = {
    19,   34,   55,   80,   108,  136,  156,  194,  232,  274,  324,  370,  428,  461,
    523,  589,  647,  721,  795,  861,  932,  1006, 1094, 1174, 1276, 1370, 1468, 1531,
    1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566, 2702, 2812, 2956};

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

// The smallest version at level L that holds the segment, or 0 when none does.
inline int ExpectedVersion(const TPayload& P) {
  for (int V = 1; V <= 40; ++V) {
    if (4 + CountBits(P.Mode, V) + DataBits(P) <= 8LL * LevelLDataCodewords[V - 1]) {
      return V;
    }
  }
  return 0;
}

}  // namespace tavolux::test

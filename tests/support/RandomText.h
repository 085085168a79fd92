// SPDX-License-Identifier: MIT
#pragma once

// Seeded random texts for the encoder's tests: every kind of text (digits, the alphanumeric set,
// ISO-8859-1 with NUL and controls, the basic plane, surrogate pairs, unpaired surrogates), mixed
// with noise of any kind, and cut to land in a chosen version according to the independent
// oracle.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/SymbolOracle.h"

namespace tavolux::test {

enum class TKind { Digits, Alphanumeric, Latin1, Basic, Pairs, Unpaired, Count };

using TRandom = std::mt19937_64;

// The seed from the environment variable Name when it is set, else Default; tests print the seed
// they ran with, and setting the variable runs that seed again.
inline std::uint32_t SeedFromEnvironment(const char* Name, std::uint32_t Default) {
  const char* Env = std::getenv(Name);
  return Env != nullptr ? static_cast<std::uint32_t>(std::strtoul(Env, nullptr, 10)) : Default;
}

inline int Uniform(TRandom& R, int Low, int High) {
  return std::uniform_int_distribution<int>(Low, High)(R);
}

inline TKind AnyKind(TRandom& R) {
  return static_cast<TKind>(Uniform(R, 0, static_cast<int>(TKind::Count) - 1));
}

// One code unit, or a surrogate pair, of a kind of text.
inline void AppendCharacter(TRandom& R, TKind Kind, std::u16string& Text) {
  static const std::u16string Alphanumeric = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  switch (Kind) {
    case TKind::Digits:
      Text += static_cast<char16_t>(u'0' + Uniform(R, 0, 9));
      break;
    case TKind::Alphanumeric:
      Text += Alphanumeric[Uniform(R, 0, 44)];
      break;
    case TKind::Latin1:
      Text += static_cast<char16_t>(Uniform(R, 0, 255));
      break;
    case TKind::Basic: {
      // Two- and three-byte UTF-8 forms, surrogates excluded.
      const int C = Uniform(R, 0x100, 0xFFFF - 0x800);
      Text += static_cast<char16_t>(C < 0xD800 ? C : C + 0x800);
      break;
    }
    case TKind::Pairs: {
      const int C = Uniform(R, 0x10000, 0x10FFFF) - 0x10000;
      Text += static_cast<char16_t>(0xD800 + (C >> 10));
      Text += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
      break;
    }
    default:
      Text += static_cast<char16_t>(Uniform(R, 0xD800, 0xDFFF));
      break;
  }
}

// Extends a text of one kind to at least Length code units, each character replaced by noise of
// any kind with probability Noise.
inline void ExtendText(TRandom& R, TKind Kind, double Noise, std::size_t Length,
                       std::u16string& Text) {
  std::bernoulli_distribution IsNoise(Noise);
  while (Text.size() < Length) {
    AppendCharacter(R, IsNoise(R) ? AnyKind(R) : Kind, Text);
  }
}

// Where a text lands: option, level (0..3) and whether ECI is asked for.
struct TTarget {
  int Option = 0;
  int Level = 0;
  bool Eci = false;
};

inline int VersionOfPrefix(const std::u16string& Text, std::size_t Length, const TTarget& T) {
  return ExpectedVersion(ExpectedPayload(Text.substr(0, Length), T.Option, T.Eci), T.Level, T.Eci);
}

// The longest prefix whose segment fits in Version (a binary search: longer prefixes never need
// a smaller version, apart from rare changes of mode under the automatic option).
inline std::size_t LongestPrefixWithin(const std::u16string& Text, const TTarget& T, int Version) {
  std::size_t Low = 0, High = Text.size();
  while (Low < High) {
    const std::size_t Mid = (Low + High + 1) / 2;
    const int V = VersionOfPrefix(Text, Mid, T);
    if (V != 0 && V <= Version) {
      Low = Mid;
    } else {
      High = Mid - 1;
    }
  }
  return Low;
}

// Longest text drawn; enough for 7089 digits behind half noise.
inline constexpr std::size_t MAX_TEXT = 20000;

// A text of one kind with noise that no longer fits in Version under T, or MAX_TEXT code units
// when the option's filter keeps too little of it to get there.
inline std::u16string TextBeyond(TRandom& R, TKind Kind, double Noise, const TTarget& T,
                                 int Version) {
  // Grown in steps, so that small versions stay cheap.
  std::u16string Source;
  for (std::size_t Want = 32; Want <= 2 * MAX_TEXT; Want *= 2) {
    ExtendText(R, Kind, Noise, std::min(Want, MAX_TEXT), Source);
    const int V = VersionOfPrefix(Source, Source.size(), T);
    if (V == 0 || V > Version || Source.size() >= MAX_TEXT) {
      break;
    }
  }
  return Source;
}

// A text of one kind with noise, cut so that it lands in Version under T: most often filling the
// version exactly, sometimes one code unit more (the next version, or none), otherwise anywhere
// between the versions below and Version.
inline std::u16string TextForVersion(TRandom& R, TKind Kind, double Noise, const TTarget& T,
                                     int Version) {
  const std::u16string Source = TextBeyond(R, Kind, Noise, T, Version);
  const std::size_t Fits = LongestPrefixWithin(Source, T, Version);
  const std::size_t FitsBelow = Version > 1 ? LongestPrefixWithin(Source, T, Version - 1) : 0;
  std::size_t Length;
  const int Pick = Uniform(R, 0, 19);
  if (Pick < 6) {
    Length = Fits;
  } else if (Pick < 9) {
    Length = std::min(Fits + 1, Source.size());
  } else {
    Length =
        FitsBelow + static_cast<std::size_t>(Uniform(R, 0, static_cast<int>(Fits - FitsBelow)));
  }
  // A cut may leave half of a surrogate pair at the end: one more unpaired surrogate to carry.
  return Source.substr(0, Length);
}

// A text for a failure message: its length, and its code units when it is short.
inline std::string DescribeText(const std::u16string& Text) {
  std::ostringstream Out;
  Out << Text.size() << " code units";
  if (Text.size() <= 40) {
    Out << ":" << std::hex;
    for (char16_t C : Text) {
      Out << " " << static_cast<int>(C);
    }
  }
  return Out.str();
}

}  // namespace tavolux::test

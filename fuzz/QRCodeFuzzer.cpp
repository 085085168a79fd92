// libFuzzer target for the encoder's public face: GenerateQRCode and TQRCodeGenerator.
//
// Input layout (little-endian; a shorter input reads zeros for the missing header bytes):
//   bytes  0-3   EncodeOptions, any int
//   bytes  4-7   first quiet zone, any int
//   bytes  8-11  second quiet zone, set after the first reads
//   bytes 12-15  Row of an extra IsBlack probe
//   bytes 16-19  Column of that probe
//   byte  20     order of the three setters (0-5) and, in bit 3, whether the encoding is set
//                again to automatic in the second round
//   bytes 21-23  unused
//   bytes 24-    the text, UTF-16LE code units (at most 20 000; an odd last byte is dropped)
//
// Every input checks that the grid is empty exactly when no version holds the segment and is
// otherwise square with side 17 + 4 * version for the smallest version that holds it; that its
// finder, timing, format and version patterns are sound; and that the generator object answers
// the same grid with its quiet zone for any index pair. A sample of the symbols is also read back
// with zbar, which must return exactly the bytes meant.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/SymbolOracle.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/support/ZbarDecode.h"

namespace {

using qrcode::T2DBooleanArray;
using qrcode::TQRCodeEncoding;
using qrcode::TQRCodeGenerator;
using tavolux::test::TPayload;

constexpr std::size_t HEADER_SIZE = 24;
constexpr std::size_t MAX_CODE_UNITS = 20000;
// Symbols up to this version are always read back; larger ones on a 1-in-DECODE_SAMPLE sample
// chosen by a hash of the input, since zbar is far slower than the encoder on large symbols.
constexpr int DECODE_ALWAYS_UP_TO = 6;
constexpr std::uint32_t DECODE_SAMPLE = 16;

[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "qrcode_fuzzer: %s\n", What.c_str());
  std::abort();
}

void Require(bool Condition, const char* What) {
  if (!Condition) {
    Fail(What);
  }
}

std::int32_t ReadInt(const std::uint8_t* P) {
  std::uint32_t U = 0;
  for (int I = 3; I >= 0; --I) {
    U = (U << 8) | P[I];
  }
  std::int32_t S;
  std::memcpy(&S, &U, sizeof S);
  return S;
}

std::uint32_t Fnv1a(const std::uint8_t* Data, std::size_t Size) {
  std::uint32_t H = 2166136261u;
  for (std::size_t I = 0; I < Size; ++I) {
    H = (H ^ Data[I]) * 16777619u;
  }
  return H;
}

// BCH(15,5) format word of level L (bits 01) and a mask, XORed with 101010000010010 (ISO/IEC
// 18004 7.9.1).
int FormatWord(int Mask) {
  const int Data = (0b01 << 3) | Mask;
  int Remainder = Data << 10;
  for (int Bit = 14; Bit >= 10; --Bit) {
    if (Remainder & (1 << Bit)) {
      Remainder ^= 0x537 << (Bit - 10);
    }
  }
  return ((Data << 10) | Remainder) ^ 0x5412;
}

// BCH(18,6) version word (ISO/IEC 18004 7.10).
int VersionWord(int Version) {
  int Remainder = Version << 12;
  for (int Bit = 17; Bit >= 12; --Bit) {
    if (Remainder & (1 << Bit)) {
      Remainder ^= 0x1F25 << (Bit - 12);
    }
  }
  return (Version << 12) | Remainder;
}

// The function patterns that do not depend on the data: finder patterns with their separators,
// timing patterns, the dark module, both copies of the format word and of the version word.
void CheckFunctionPatterns(const T2DBooleanArray& Grid, int Version) {
  const int N = static_cast<int>(Grid.size());
  auto At = [&Grid](int Column, int Row) { return static_cast<bool>(Grid[Column][Row]); };
  const int Corners[3][2] = {{0, 0}, {N - 7, 0}, {0, N - 7}};
  for (const auto& Corner : Corners) {
    for (int Dx = -1; Dx <= 7; ++Dx) {
      for (int Dy = -1; Dy <= 7; ++Dy) {
        const int X = Corner[0] + Dx, Y = Corner[1] + Dy;
        if (X < 0 || Y < 0 || X >= N || Y >= N) {
          continue;
        }
        const int Distance = std::max(std::abs(Dx - 3), std::abs(Dy - 3));
        Require(At(X, Y) == (Distance != 2 && Distance <= 3), "finder pattern or separator");
      }
    }
  }
  for (int I = 8; I < N - 8; ++I) {
    Require(At(I, 6) == (I % 2 == 0), "timing pattern in row 6");
    Require(At(6, I) == (I % 2 == 0), "timing pattern in column 6");
  }
  Require(At(8, N - 8), "dark module");

  // Format word, bit 0 first: around the top-left finder, then below the top-right and right of
  // the bottom-left finder.
  const int First[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                            {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
  int Word1 = 0, Word2 = 0;
  for (int I = 0; I < 15; ++I) {
    Word1 |= At(First[I][0], First[I][1]) << I;
    Word2 |= (I < 8 ? At(N - 1 - I, 8) : At(8, N - 15 + I)) << I;
  }
  Require(Word1 == Word2, "the two copies of the format word differ");
  bool Known = false;
  for (int Mask = 0; Mask < 8; ++Mask) {
    Known = Known || Word1 == FormatWord(Mask);
  }
  Require(Known, "format word is not level L with a mask 0-7");

  if (Version >= 7) {
    int Bottom = 0, Right = 0;
    for (int K = 0; K < 18; ++K) {
      Bottom |= At(K / 3, N - 11 + K % 3) << K;
      Right |= At(N - 11 + K % 3, K / 3) << K;
    }
    Require(Bottom == VersionWord(Version) && Right == VersionWord(Version), "version word");
  }
}

void CheckGrid(const T2DBooleanArray& Grid, const TPayload& Expected, bool Decode) {
  const int Version = tavolux::test::ExpectedVersion(Expected);
  if (Version == 0) {
    Require(Grid.empty(), "a grid for a segment that no version holds");
    return;
  }
  const std::size_t N = static_cast<std::size_t>(17 + 4 * Version);
  if (Grid.size() != N) {
    Fail("side " + std::to_string(Grid.size()) + ", expected version " + std::to_string(Version));
  }
  for (const auto& Column : Grid) {
    Require(Column.size() == N, "grid is not square");
  }
  CheckFunctionPatterns(Grid, Version);

  // zbar reports nothing for an empty segment.
  if (Decode && !Expected.Characters.empty()) {
    const auto Read = tavolux::test::DecodeGrid(Grid, 4, N > 100 ? 4 : 3);
    Require(Read.has_value(), "zbar found no symbol");
    Require(*Read == Expected.Characters, "zbar read other bytes than meant");
  }
}

// What the generator must hold after a sequence of setters.
struct TModel {
  std::u16string Data;
  std::uint8_t Encoding = 0;
  int QuietZone = TQRCodeGenerator::QUIET_ZONE_SIZE;
  bool Changed = false;

  void SetData(const std::u16string& D) {
    Changed = Changed || D != Data;
    Data = D;
  }
  void SetEncoding(std::uint8_t E) {
    Changed = Changed || E != Encoding;
    Encoding = E;
  }
  void SetQuietZone(int Q) {
    if (Q >= 0 && Q <= 100) {
      Changed = Changed || Q != QuietZone;
      QuietZone = Q;
    }
  }
};

void CheckGenerator(const TQRCodeGenerator& G, const TModel& M, const T2DBooleanArray& Symbol,
                    std::int32_t Row, std::int32_t Column) {
  Require(G.Data() == M.Data, "Data");
  Require(static_cast<std::uint8_t>(G.Encoding()) == M.Encoding, "Encoding");
  Require(G.QuietZone() == M.QuietZone, "QuietZone");
  const int N = M.Changed ? static_cast<int>(Symbol.size()) : 0;
  const int Q = M.QuietZone;
  const int Side = M.Changed ? N + 2 * Q : 0;
  Require(G.Rows() == Side && G.Columns() == Side, "Rows or Columns");

  auto Expected = [&](long long R, long long C) {
    R -= Q;
    C -= Q;
    return N > 0 && R >= 0 && C >= 0 && R < N && C < N && Symbol[C][R];
  };
  // Every position of a small symbol with its quiet zone and a ring of one around it; of a large
  // one, the rows at the edges of the symbol and of the quiet zone and one row in eight.
  const int Edges[] = {-1, 0, Q - 1, Q, Q + 1, Q + N - 2, Q + N - 1, Q + N, Side - 1, Side};
  auto Sampled = [&](int R) {
    return Side <= 64 || (R + Q) % 8 == 0 ||
           std::find(std::begin(Edges), std::end(Edges), R) != std::end(Edges);
  };
  for (int R = -1; R <= Side; ++R) {
    if (!Sampled(R)) {
      continue;
    }
    for (int C = -1; C <= Side; ++C) {
      if (G.IsBlack(R, C) != Expected(R, C) || G.IsBlack(C, R) != Expected(C, R)) {
        Fail("IsBlack(" + std::to_string(R) + ", " + std::to_string(C) + ") or its mirror");
      }
    }
  }
  const std::int32_t Probes[] = {INT_MIN, INT_MIN + 1, -1,      0,   Q,     Side - 1,
                                 Side,    INT_MAX - 1, INT_MAX, Row, Column};
  for (std::int32_t R : Probes) {
    for (std::int32_t C : Probes) {
      if (G.IsBlack(R, C) != Expected(R, C)) {
        Fail("IsBlack(" + std::to_string(R) + ", " + std::to_string(C) + ")");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::uint8_t Header[HEADER_SIZE] = {};
  std::memcpy(Header, Data, std::min(Size, HEADER_SIZE));
  const std::int32_t Option = ReadInt(Header + 0);
  const std::int32_t Quiet1 = ReadInt(Header + 4);
  const std::int32_t Quiet2 = ReadInt(Header + 8);
  const std::int32_t Row = ReadInt(Header + 12);
  const std::int32_t Column = ReadInt(Header + 16);
  const std::uint8_t Order = Header[20];

  std::u16string Text;
  if (Size > HEADER_SIZE) {
    const std::size_t Units = std::min((Size - HEADER_SIZE) / 2, MAX_CODE_UNITS);
    Text.resize(Units);
    for (std::size_t I = 0; I < Units; ++I) {
      const std::uint8_t* P = Data + HEADER_SIZE + 2 * I;
      Text[I] = static_cast<char16_t>(P[0] | (P[1] << 8));
    }
  }
  const bool Decode = Fnv1a(Data, Size) % DECODE_SAMPLE == 0;

  // The free function with the option as given.
  const TPayload Expected = tavolux::test::ExpectedPayload(Text, Option);
  const T2DBooleanArray Grid = qrcode::GenerateQRCode(Text, Option);
  CheckGrid(Grid, Expected,
            Decode || tavolux::test::ExpectedVersion(Expected) <= DECODE_ALWAYS_UP_TO);

  // The generator keeps the option in one byte, so it encodes under that byte's value.
  const auto Encoding = static_cast<TQRCodeEncoding>(Option);
  const auto EncodingOrdinal = static_cast<std::uint8_t>(Encoding);
  T2DBooleanArray Symbol;
  if (EncodingOrdinal == Option) {
    Symbol = Grid;
  } else {
    Symbol = qrcode::GenerateQRCode(Text, EncodingOrdinal);
    CheckGrid(Symbol, tavolux::test::ExpectedPayload(Text, EncodingOrdinal), false);
  }

  TQRCodeGenerator G;
  TModel M;
  CheckGenerator(G, M, {}, Row, Column);
  // The window sets the text, the option and the quiet zone in this order; any order must give
  // the same object.
  constexpr int Orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int Step : Orders[(Order & 7) % 6]) {
    switch (Step) {
      case 0:
        G.SetData(Text);
        M.SetData(Text);
        break;
      case 1:
        G.SetEncoding(Encoding);
        M.SetEncoding(EncodingOrdinal);
        break;
      default:
        G.SetQuietZone(Quiet1);
        M.SetQuietZone(Quiet1);
        break;
    }
  }
  CheckGenerator(G, M, M.Changed ? Symbol : T2DBooleanArray{}, Row, Column);

  // A second round on the same object: a new quiet zone alone reuses the symbol; going back to
  // the automatic option encodes again.
  G.SetQuietZone(Quiet2);
  M.SetQuietZone(Quiet2);
  if (Order & 8) {
    G.SetEncoding(TQRCodeEncoding::qrAuto);
    M.SetEncoding(0);
    if (EncodingOrdinal != 0) {
      Symbol = qrcode::GenerateQRCode(Text, 0);
    }
  }
  CheckGenerator(G, M, M.Changed ? Symbol : T2DBooleanArray{}, Row, Column);
  return 0;
}

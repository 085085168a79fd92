// SPDX-License-Identifier: MIT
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
//   byte  21     error-correction level: 0-3 L, M, Q, H; 4-7 the invalid levels -1, 4, INT_MIN
//                and INT_MAX
//   byte  22     bit 0: ECI asked for; bit 1: the generator gets level and ECI after the other
//                setters rather than before
//   byte  23     the settings of Encode (Encode.h): bits 0-1 kind (QR, Micro QR, rMQR, QR with a
//                structured-append header), bit 2 boost, bit 3 optimal segments, bits 4-7 a
//                version selector (0 automatic); the mask is (Row & 15) - 1 and the rMQR height
//                Column & 31 (any of them may be out of range, which Encode must refuse)
//   bytes 24-    the text, UTF-16LE code units (at most 20 000; an odd last byte is dropped)
//
// Encode gets the same text under the settings of byte 23: it must refuse or make a symbol whose
// size, format and choices agree with the settings, and under the window's settings it must make
// the very grid of GenerateQRCode.
//
// Every input checks that the grid is empty exactly when no version holds the segment (or the
// level is invalid) and is otherwise square with side 17 + 4 * version for the smallest version
// that holds it; that its finder, timing, format and version patterns are sound; and that the
// generator object answers the same grid with its quiet zone for any index pair. A sample of the
// symbols is also read back with zbar, which must return exactly the bytes meant, and encoded
// again by the reference model, which must give the very same modules.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/QRCodeGenerator.h"
#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/QRCode.h"
#include "tests/support/SymbolOracle.h"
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

bool ValidLevel(int Level) {
  return Level >= 0 && Level < tavolux::test::LEVEL_COUNT;
}

void CheckGrid(const T2DBooleanArray& Grid, const TPayload& Expected, int Level, bool Eci,
               bool Decode) {
  const int Version = ValidLevel(Level) ? tavolux::test::ExpectedVersion(Expected, Level, Eci) : 0;
  if (Version == 0) {
    Require(Grid.empty(), "a grid for a segment that no version holds, or for an invalid level");
    return;
  }
  const std::string Fault = tavolux::test::FunctionPatternFault(Grid, Version, Level);
  if (!Fault.empty()) {
    Fail(Fault + " (expected version " + std::to_string(Version) + ")");
  }

  // zbar reports nothing for an empty segment.
  if (Decode && !Expected.Characters.empty()) {
    const std::size_t N = Grid.size();
    const auto Read = tavolux::test::DecodeGrid(Grid, 4, N > 100 ? 4 : 3);
    Require(Read.has_value(), "zbar found no symbol");
    Require(*Read == Expected.Characters, "zbar read other bytes than meant");
  }
}

// The reference model, running the encoder's stages one by one, must give the same modules.
void CheckAgainstReference(const T2DBooleanArray& Grid, const std::u16string& Text, int Option,
                           int Level, bool Eci) {
  if (!ValidLevel(Level)) {
    return;
  }
  qrcode::TEncoder Encoder;
  qrcode::TQRCode Record;
  Encoder.Encode(Text, Option, qrcode::TErrorCorrectionLevel(tavolux::test::LevelIndicator(Level)),
                 Record, Eci);
  const qrcode::TByteMatrix* Matrix = Record.Matrix();
  Require((Matrix == nullptr) == Grid.empty(),
          "the reference and the product disagree on a symbol");
  if (Matrix == nullptr) {
    return;
  }
  const int N = Matrix->Width();
  Require(static_cast<int>(Grid.size()) == N, "the reference's symbol has another side");
  for (int X = 0; X < N; ++X) {
    for (int Y = 0; Y < N; ++Y) {
      if (Grid[X][Y] != (Matrix->Get(X, Y) == 1)) {
        Fail("the reference differs at module (" + std::to_string(X) + ", " + std::to_string(Y) +
             ")");
      }
    }
  }
}

// What the generator must hold after a sequence of setters.
struct TModel {
  std::u16string Data;
  std::uint8_t Encoding = 0;
  int QuietZone = TQRCodeGenerator::QUIET_ZONE_SIZE;
  int Level = 0;
  bool Eci = false;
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
  void SetLevel(int L) {
    if (ValidLevel(L)) {
      Changed = Changed || L != Level;
      Level = L;
    }
  }
  void SetEci(bool E) {
    Changed = Changed || E != Eci;
    Eci = E;
  }
};

void CheckGenerator(const TQRCodeGenerator& G, const TModel& M, const T2DBooleanArray& Symbol,
                    std::int32_t Row, std::int32_t Column) {
  Require(G.Data() == M.Data, "Data");
  Require(static_cast<std::uint8_t>(G.Encoding()) == M.Encoding, "Encoding");
  Require(G.QuietZone() == M.QuietZone, "QuietZone");
  Require(G.Level() == M.Level, "Level");
  Require(G.Eci() == M.Eci, "Eci");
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

// Encode under the settings of byte 23 (see the layout above).
void CheckFamily(const std::u16string& Text, std::int32_t Option, std::int32_t Level, bool Eci,
                 std::uint8_t Choice, std::int32_t Row, std::int32_t Column,
                 const T2DBooleanArray& Grid) {
  using qrcode::TSymbolKind;
  qrcode::TEncodeSettings S;
  const int KindBits = Choice & 3;
  S.Kind = KindBits == 1   ? TSymbolKind::skMicroQR
           : KindBits == 2 ? TSymbolKind::skRMQR
                           : TSymbolKind::skQR;
  if (KindBits == 3) {
    S.StructuredAppend = qrcode::TStructuredAppend{Row & 15, 2 + (Column & 15), 0x5A};
  }
  S.Encoding = static_cast<TQRCodeEncoding>(static_cast<std::uint32_t>(Option) % 7);
  S.Level = ValidLevel(Level) ? Level : qrcode::LEVEL_NONE;
  S.Eci = Eci;
  S.Boost = (Choice & 4) != 0;
  S.Segmentation =
      (Choice & 8) != 0 ? qrcode::TSegmentation::sgOptimal : qrcode::TSegmentation::sgSingle;
  S.Version = 3 * (Choice >> 4);
  S.Mask = (Row & 15) - 1;
  S.Height = S.Kind == TSymbolKind::skRMQR && S.Version == 0 ? (Column & 31) : 0;
  const qrcode::TEncodeResult R = qrcode::Encode(Text, S);
  if (!R.Ok()) {
    Require(R.Modules.empty() && R.Width == 0 && R.Height == 0, "modules without a symbol");
    Require(!qrcode::FailureMessage(R, S).empty(), "a failure without a message");
    return;
  }
  Require(qrcode::FailureMessage(R, S).empty(), "a message for a symbol");
  Require(S.Version == 0 || R.Version == S.Version, "the given version was not used");
  Require(S.Mask < 0 || R.Mask == S.Mask, "the given mask was not used");
  Require(S.Height == 0 || R.Height == S.Height, "the given height was not used");
  Require(R.DataBits <= R.CapacityBits, "more data bits than the capacity");
  int Sum = 0;
  for (const qrcode::TSegmentInfo& Segment : R.Segments) {
    Sum += Segment.Bits;
  }
  Require(Sum == R.DataBits, "the segments' bits do not add up to the data bits");
  Require(static_cast<int>(R.Modules.size()) == R.Height * R.RowWords &&
              R.RowWords == (R.Width + 63) / 64,
          "the modules' size");
  for (int Y = 0; Y < R.Height; ++Y) {
    const std::uint64_t Last = R.RowBits(Y)[R.RowWords - 1];
    Require(R.Width % 64 == 0 || (Last >> (R.Width % 64)) == 0, "bits past the last column");
  }
  // The finder in the top-left corner, which every kind has.
  for (int Y = 0; Y < 7; ++Y) {
    for (int X = 0; X < 7; ++X) {
      const int Ring = std::max(std::abs(X - 3), std::abs(Y - 3));
      Require(R.IsDark(X, Y) == (Ring != 2), "the finder pattern");
    }
  }
  switch (S.Kind) {
    case TSymbolKind::skQR:
      Require(R.Width == 17 + 4 * R.Version && R.Height == R.Width, "a QR symbol's size");
      Require(R.Level >= 0 && R.Level <= 3 && R.Mask >= 0 && R.Mask <= 7, "a QR level or mask");
      break;
    case TSymbolKind::skMicroQR:
      Require(R.Width == 9 + 2 * R.Version && R.Height == R.Width, "a Micro QR symbol's size");
      Require((R.Version == 1) == (R.Level == qrcode::LEVEL_NONE) && R.Level <= 2 && R.Mask >= 0 &&
                  R.Mask <= 3,
              "a Micro QR level or mask");
      Require(
          S.Level != qrcode::LEVEL_NONE || S.Boost || R.Version == 1 || R.Level == qrcode::LEVEL_L,
          "Micro QR's default level");
      break;
    case TSymbolKind::skRMQR:
      Require(R.Height >= 7 && R.Height <= 17 && R.Width > R.Height && R.Mask == -1 &&
                  (R.Level == 1 || R.Level == 3),
              "an rMQR symbol's size, level or mask");
      break;
  }
  Require(S.Boost || S.Level == qrcode::LEVEL_NONE || R.Level == S.Level,
          "the asked-for level was not kept");
  // The window's settings give the window's grid.
  if (S.Kind == TSymbolKind::skQR && !S.StructuredAppend && !S.Boost && S.Version == 0 &&
      S.Mask < 0 && S.Segmentation == qrcode::TSegmentation::sgSingle && ValidLevel(Level) &&
      Option >= 0 && Option <= 5) {
    Require(static_cast<int>(Grid.size()) == R.Width, "Encode and GenerateQRCode differ in size");
    for (int X = 0; X < R.Width; ++X) {
      for (int Y = 0; Y < R.Width; ++Y) {
        Require(Grid[X][Y] == R.IsDark(X, Y), "Encode and GenerateQRCode differ");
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
  constexpr std::int32_t Levels[8] = {0, 1, 2, 3, -1, 4, INT_MIN, INT_MAX};
  const std::int32_t Level = Levels[Header[21] & 7];
  const bool Eci = (Header[22] & 1) != 0;
  const bool LevelLast = (Header[22] & 2) != 0;
  const std::uint8_t Choice = Header[23];

  std::u16string Text;
  if (Size > HEADER_SIZE) {
    const std::size_t Units = std::min((Size - HEADER_SIZE) / 2, MAX_CODE_UNITS);
    Text.resize(Units);
    for (std::size_t I = 0; I < Units; ++I) {
      const std::uint8_t* P = Data + HEADER_SIZE + 2 * I;
      Text[I] = static_cast<char16_t>(P[0] | (P[1] << 8));
    }
  }
  const bool Sampled = Fnv1a(Data, Size) % DECODE_SAMPLE == 0;

  // The free function with the option, level and ECI setting as given.
  const TPayload Expected = tavolux::test::ExpectedPayload(Text, Option);
  const T2DBooleanArray Grid = qrcode::GenerateQRCode(Text, Option, Level, Eci);
  const bool Small = ValidLevel(Level) &&
                     tavolux::test::ExpectedVersion(Expected, Level, Eci) <= DECODE_ALWAYS_UP_TO;
  CheckGrid(Grid, Expected, Level, Eci, Sampled || Small);
  if (Sampled || Small) {
    CheckAgainstReference(Grid, Text, Option, Level, Eci);
  }
  // The shorter forms mean level L without ECI, and level L alone.
  if (Level == 0 && !Eci) {
    Require(qrcode::GenerateQRCode(Text, Option) == Grid, "the two-argument form is not level L");
  }
  if (!Eci) {
    Require(qrcode::GenerateQRCode(Text, Option, Level) == Grid,
            "the three-argument form is not without ECI");
  }
  CheckFamily(Text, Option, Level, Eci, Choice, Row, Column, Grid);

  // The generator keeps the option in one byte, so it encodes under that byte's value; it
  // ignores an invalid level and stays at L.
  const auto Encoding = static_cast<TQRCodeEncoding>(Option);
  const auto EncodingOrdinal = static_cast<std::uint8_t>(Encoding);
  const int GeneratorLevel = ValidLevel(Level) ? Level : 0;
  auto SymbolFor = [&](std::uint8_t Ordinal) {
    if (Ordinal == Option && GeneratorLevel == Level) {
      return Grid;
    }
    T2DBooleanArray S = qrcode::GenerateQRCode(Text, Ordinal, GeneratorLevel, Eci);
    CheckGrid(S, tavolux::test::ExpectedPayload(Text, Ordinal), GeneratorLevel, Eci, false);
    return S;
  };
  T2DBooleanArray Symbol = SymbolFor(EncodingOrdinal);

  TQRCodeGenerator G;
  TModel M;
  CheckGenerator(G, M, {}, Row, Column);
  auto SetLevelAndEci = [&] {
    G.SetLevel(Level);
    M.SetLevel(Level);
    G.SetEci(Eci);
    M.SetEci(Eci);
  };
  if (!LevelLast) {
    SetLevelAndEci();
  }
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
  if (LevelLast) {
    SetLevelAndEci();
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
      Symbol = SymbolFor(0);
    }
  }
  CheckGenerator(G, M, M.Changed ? Symbol : T2DBooleanArray{}, Row, Column);
  return 0;
}

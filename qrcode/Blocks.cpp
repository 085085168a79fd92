// SPDX-License-Identifier: MIT
#include "qrcode/Blocks.h"

#include <array>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qrcode/VersionTable.h"

namespace qrcode {

namespace {

// x^8 + x^4 + x^3 + x^2 + 1, the field polynomial of ISO/IEC 18004 7.5.2.
constexpr int GF_PRIMITIVE = 0x11D;
constexpr int MAX_EC_CODEWORDS = 68;
// Rows are padded with zeros to a fixed width so that each shift-register step is a loop of
// constant length, which the compiler turns into a few vector operations.
constexpr int SHORT_ROW = 32;
constexpr int LONG_ROW = 80;

struct TField {
  std::array<std::uint8_t, 512> FExp{};  // doubled so that a sum of two logs needs no modulo
  std::array<int, 256> FLog{};

  TField() {
    int X = 1;
    for (int I = 0; I < 255; ++I) {
      FExp[I] = static_cast<std::uint8_t>(X);
      FExp[I + 255] = static_cast<std::uint8_t>(X);
      FLog[X] = I;
      X <<= 1;
      if (X & 0x100) {
        X ^= GF_PRIMITIVE;
      }
    }
    FExp[510] = FExp[0];
    FExp[511] = FExp[1];
  }

  std::uint8_t Multiply(int A, int B) const {
    return (A == 0 || B == 0) ? 0 : FExp[FLog[A] + FLog[B]];
  }
};

const TField& TheField() {
  static const TField F;
  return F;
}

// For one degree: FProducts[f][i] = f * g_i, where g_i is the coefficient of x^(Degree-1-i) of
// the monic generator (x - a^0)...(x - a^(Degree-1)). One row is what a shift register step
// XORs into the remainder.
struct TGeneratorTable {
  std::array<std::array<std::uint8_t, LONG_ROW>, 256> FProducts{};
};

const TGeneratorTable& TableFor(int Degree) {
  static std::array<std::once_flag, MAX_EC_CODEWORDS + 1> Once;
  static std::array<TGeneratorTable, MAX_EC_CODEWORDS + 1> Tables;
  std::call_once(Once[Degree], [Degree] {
    const TField& F = TheField();
    // Generator coefficients, highest degree first, starting from the constant 1.
    std::array<std::uint8_t, MAX_EC_CODEWORDS + 1> G{};
    G[0] = 1;
    int Length = 1;
    for (int D = 0; D < Degree; ++D) {
      // Multiply by (x + a^D).
      std::array<std::uint8_t, MAX_EC_CODEWORDS + 1> Next{};
      for (int I = 0; I < Length; ++I) {
        Next[I] ^= G[I];
        Next[I + 1] ^= F.Multiply(G[I], F.FExp[D]);
      }
      G = Next;
      ++Length;
    }
    TGeneratorTable& T = Tables[Degree];
    for (int Factor = 0; Factor < 256; ++Factor) {
      for (int I = 0; I < Degree; ++I) {
        T.FProducts[Factor][I] = F.Multiply(Factor, G[I + 1]);
      }
    }
  });
  return Tables[Degree];
}

// One shift-register step per data codeword over a register of RowWidth slots; the slots past
// the degree stay 0 because the rows are 0 there.
template <int RowWidth>
void Divide(const TGeneratorTable& T, const std::uint8_t* Data, int NumData, std::uint8_t* Rem) {
  for (int I = 0; I < NumData; ++I) {
    const std::uint8_t* Row = T.FProducts[Data[I] ^ Rem[0]].data();
    for (int J = 0; J < RowWidth; ++J) {
      Rem[J] = Rem[J + 1] ^ Row[J];
    }
  }
}

#if defined(__SSE2__)
// The same shift register held in two 16-byte registers, for the error-correction lengths of QR
// symbols (at most 30): the remainder never goes through memory between steps.
void DivideInRegisters(const TGeneratorTable& T, const std::uint8_t* Data, int NumData,
                       std::uint8_t* Rem) {
  __m128i Low = _mm_setzero_si128();   // slots 0..15
  __m128i High = _mm_setzero_si128();  // slots 16..31
  for (int I = 0; I < NumData; ++I) {
    const int Factor = (Data[I] ^ _mm_cvtsi128_si32(Low)) & 0xFF;
    const std::uint8_t* Row = T.FProducts[Factor].data();
    const __m128i Shifted = _mm_or_si128(_mm_srli_si128(Low, 1), _mm_slli_si128(High, 15));
    Low = _mm_xor_si128(Shifted, _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row)));
    High = _mm_xor_si128(_mm_srli_si128(High, 1),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row + 16)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Rem), Low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Rem + 16), High);
}
#endif

}  // namespace

void ComputeECCodewordsPortable(const std::uint8_t* Data, int NumData, int NumEC,
                                std::uint8_t* EC) {
  const TGeneratorTable& T = TableFor(NumEC);
  // The remainder of Data(x) * x^NumEC divided by the generator, kept in a shift register one
  // slot longer than the row so that the shift needs no special last element.
  std::array<std::uint8_t, LONG_ROW + 1> Rem{};
  if (NumEC <= SHORT_ROW) {
    Divide<SHORT_ROW>(T, Data, NumData, Rem.data());
  } else {
    Divide<LONG_ROW>(T, Data, NumData, Rem.data());
  }
  std::memcpy(EC, Rem.data(), static_cast<std::size_t>(NumEC));
}

void ComputeECCodewords(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC) {
#if defined(__SSE2__)
  if (NumEC <= SHORT_ROW) {
    std::array<std::uint8_t, SHORT_ROW> Rem{};
    DivideInRegisters(TableFor(NumEC), Data, NumData, Rem.data());
    std::memcpy(EC, Rem.data(), static_cast<std::size_t>(NumEC));
    return;
  }
#endif
  ComputeECCodewordsPortable(Data, NumData, NumEC, EC);
}

void InterleaveBlocks(const std::vector<std::uint8_t>& Data, int Version, int Level,
                      std::vector<std::uint8_t>& Final) {
  InterleaveBlocks(Data, table::TotalCodewords(Version), table::DataCodewords(Version, Level),
                   table::NumBlocks(Version, Level), Final);
}

void InterleaveBlocks(const std::vector<std::uint8_t>& Data, int NumTotal, int NumData,
                      int NumBlocks, std::vector<std::uint8_t>& Final) {
  // The blocks of the second group, when there is one, hold one data codeword more.
  const int Group2 = NumTotal % NumBlocks;
  const int Group1 = NumBlocks - Group2;
  const int Data1 = NumData / NumBlocks;
  const int ECPerBlock = NumTotal / NumBlocks - Data1;
  thread_local std::vector<std::uint8_t> EC;
  EC.resize(static_cast<std::size_t>(NumBlocks) * ECPerBlock);
  Final.resize(static_cast<std::size_t>(NumTotal));
  int Offset = 0;
  for (int B = 0; B < NumBlocks; ++B) {
    const int BlockLength = Data1 + (B < Group1 ? 0 : 1);
    ComputeECCodewords(&Data[Offset], BlockLength, ECPerBlock, &EC[B * ECPerBlock]);
    for (int I = 0; I < Data1; ++I) {
      Final[I * NumBlocks + B] = Data[Offset + I];
    }
    if (B >= Group1) {
      Final[Data1 * NumBlocks + (B - Group1)] = Data[Offset + Data1];
    }
    Offset += BlockLength;
  }
  for (int B = 0; B < NumBlocks; ++B) {
    for (int I = 0; I < ECPerBlock; ++I) {
      Final[NumData + I * NumBlocks + B] = EC[B * ECPerBlock + I];
    }
  }
}

}  // namespace qrcode

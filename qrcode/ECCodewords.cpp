#include "qrcode/ECCodewords.h"

#include <array>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qrcode::fast {

namespace {

constexpr int kPrimitive = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kMaxEC = 68;
// Rows are padded with zeros to a fixed width so that each shift-register step is a loop of
// constant length, which the compiler turns into a few vector operations.
constexpr int kShortRow = 32;
constexpr int kLongRow = 80;

struct Field {
  std::array<std::uint8_t, 512> Exp{};  // doubled so that a sum of two logs needs no modulo
  std::array<int, 256> Log{};

  Field() {
    int X = 1;
    for (int I = 0; I < 255; ++I) {
      Exp[I] = static_cast<std::uint8_t>(X);
      Exp[I + 255] = static_cast<std::uint8_t>(X);
      Log[X] = I;
      X <<= 1;
      if (X & 0x100) {
        X ^= kPrimitive;
      }
    }
    Exp[510] = Exp[0];
    Exp[511] = Exp[1];
  }

  std::uint8_t Multiply(int A, int B) const {
    return (A == 0 || B == 0) ? 0 : Exp[Log[A] + Log[B]];
  }
};

const Field& TheField() {
  static const Field F;
  return F;
}

// For one degree: Products[f][i] = f * g_i, where g_i is the coefficient of x^(Degree-1-i) of
// the monic generator (x - a^0)...(x - a^(Degree-1)). One row is what a shift register step
// XORs into the remainder.
struct GeneratorTable {
  std::array<std::array<std::uint8_t, kLongRow>, 256> Products{};
};

const GeneratorTable& TableFor(int Degree) {
  static std::array<std::once_flag, kMaxEC + 1> Once;
  static std::array<GeneratorTable, kMaxEC + 1> Tables;
  std::call_once(Once[Degree], [Degree] {
    const Field& F = TheField();
    // Generator coefficients, highest degree first, starting from the constant 1.
    std::array<std::uint8_t, kMaxEC + 1> G{};
    G[0] = 1;
    int Length = 1;
    for (int D = 0; D < Degree; ++D) {
      // Multiply by (x + a^D).
      std::array<std::uint8_t, kMaxEC + 1> Next{};
      for (int I = 0; I < Length; ++I) {
        Next[I] ^= G[I];
        Next[I + 1] ^= F.Multiply(G[I], F.Exp[D]);
      }
      G = Next;
      ++Length;
    }
    GeneratorTable& T = Tables[Degree];
    for (int Factor = 0; Factor < 256; ++Factor) {
      for (int I = 0; I < Degree; ++I) {
        T.Products[Factor][I] = F.Multiply(Factor, G[I + 1]);
      }
    }
  });
  return Tables[Degree];
}

// One shift-register step per data codeword over a register of RowWidth slots; the slots past
// the degree stay 0 because the rows are 0 there.
template <int RowWidth>
void Divide(const GeneratorTable& T, const std::uint8_t* Data, int NumData, std::uint8_t* Rem) {
  for (int I = 0; I < NumData; ++I) {
    const std::uint8_t* Row = T.Products[Data[I] ^ Rem[0]].data();
    for (int J = 0; J < RowWidth; ++J) {
      Rem[J] = Rem[J + 1] ^ Row[J];
    }
  }
}

#if defined(__SSE2__)
// The same shift register held in two 16-byte registers, for the error-correction lengths of QR
// symbols (at most 30): the remainder never goes through memory between steps.
void DivideInRegisters(const GeneratorTable& T, const std::uint8_t* Data, int NumData,
                       std::uint8_t* Rem) {
  __m128i Low = _mm_setzero_si128();   // slots 0..15
  __m128i High = _mm_setzero_si128();  // slots 16..31
  for (int I = 0; I < NumData; ++I) {
    const int Factor = (Data[I] ^ _mm_cvtsi128_si32(Low)) & 0xFF;
    const std::uint8_t* Row = T.Products[Factor].data();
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
  const GeneratorTable& T = TableFor(NumEC);
  // The remainder of Data(x) * x^NumEC divided by the generator, kept in a shift register one
  // slot longer than the row so that the shift needs no special last element.
  std::array<std::uint8_t, kLongRow + 1> Rem{};
  if (NumEC <= kShortRow) {
    Divide<kShortRow>(T, Data, NumData, Rem.data());
  } else {
    Divide<kLongRow>(T, Data, NumData, Rem.data());
  }
  std::memcpy(EC, Rem.data(), static_cast<std::size_t>(NumEC));
}

void ComputeECCodewords(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC) {
#if defined(__SSE2__)
  if (NumEC <= kShortRow) {
    std::array<std::uint8_t, kShortRow> Rem{};
    DivideInRegisters(TableFor(NumEC), Data, NumData, Rem.data());
    std::memcpy(EC, Rem.data(), static_cast<std::size_t>(NumEC));
    return;
  }
#endif
  ComputeECCodewordsPortable(Data, NumData, NumEC, EC);
}

}  // namespace qrcode::fast

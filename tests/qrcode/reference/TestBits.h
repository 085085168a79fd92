// SPDX-License-Identifier: MIT
#pragma once

// Small helpers shared by the encoder tests that look at bit streams.

#include <cstdint>
#include <string>

#include "qrcode/reference/BitArray.h"

namespace qrcode::test {

// The bits of A as '0' and '1', in order of appending.
inline std::string BitString(const TBitArray& A) {
  std::string S;
  for (int I = 0; I < A.GetSize(); ++I) {
    S += A.Get(I) ? '1' : '0';
  }
  return S;
}

// A fixed pseudo-random bit stream, so that no placement fault hides behind a regular pattern.
inline TBitArray PseudoRandomBits(int NumBits, std::uint32_t Seed) {
  TBitArray Bits;
  for (int I = 0; I < NumBits; ++I) {
    Seed = Seed * 1664525u + 1013904223u;
    Bits.AppendBit((Seed >> 31) != 0);
  }
  return Bits;
}

}  // namespace qrcode::test

// SPDX-License-Identifier: MIT
#include "qrcode/reference/BitArray.h"

#include <algorithm>

namespace qrcode {

TBitArray::TBitArray() : Bits(1, 0) {}

void TBitArray::EnsureCapacity(int NewSize) {
  const std::size_t Words = (static_cast<std::size_t>(NewSize) + 31) / 32;
  if (Words > Bits.size()) {
    // Grow geometrically so that a long run of appends stays linear.
    Bits.resize(std::max(Words, Bits.size() * 2), 0);
  }
}

void TBitArray::AppendBit(bool Bit) {
  EnsureCapacity(Size + 1);
  if (Bit) {
    Bits[Size >> 5] |= static_cast<std::int32_t>(1u << (Size & 31));
  }
  ++Size;
}

void TBitArray::AppendBits(int Value, int NumBits) {
  if (NumBits <= 0) {
    return;
  }
  EnsureCapacity(Size + NumBits);
  // Bits go in most significant first, and bit i sits at position i % 32 of its word, so the
  // group is reversed once and then written in at most two word-wide pieces.
  std::uint32_t V = static_cast<std::uint32_t>(Value);
  if (NumBits < 32) {
    V &= (1u << NumBits) - 1u;
  }
  std::uint32_t Reversed = 0;
  for (int I = 0; I < NumBits; ++I) {
    Reversed |= ((V >> (NumBits - 1 - I)) & 1u) << I;
  }
  const int Word = Size >> 5;
  const int Shift = Size & 31;
  Bits[Word] |= static_cast<std::int32_t>(Reversed << Shift);
  if (Shift != 0 && Shift + NumBits > 32) {
    Bits[Word + 1] |= static_cast<std::int32_t>(Reversed >> (32 - Shift));
  }
  Size += NumBits;
}

void TBitArray::AppendBitArray(const TBitArray& NewBitArray) {
  const int Other = NewBitArray.Size;
  EnsureCapacity(Size + Other);
  for (int I = 0; I < Other; ++I) {
    if (NewBitArray.Get(I)) {
      Bits[Size >> 5] |= static_cast<std::int32_t>(1u << (Size & 31));
    }
    ++Size;
  }
}

void TBitArray::ToBytes(int BitOffset, TByteArray& Source, int Offset, int NumBytes) const {
  for (int I = 0; I < NumBytes; ++I) {
    int Byte = 0;
    for (int J = 0; J < 8; ++J) {
      if (Get(BitOffset + 8 * I + J)) {
        Byte |= 1 << (7 - J);
      }
    }
    Source[Offset + I] = static_cast<std::uint8_t>(Byte);
  }
}

void TBitArray::XorOperation(const TBitArray& Other) {
  if (Bits.size() != Other.Bits.size()) {
    return;
  }
  for (std::size_t I = 0; I < Bits.size(); ++I) {
    Bits[I] ^= Other.Bits[I];
  }
}

}  // namespace qrcode

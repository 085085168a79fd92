// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace qrcode {

// One codeword per element.
using TByteArray = std::vector<std::uint8_t>;
using TIntegerArray = std::vector<std::int32_t>;

// A growable sequence of bits, appended most significant bit first.
//
// Bit i (in order of appending) lives in word i / 32 at bit position i % 32 counted from the least
// significant bit. Every stored bit at or past Size is 0, so appending a 0 only advances Size.
// Nothing here checks indexes: callers keep them within bounds.
class TBitArray {
 public:
  // An empty array: Size 0 and a store of one zero word.
  TBitArray();

  int GetSize() const { return Size; }
  // Whole bytes, rounded up.
  int GetSizeInBytes() const { return (Size + 7) / 8; }
  // The bit at I, with 0 <= I < GetSize().
  bool Get(int I) const { return (static_cast<std::uint32_t>(Bits[I >> 5]) >> (I & 31)) & 1u; }

  void AppendBit(bool Bit);
  // Appends the low NumBits (0..32) bits of Value, bit NumBits - 1 first.
  void AppendBits(int Value, int NumBits);
  void AppendBitArray(const TBitArray& NewBitArray);
  // Source[Offset + i] := the eight bits from BitOffset + 8i, the first one as the most
  // significant. Needs BitOffset + 8 * NumBytes <= GetSize() and Offset + NumBytes <=
  // Source.size().
  void ToBytes(int BitOffset, TByteArray& Source, int Offset, int NumBytes) const;
  // Word-wise exclusive or with Other; does nothing when the word counts differ. Size is kept.
  void XorOperation(const TBitArray& Other);

  // The word store, for readers that take whole words at a time.
  const TIntegerArray& Words() const { return Bits; }

 private:
  // Grows the store, when needed, so that it holds at least NewSize bits; new words are 0.
  void EnsureCapacity(int NewSize);

  TIntegerArray Bits;
  int Size = 0;
};

}  // namespace qrcode

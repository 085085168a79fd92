// SPDX-License-Identifier: MIT
#include "qrcode/reference/BitArray.h"
#include "tests/qrcode/reference/TestBits.h"

#include <gtest/gtest.h>

#include <string>

namespace qrcode {
namespace {

using test::BitString;

// Builds packed bit arrays by appending, then reads them back as a string of ones and zeros, as
// raw 32-bit words and as bytes. A group is appended from its most significant bit down, while
// each word fills from its low bit up, so text and word values run in opposite directions. Every
// test makes its own arrays, so the tests don't depend on each other's order.
TEST(BitArray, StartsEmptyWithOneZeroWord) {
  TBitArray A;
  EXPECT_EQ(A.GetSize(), 0);
  EXPECT_EQ(A.GetSizeInBytes(), 0);
  ASSERT_EQ(A.Words().size(), 1u);
  EXPECT_EQ(A.Words()[0], 0);
}

TEST(BitArray, AppendBitsGoesMostSignificantFirst) {
  TBitArray A;
  A.AppendBits(5, 3);
  EXPECT_EQ(BitString(A), "101");
  EXPECT_EQ(A.GetSizeInBytes(), 1);
  // A width of zero appends nothing, whatever the value holds.
  A.AppendBits(0x7FF, 0);
  EXPECT_EQ(BitString(A), "101");
  // Only the low NumBits bits of the value count.
  A.AppendBits(0xF0F, 4);
  EXPECT_EQ(BitString(A), "1011111");
}

TEST(BitArray, SizeInBytesRoundsUp) {
  const struct {
    int Bits;
    int Bytes;
  } Cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  for (const auto& C : Cases) {
    TBitArray A;
    // Lengths above 16 are split over two calls: 17 becomes 16 + 1, while the second call for 8
    // has width 0.
    A.AppendBits(0, C.Bits > 16 ? 16 : C.Bits);
    A.AppendBits(0, C.Bits > 16 ? C.Bits - 16 : 0);
    EXPECT_EQ(A.GetSizeInBytes(), C.Bytes) << C.Bits << " bits";
  }
}

TEST(BitArray, BitLayoutAcrossWords) {
  TBitArray A;
  for (int I = 0; I < 33; ++I) {
    A.AppendBit(true);
  }
  // An assertion, because reading word 1 below is only valid if it exists; spare words are
  // allowed.
  ASSERT_GE(A.Words().size(), 2u);
  EXPECT_EQ(A.Words()[0], -1);  // all 32 bits of word 0
  EXPECT_EQ(A.Words()[1], 1);   // bit 32 is the bit of value 1 in word 1
  EXPECT_TRUE(A.Get(32));
}

TEST(BitArray, GroupsStraddlingWordBoundariesKeepTheirOrder) {
  // Append groups of every width at every offset and compare with a bit-by-bit model.
  TBitArray A;
  std::string Expected;
  unsigned Seed = 12345;
  for (int Round = 0; Round < 400; ++Round) {
    Seed = Seed * 1103515245u + 12345u;
    // Widths run from 0 to 32, covering both the empty group and a full word.
    const int NumBits = static_cast<int>((Seed >> 8) % 33);
    // The value usually has bits set above NumBits, so a missing mask would show up too.
    const int Value = static_cast<int>(Seed ^ (Seed << 7));
    A.AppendBits(Value, NumBits);
    for (int B = NumBits - 1; B >= 0; --B) {
      Expected += ((static_cast<unsigned>(Value) >> B) & 1u) ? '1' : '0';
    }
  }
  EXPECT_EQ(BitString(A), Expected);
  // Nothing beyond Size is set.
  for (std::size_t W = 0; W < A.Words().size(); ++W) {
    for (int B = 0; B < 32; ++B) {
      const std::size_t I = W * 32 + B;
      if (I >= Expected.size()) {
        EXPECT_EQ((static_cast<unsigned>(A.Words()[W]) >> B) & 1u, 0u) << "bit " << I;
      }
    }
  }
}

TEST(BitArray, AppendBitArray) {
  TBitArray A;
  A.AppendBits(0b101, 3);
  TBitArray Empty;
  A.AppendBitArray(Empty);
  EXPECT_EQ(BitString(A), "101");
  TBitArray Twelve;
  Twelve.AppendBits(0b110010100111, 12);
  A.AppendBitArray(Twelve);
  EXPECT_EQ(BitString(A), "101110010100111");
}

TEST(BitArray, ToBytesWritesIntoTheCallersArrayAtOffset) {
  TBitArray A;
  A.AppendBits(0b10100000, 8);
  A.AppendBits(0xC3, 8);
  TByteArray Out = {7, 7, 7, 7};
  // Writes bytes 1 and 2 only; the sevens on either side would reveal a stray write.
  A.ToBytes(0, Out, 1, 2);
  EXPECT_EQ(Out, (TByteArray{7, 0xA0, 0xC3, 7}));
  // From an odd bit offset: bits 4..11 are 0000 1100.
  A.ToBytes(4, Out, 0, 1);
  EXPECT_EQ(Out[0], 0x0C);
}

TEST(BitArray, XorOperation) {
  TBitArray A;
  A.AppendBits(0b101010101010101, 15);
  TBitArray Mask;
  Mask.AppendBits(0b100000000000001, 15);
  A.XorOperation(Mask);
  EXPECT_EQ(BitString(A), "001010101010100");
  EXPECT_EQ(A.GetSize(), 15);

  // Different word counts: nothing changes.
  TBitArray Long;
  Long.AppendBits(-1, 32);
  Long.AppendBits(-1, 32);
  const std::string Before = BitString(A);
  A.XorOperation(Long);
  EXPECT_EQ(BitString(A), Before);
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "qrcode/Content.h"
#include "qrcode/Segment.h"
#include "qrcode/reference/Encoder.h"
#include "tests/qrcode/reference/TestBits.h"

namespace qrcode {
namespace {

using test::BitString;

// Spaces in expected strings are only for reading.
std::string Bits(std::string S) {
  std::erase(S, ' ');
  return S;
}

// Writes each byte from its high bit down, the order in which AppendBits stores a group, so 0xE9
// gives 11101001.
std::string ByteBits(const TByteArray& Bytes) {
  std::string S;
  for (auto B : Bytes) {
    for (int I = 7; I >= 0; --I) {
      S += ((B >> I) & 1) ? '1' : '0';
    }
  }
  return S;
}

// Field width follows the number of characters, not their value, so leading zeros survive: "0000"
// is ten zero bits, then four. In "01234567" the groups are 012, 345 and 67, written as 12, 345
// and 67. An alphanumeric pair is first * 45 + second: "AC" is 10 * 45 + 12 = 462, and "-4" is 41
// * 45 + 4 = 1849.
TEST(DataSegment, NumericAndAlphanumericGroups) {
  const struct {
    TMode Mode;
    std::u16string Text;
    const char* Bits;
  } Cases[] = {
      // Three digits in 10 bits, a last pair in 7, a last single digit in 4.
      {TMode::qmNumeric, u"01234567", "0000001100 0101011001 1000011"},
      {TMode::qmNumeric, u"8", "1000"},
      {TMode::qmNumeric, u"99", "1100011"},
      {TMode::qmNumeric, u"999", "1111100111"},
      {TMode::qmNumeric, u"0000", "0000000000 0000"},
      {TMode::qmNumeric, u"", ""},
      // Pairs in 11 bits, a last single character in 6.
      {TMode::qmAlphanumeric, u"AC-42", "00111001110 11100111001 000010"},
      {TMode::qmAlphanumeric, u"::", "11111101000"},  // 44 * 45 + 44 = 2024
      {TMode::qmAlphanumeric, u"Z", "100011"},
      {TMode::qmAlphanumeric, u"", ""},
  };
  for (const auto& C : Cases) {
    TEncoder Encoder;
    TBitArray A;
    Encoder.AppendBytes(C.Text, C.Mode, A, 0);
    EXPECT_EQ(BitString(A), Bits(C.Bits));
    EXPECT_FALSE(Encoder.EncoderError());
  }
}

// The error does not roll back what is already written: "AB" is 10 * 45 + 11 = 461 in 11 bits, and
// only then does the lower-case letter fail.
TEST(DataSegment, AlphanumericStopsAtACharacterOutsideTheSet) {
  TEncoder Encoder;
  TBitArray A;
  Encoder.AppendAlphanumericBytes(u"ABa", A);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(BitString(A), Bits("00111001101"));  // "AB" stays
}

struct ByteCase {
  std::u16string Text;
  int Option;
  TByteArray Bytes;
};

class ByteForms : public testing::TestWithParam<ByteCase> {};

// ByteFormOf and the encoder are held to the same expected bytes, so the two cannot drift apart.
TEST_P(ByteForms, BytesAndCount) {
  const ByteCase& C = GetParam();
  EXPECT_EQ(ByteFormOf(C.Text, C.Option), C.Bytes);
  TEncoder Encoder;
  TBitArray A;
  Encoder.AppendBytes(C.Text, TMode::qmByte, A, C.Option);
  EXPECT_EQ(BitString(A), ByteBits(C.Bytes));
  EXPECT_FALSE(Encoder.EncoderError());
}

// The UTF-8 rows sit on the length limits: U+07FF is the last two-byte character, U+0800 the first
// of three bytes and U+FFFF the last. One literal is split before "A" because the hex escape would
// otherwise take that letter as another digit. Empty text under option 5 still yields the three
// mark bytes, while options 0 and 7 yield no bytes and no error.
INSTANTIATE_TEST_SUITE_P(
    Options, ByteForms,
    testing::Values(
        ByteCase{u"\u00e9", 3, {0xE9}}, ByteCase{u"\u00e9", 4, {0xC3, 0xA9}},
        ByteCase{u"\u00e9", 5, {0xEF, 0xBB, 0xBF, 0xC3, 0xA9}},
        ByteCase{u"\U0001F600", 4, {0xF0, 0x9F, 0x98, 0x80}},
        ByteCase{u"\U0001F600", 5, {0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80}},
        ByteCase{u"\U0010FFFF", 4, {0xF4, 0x8F, 0xBF, 0xBF}},
        ByteCase{u"a\u07ff\u0800\uffff", 4, {0x61, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
        // Unpaired surrogates become U+FFFD: a lone high, a lone low, a high before a non-low,
        // and a pair the wrong way round.
        ByteCase{std::u16string(1, u'\xD83D'), 4, {0xEF, 0xBF, 0xBD}},
        ByteCase{std::u16string(1, u'\xDE00'), 4, {0xEF, 0xBF, 0xBD}},
        ByteCase{std::u16string(u"\xD83D"
                                u"A"),
                 4,
                 {0xEF, 0xBF, 0xBD, 0x41}},
        ByteCase{std::u16string(u"\xDE00\xD83D"), 4, {0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD}},
        ByteCase{u"", 3, {}}, ByteCase{u"", 4, {}}, ByteCase{u"", 5, {0xEF, 0xBB, 0xBF}},
        ByteCase{u"abc", 0, {}}, ByteCase{u"abc", 7, {}}));

TEST(DataSegment, ModeIndicatorAndCount) {
  TEncoder Encoder;
  TBitArray A;
  Encoder.AppendModeInfo(TMode::qmNumeric, A);
  Encoder.AppendLengthInfo(8, 1, TMode::qmNumeric, A);
  EXPECT_EQ(BitString(A), Bits("0001 0000001000"));
  TBitArray B;
  Encoder.AppendModeInfo(TMode::qmAlphanumeric, B);
  Encoder.AppendLengthInfo(5, 1, TMode::qmAlphanumeric, B);
  EXPECT_EQ(BitString(B), Bits("0010 000000101"));
  TBitArray C;
  // 255 is the largest count that fits the 8-bit field of version 9; from version 10 the byte
  // count has 16 bits, as the next case shows.
  Encoder.AppendLengthInfo(255, 9, TMode::qmByte, C);
  EXPECT_EQ(BitString(C), "11111111");
  TBitArray D;
  Encoder.AppendLengthInfo(256, 10, TMode::qmByte, D);
  EXPECT_EQ(BitString(D), Bits("00000001 00000000"));
  EXPECT_FALSE(Encoder.EncoderError());
}

TEST(DataSegment, EciHeaderInOneByteForm) {
  TEncoder Encoder;
  TBitArray A;
  Encoder.AppendECIDesignator(UTF8_ECI_DESIGNATOR, A);
  EXPECT_EQ(BitString(A), Bits("0111 00011010"));
  TBitArray B;
  // 127 is the largest value that leaves the top bit of the single byte clear.
  Encoder.AppendECIDesignator(127, B);
  EXPECT_EQ(BitString(B), Bits("0111 01111111"));
  EXPECT_FALSE(Encoder.EncoderError());
  // The two- and three-byte forms are never needed here.
  for (const int Designator : {128, -1}) {
    // A new encoder for each value, because a flag set by the first would make the second check
    // pass regardless.
    TEncoder Failing;
    TBitArray C;
    Failing.AppendECIDesignator(Designator, C);
    EXPECT_TRUE(Failing.EncoderError()) << Designator;
    // The value is rejected before anything is written, so not even the four-bit mode indicator is
    // left behind.
    EXPECT_EQ(C.GetSize(), 0) << Designator;
  }
}

TEST(DataSegment, CountTooLargeForItsFieldIsAnError) {
  TEncoder Encoder;
  TBitArray A;
  // 256 needs nine bits and version 9 offers eight; the same count is accepted for version 10
  // above.
  Encoder.AppendLengthInfo(256, 9, TMode::qmByte, A);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(A.GetSize(), 0);
}

TEST(DataSegment, ModesWithoutAnEncoder) {
  TEncoder Encoder;
  TBitArray A;
  // Kanji must come first: it appends nothing and raises no error, whereas the ECI call sets the
  // flag.
  Encoder.AppendBytes(u"123", TMode::qmKanji, A, 0);
  EXPECT_FALSE(Encoder.EncoderError());
  Encoder.AppendBytes(u"123", TMode::qmECI, A, 0);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(A.GetSize(), 0);
}

// Capacity is 3 bytes, or 24 bits. From 8 bits, the terminator leads to 12, the fill to 16, and
// one pad byte completes 24. From 0 bits, two pad bytes are needed, and they alternate starting
// with 11101100.
TEST(TerminateBits, TerminatorFillAndPadding) {
  const struct {
    int DataBits;
    int NumDataBytes;
    const char* Appended;
  } Cases[] = {
      {13, 3, "0000 0000000"},  // four terminator bits, seven fill bits
      {22, 3, "00"},            // the terminator shortened by the capacity
      {24, 3, ""},
      {20, 3, "0000"},
      {8, 3, "0000 0000 11101100"},
      {0, 3, "00000000 11101100 00010001"},
  };
  for (const auto& C : Cases) {
    TEncoder Encoder;
    TBitArray A;
    for (int I = 0; I < C.DataBits; ++I) {
      // The data is all ones, so the zeros of terminator and fill stand out from it.
      A.AppendBit(true);
    }
    Encoder.TerminateBits(C.NumDataBytes, A);
    EXPECT_EQ(BitString(A), std::string(C.DataBits, '1') + Bits(C.Appended)) << C.DataBits;
    EXPECT_FALSE(Encoder.EncoderError());
  }
}

TEST(TerminateBits, OverCapacityIsAnErrorAndAppendsNothing) {
  TEncoder Encoder;
  TBitArray A;
  // One bit more than the 24 that three bytes hold.
  A.AppendBits(0, 25);
  Encoder.TerminateBits(3, A);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(A.GetSize(), 25);
}

TEST(TerminateBits, Version1AlphanumericABC) {
  TEncoder Encoder;
  TBitArray A;
  Encoder.AppendModeInfo(TMode::qmAlphanumeric, A);
  Encoder.AppendLengthInfo(3, 1, TMode::qmAlphanumeric, A);
  Encoder.AppendAlphanumericBytes(u"ABC", A);
  // 4 mode bits, 9 count bits, 11 for "AB" and 6 for "C".
  ASSERT_EQ(A.GetSize(), 30);
  // The terminator takes 30 bits to 34 and the fill to 40, which is five bytes; the other 14 of
  // the 19 are padding.
  Encoder.TerminateBits(19, A);
  ASSERT_EQ(A.GetSize(), 19 * 8);
  TByteArray Bytes(19);
  A.ToBytes(0, Bytes, 0, 19);
  // 0010 000000011 00111001101 001100, then 0000 and 00: 20 19 CD 30 00, then the pad codewords.
  const TByteArray Head = {0x20, 0x19, 0xCD, 0x30, 0x00};
  EXPECT_EQ(TByteArray(Bytes.begin(), Bytes.begin() + 5), Head);
  for (int I = 5; I < 19; ++I) {
    // The alternation counts from the first pad byte, not from the start of the array, so byte 5
    // is 0xEC although its index is odd.
    EXPECT_EQ(Bytes[I], (I - 5) % 2 == 0 ? 0xEC : 0x11) << I;
  }
}

}  // namespace
}  // namespace qrcode

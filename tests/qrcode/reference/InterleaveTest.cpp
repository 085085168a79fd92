// SPDX-License-Identifier: MIT
// The block split, the error-correction codewords of a block and the interleaving of the blocks.
// Expected layouts come from ISO/IEC 18004 Table 9 (qrcode/VersionTable.h) and expected
// error-correction codewords from the test's own small Reed-Solomon routine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qrcode/VersionTable.h"
#include "qrcode/reference/BitArray.h"
#include "qrcode/reference/Encoder.h"
#include "tests/support/GfMul.h"

namespace qrcode {
namespace {

// --- Independent Reed-Solomon: GF(256) modulo x^8 + x^4 + x^3 + x^2 + 1, generator roots
// alpha^0 .. alpha^(n-1), remainder by a shift register ---

using tavolux::test::GfMul;

TByteArray ReferenceECBytes(const TByteArray& Data, int NumECBytes) {
  // Monic generator, highest degree first.
  std::vector<int> Generator = {1};
  int Root = 1;
  for (int I = 0; I < NumECBytes; ++I) {
    std::vector<int> Next(Generator.size() + 1, 0);
    for (std::size_t J = 0; J < Generator.size(); ++J) {
      Next[J] ^= Generator[J];
      Next[J + 1] ^= GfMul(Generator[J], Root);
    }
    Generator = Next;
    Root = GfMul(Root, 2);
  }
  std::vector<int> Remainder(NumECBytes, 0);
  for (std::uint8_t Codeword : Data) {
    const int Factor = Codeword ^ Remainder[0];
    Remainder.erase(Remainder.begin());
    Remainder.push_back(0);
    for (int K = 0; K < NumECBytes; ++K) {
      Remainder[K] ^= GfMul(Generator[K + 1], Factor);
    }
  }
  return TByteArray(Remainder.begin(), Remainder.end());
}

// --- Bits and bytes ---

TBitArray BitsOf(const TByteArray& Bytes) {
  TBitArray Bits;
  for (std::uint8_t Byte : Bytes) {
    Bits.AppendBits(Byte, 8);
  }
  return Bits;
}

TByteArray BytesOf(const TBitArray& Bits) {
  TByteArray Bytes(Bits.GetSizeInBytes());
  Bits.ToBytes(0, Bytes, 0, static_cast<int>(Bytes.size()));
  return Bytes;
}

TByteArray RandomBytes(int Count, std::mt19937& Random) {
  std::uniform_int_distribution<int> Byte(0, 255);
  TByteArray Bytes(Count);
  for (std::uint8_t& B : Bytes) {
    B = static_cast<std::uint8_t>(Byte(Random));
  }
  return Bytes;
}

// --- Block layouts as ISO/IEC 18004 Table 9 gives them ---

constexpr const char* LEVEL_NAMES[4] = {"L", "M", "Q", "H"};

struct TBlockLayout {
  int Data;
  int EC;
  int Start;  // index of the block's first data codeword in the input
};

struct TSymbolLayout {
  std::string Name;
  int NumTotalBytes = 0;
  int NumDataBytes = 0;
  int NumRSBlocks = 0;
  std::vector<TBlockLayout> Blocks;
};

// Level index in the order L, M, Q, H.
TSymbolLayout LayoutOf(int Version, int Level) {
  const table::Layout& Row = table::ECTable[Version - 1][Level];
  TSymbolLayout Layout;
  Layout.Name = std::to_string(Version) + "-" + LEVEL_NAMES[Level];
  for (const table::Group& Group : {Row.G1, Row.G2}) {
    for (int I = 0; I < Group.Count; ++I) {
      Layout.Blocks.push_back({Group.DataCodewords, Row.ECCodewordsPerBlock, Layout.NumDataBytes});
      Layout.NumDataBytes += Group.DataCodewords;
      Layout.NumTotalBytes += Group.DataCodewords + Row.ECCodewordsPerBlock;
    }
  }
  Layout.NumRSBlocks = static_cast<int>(Layout.Blocks.size());
  return Layout;
}

TByteArray Interleave(TEncoder& Encoder, const TByteArray& Data, const TSymbolLayout& Layout) {
  TBitArray Result;
  Encoder.InterleaveWithECBytes(BitsOf(Data), Layout.NumTotalBytes, Layout.NumDataBytes,
                                Layout.NumRSBlocks, Result);
  return BytesOf(Result);
}

// For each of the first NumDataBytes output positions, the index of the input codeword standing
// there. The input is sent twice, once as the low and once as the high byte of each index, so
// every one of up to 65536 codewords can be told apart.
std::vector<int> SourceOfDataPositions(const TSymbolLayout& Layout) {
  TByteArray Low(Layout.NumDataBytes);
  TByteArray High(Layout.NumDataBytes);
  for (int I = 0; I < Layout.NumDataBytes; ++I) {
    Low[I] = static_cast<std::uint8_t>(I & 0xFF);
    High[I] = static_cast<std::uint8_t>(I >> 8);
  }
  TEncoder Encoder;
  const TByteArray LowOut = Interleave(Encoder, Low, Layout);
  const TByteArray HighOut = Interleave(Encoder, High, Layout);
  EXPECT_FALSE(Encoder.EncoderError());
  std::vector<int> Source(Layout.NumDataBytes, -1);
  if (static_cast<int>(LowOut.size()) < Layout.NumDataBytes ||
      static_cast<int>(HighOut.size()) < Layout.NumDataBytes) {
    ADD_FAILURE() << "result too short";
    return Source;
  }
  for (int P = 0; P < Layout.NumDataBytes; ++P) {
    Source[P] = HighOut[P] << 8 | LowOut[P];
  }
  return Source;
}

// --- The split ---

TEST(BlockSplitTest, Version10L) {
  TEncoder Encoder;
  const int Expected[4][2] = {{68, 18}, {68, 18}, {69, 18}, {69, 18}};
  for (int BlockID = 0; BlockID < 4; ++BlockID) {
    TIntegerArray NumData = {-7};
    TIntegerArray NumEC = {-7};
    Encoder.GetNumDataBytesAndNumECBytesForBlockID(346, 274, 4, BlockID, NumData, NumEC);
    EXPECT_EQ(NumData[0], Expected[BlockID][0]) << "block " << BlockID;
    EXPECT_EQ(NumEC[0], Expected[BlockID][1]) << "block " << BlockID;
  }
  EXPECT_FALSE(Encoder.EncoderError());

  TIntegerArray NumData = {-7};
  TIntegerArray NumEC = {-7};
  Encoder.GetNumDataBytesAndNumECBytesForBlockID(346, 274, 4, 4, NumData, NumEC);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(NumData, TIntegerArray{-7});
  EXPECT_EQ(NumEC, TIntegerArray{-7});
}

TEST(BlockSplitTest, NoBlocksIsAnError) {
  TEncoder Encoder;
  TIntegerArray NumData = {-7};
  TIntegerArray NumEC = {-7};
  Encoder.GetNumDataBytesAndNumECBytesForBlockID(26, 19, 0, 0, NumData, NumEC);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(NumData, TIntegerArray{-7});
  EXPECT_EQ(NumEC, TIntegerArray{-7});
}

// From the three totals alone, the split gives every version and level its Table 9 groups in
// order.
TEST(BlockSplitTest, ReproducesTheTableForEveryVersionAndLevel) {
  for (int Version = 1; Version <= 40; ++Version) {
    for (int Level = 0; Level < 4; ++Level) {
      const TSymbolLayout Layout = LayoutOf(Version, Level);
      SCOPED_TRACE(Layout.Name);
      TEncoder Encoder;
      for (int BlockID = 0; BlockID < Layout.NumRSBlocks; ++BlockID) {
        TIntegerArray NumData = {-1};
        TIntegerArray NumEC = {-1};
        Encoder.GetNumDataBytesAndNumECBytesForBlockID(Layout.NumTotalBytes, Layout.NumDataBytes,
                                                       Layout.NumRSBlocks, BlockID, NumData, NumEC);
        ASSERT_EQ(NumData[0], Layout.Blocks[BlockID].Data) << "block " << BlockID;
        ASSERT_EQ(NumEC[0], Layout.Blocks[BlockID].EC) << "block " << BlockID;
      }
      EXPECT_FALSE(Encoder.EncoderError());
    }
  }
}

// --- Error-correction codewords of one block ---

TEST(GenerateECBytesTest, BlockCodewords) {
  TEncoder Encoder;
  // ISO/IEC 18004, Annex I: "01234567" as version 1-M.
  const TByteArray Data = {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
  EXPECT_EQ(Encoder.GenerateECBytes(Data, 10),
            (TByteArray{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
  EXPECT_EQ(Encoder.GenerateECBytes({1, 85}, 7), (TByteArray{0, 98, 131, 46, 119, 143, 99}));
  EXPECT_TRUE(Encoder.GenerateECBytes(Data, 0).empty());
  std::mt19937 Random(346);
  for (int NumEC : {7, 18, 30}) {
    const TByteArray Block = RandomBytes(123, Random);
    EXPECT_EQ(Encoder.GenerateECBytes(Block, NumEC), ReferenceECBytes(Block, NumEC)) << NumEC;
  }
  EXPECT_FALSE(Encoder.EncoderError());
}

// --- Interleaving ---

// Every output position of every version and level, reconstructed from the blocks of Table 9:
// data codeword i of block b at i * N + b (the extra codeword of a longer block after the last
// full column), error-correction codeword j of block b at NumDataBytes + j * N + b.
TEST(InterleaveTest, PositionsForEveryVersionAndLevel) {
  std::mt19937 Random(18004);
  for (int Version = 1; Version <= 40; ++Version) {
    for (int Level = 0; Level < 4; ++Level) {
      const TSymbolLayout Layout = LayoutOf(Version, Level);
      SCOPED_TRACE(Layout.Name);
      const int N = Layout.NumRSBlocks;
      const int D1 = Layout.Blocks.front().Data;
      const int G1 = static_cast<int>(
          std::count_if(Layout.Blocks.begin(), Layout.Blocks.end(),
                        [D1](const TBlockLayout& Block) { return Block.Data == D1; }));

      const std::vector<int> Source = SourceOfDataPositions(Layout);
      const TByteArray Data = RandomBytes(Layout.NumDataBytes, Random);
      TEncoder Encoder;
      const TByteArray Out = Interleave(Encoder, Data, Layout);
      EXPECT_FALSE(Encoder.EncoderError());
      ASSERT_EQ(static_cast<int>(Out.size()), Layout.NumTotalBytes);

      std::vector<bool> Seen(Layout.NumTotalBytes, false);
      for (int B = 0; B < N; ++B) {
        const TBlockLayout& Block = Layout.Blocks[B];
        for (int I = 0; I < Block.Data; ++I) {
          const int Position = I < D1 ? I * N + B : D1 * N + (B - G1);
          ASSERT_EQ(Source[Position], Block.Start + I) << "block " << B << " data " << I;
          ASSERT_EQ(Out[Position], Data[Block.Start + I]);
          Seen[Position] = true;
        }
        const TByteArray BlockData(Data.begin() + Block.Start,
                                   Data.begin() + Block.Start + Block.Data);
        const TByteArray ECBytes = ReferenceECBytes(BlockData, Block.EC);
        for (int J = 0; J < Block.EC; ++J) {
          const int Position = Layout.NumDataBytes + J * N + B;
          ASSERT_EQ(Out[Position], ECBytes[J]) << "block " << B << " EC " << J;
          Seen[Position] = true;
        }
      }
      EXPECT_EQ(std::count(Seen.begin(), Seen.end(), false), 0);
    }
  }
}

// The worked example of version 10-L: 2 blocks of 68 and 2 of 69 data codewords, 18 EC each.
TEST(InterleaveTest, Version10L) {
  const TSymbolLayout Layout = LayoutOf(10, 0);
  ASSERT_EQ(Layout.NumTotalBytes, 346);
  ASSERT_EQ(Layout.NumDataBytes, 274);
  ASSERT_EQ(Layout.NumRSBlocks, 4);
  const std::vector<int> Source = SourceOfDataPositions(Layout);
  EXPECT_EQ(std::vector<int>(Source.begin(), Source.begin() + 8),
            (std::vector<int>{0, 68, 136, 205, 1, 69, 137, 206}));
  EXPECT_EQ(std::vector<int>(Source.begin() + 268, Source.begin() + 272),
            (std::vector<int>{67, 135, 203, 272}));
  EXPECT_EQ(std::vector<int>(Source.begin() + 272, Source.end()), (std::vector<int>{204, 273}));

  std::mt19937 Random(10);
  const TByteArray Data = RandomBytes(274, Random);
  TEncoder Encoder;
  const TByteArray Out = Interleave(Encoder, Data, Layout);
  ASSERT_EQ(Out.size(), 346u);
  const int Starts[4] = {0, 68, 136, 205};
  const int Lengths[4] = {68, 68, 69, 69};
  for (int B = 0; B < 4; ++B) {
    const TByteArray ECBytes = ReferenceECBytes(
        TByteArray(Data.begin() + Starts[B], Data.begin() + Starts[B] + Lengths[B]), 18);
    EXPECT_EQ(Out[274 + B], ECBytes[0]) << "block " << B;
    if (B == 3) {
      EXPECT_EQ(Out[345], ECBytes[17]);
    }
  }
}

// Version 40-L: blocks 0-18 hold 118 data codewords, blocks 19-24 hold 119, all 30 EC.
TEST(InterleaveTest, Version40L) {
  const TSymbolLayout Layout = LayoutOf(40, 0);
  ASSERT_EQ(Layout.NumTotalBytes, 3706);
  ASSERT_EQ(Layout.NumDataBytes, 2956);
  ASSERT_EQ(Layout.NumRSBlocks, 25);
  const std::vector<int> Source = SourceOfDataPositions(Layout);
  const auto StartOf = [](int B) { return B < 19 ? 118 * B : 118 * 19 + 119 * (B - 19); };
  for (int I = 0; I < 118; ++I) {
    for (int B = 0; B < 25; ++B) {
      ASSERT_EQ(Source[25 * I + B], StartOf(B) + I) << "column " << I << " block " << B;
    }
  }
  for (int B = 19; B < 25; ++B) {
    EXPECT_EQ(Source[2950 + (B - 19)], StartOf(B) + 118) << "block " << B;
  }

  std::mt19937 Random(40);
  const TByteArray Data = RandomBytes(2956, Random);
  TEncoder Encoder;
  const TByteArray Out = Interleave(Encoder, Data, Layout);
  ASSERT_EQ(Out.size(), 3706u);
  EXPECT_FALSE(Encoder.EncoderError());
  const TByteArray LastBlock(Data.begin() + StartOf(24), Data.end());
  ASSERT_EQ(LastBlock.size(), 119u);
  const TByteArray ECBytes = ReferenceECBytes(LastBlock, 30);
  EXPECT_EQ(Out[2956 + 24], ECBytes[0]);
  EXPECT_EQ(Out[3705], ECBytes[29]);
}

// One block: the data codewords in input order, then the error-correction codewords in order.
TEST(InterleaveTest, SingleBlockIsDataThenErrorCorrection) {
  // ISO/IEC 18004, Annex I: "01234567" as version 1-M (26 codewords, 16 of them data).
  const TByteArray Data = {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
  TEncoder Encoder;
  TBitArray Result;
  Encoder.InterleaveWithECBytes(BitsOf(Data), 26, 16, 1, Result);
  EXPECT_FALSE(Encoder.EncoderError());
  TByteArray Expected = Data;
  for (int EC : {165, 36, 212, 193, 237, 54, 199, 135, 44, 85}) {
    Expected.push_back(static_cast<std::uint8_t>(EC));
  }
  EXPECT_EQ(BytesOf(Result), Expected);
  EXPECT_EQ(Result.GetSize(), 26 * 8);
}

// A bit count short of a whole byte is measured in bytes rounded up; the missing low bits of the
// last codeword read as zeros.
TEST(InterleaveTest, PartialLastByte) {
  std::mt19937 Random(1);
  TByteArray Data = RandomBytes(19, Random);
  Data[18] = 0xB7;
  TBitArray Bits;
  for (int I = 0; I < 18; ++I) {
    Bits.AppendBits(Data[I], 8);
  }
  Bits.AppendBits(0xB7 >> 1, 7);
  ASSERT_EQ(Bits.GetSizeInBytes(), 19);

  TEncoder Encoder;
  TBitArray Result;
  Encoder.InterleaveWithECBytes(Bits, 26, 19, 1, Result);
  EXPECT_FALSE(Encoder.EncoderError());
  Data[18] = 0xB6;
  TByteArray Expected = Data;
  const TByteArray ECBytes = ReferenceECBytes(Data, 7);
  Expected.insert(Expected.end(), ECBytes.begin(), ECBytes.end());
  EXPECT_EQ(BytesOf(Result), Expected);
}

struct TFailureCase {
  const char* Name;
  int BitCount;
  int NumTotalBytes;
  int NumDataBytes;
  int NumRSBlocks;
};

// Each failure sets the flag and leaves the result untouched.
TEST(InterleaveTest, FailuresLeaveTheResultEmpty) {
  const std::vector<TFailureCase> Cases = {
      {"one byte too many", 20 * 8, 26, 19, 1},
      {"one byte too few", 18 * 8, 26, 19, 1},
      {"one bit into a further byte", 19 * 8 + 1, 26, 19, 1},
      {"split runs past the data", 4 * 8, 11, 4, 3},
      {"split falls short of the data", 4 * 8, 9, 4, 3},
      {"no blocks", 4 * 8, 10, 4, 0},
  };
  for (const TFailureCase& Case : Cases) {
    TBitArray Bits;
    for (int I = 0; I < Case.BitCount; ++I) {
      Bits.AppendBit(I % 3 == 0);
    }
    TEncoder Encoder;
    TBitArray Result;
    Encoder.InterleaveWithECBytes(Bits, Case.NumTotalBytes, Case.NumDataBytes, Case.NumRSBlocks,
                                  Result);
    EXPECT_TRUE(Encoder.EncoderError()) << Case.Name;
    EXPECT_EQ(Result.GetSize(), 0) << Case.Name;
  }
}

// The result is appended to, not replaced; a result that then misses the total sets the flag and
// keeps what was appended.
TEST(InterleaveTest, AppendsToTheCallersResult) {
  std::mt19937 Random(2);
  const TByteArray Data = RandomBytes(19, Random);
  TByteArray Expected = {0xA5};
  Expected.insert(Expected.end(), Data.begin(), Data.end());
  const TByteArray ECBytes = ReferenceECBytes(Data, 7);
  Expected.insert(Expected.end(), ECBytes.begin(), ECBytes.end());

  TEncoder Encoder;
  TBitArray Result;
  Result.AppendBits(0xA5, 8);
  Encoder.InterleaveWithECBytes(BitsOf(Data), 26, 19, 1, Result);
  EXPECT_TRUE(Encoder.EncoderError());
  EXPECT_EQ(BytesOf(Result), Expected);
}

// Nothing carries over between calls, and a set flag stays set.
TEST(InterleaveTest, CallsAreIndependentAndTheFlagSticks) {
  const TSymbolLayout Layout = LayoutOf(12, 0);
  std::mt19937 Random(12);
  const TByteArray Data = RandomBytes(Layout.NumDataBytes, Random);
  TEncoder Fresh;
  const TByteArray First = Interleave(Fresh, Data, Layout);
  EXPECT_FALSE(Fresh.EncoderError());

  TEncoder Used;
  TBitArray Ignored;
  Used.InterleaveWithECBytes(BitsOf(Data), Layout.NumTotalBytes, Layout.NumDataBytes + 1,
                             Layout.NumRSBlocks, Ignored);
  ASSERT_TRUE(Used.EncoderError());
  const TByteArray Again = Interleave(Used, Data, Layout);
  EXPECT_TRUE(Used.EncoderError());
  EXPECT_EQ(Again, First);
  EXPECT_EQ(Interleave(Fresh, Data, Layout), First);
}

}  // namespace
}  // namespace qrcode

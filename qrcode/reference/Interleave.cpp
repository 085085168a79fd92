// SPDX-License-Identifier: MIT
// From the data codewords of a symbol to its final codeword sequence: the split into
// error-correction blocks, the Reed-Solomon codewords of each block and the interleaving of the
// blocks (ISO/IEC 18004, 7.5.2 and 7.6).

#include "qrcode/reference/Encoder.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "qrcode/reference/GenericGF.h"
#include "qrcode/reference/ReedSolomon.h"

namespace qrcode {

void TEncoder::GetNumDataBytesAndNumECBytesForBlockID(int NumTotalBytes, int NumDataBytes,
                                                      int NumRSBlocks, int BlockID,
                                                      TIntegerArray& NumDataBytesInBlock,
                                                      TIntegerArray& NumECBytesInBlock) {
  // Without blocks there is nothing to split (and nothing to divide by).
  if (BlockID >= NumRSBlocks || NumRSBlocks <= 0) {
    FEncoderError = true;
    return;
  }
  // The split follows from the totals alone. The blocks of ISO/IEC 18004 Table 9 differ by at most
  // one data codeword, the longer ones last, and all carry the same number of error-correction
  // codewords; so the leftover of the totals tells how many blocks are one codeword longer.
  const int NumRSBlocksInGroup2 = NumTotalBytes % NumRSBlocks;
  const int NumRSBlocksInGroup1 = NumRSBlocks - NumRSBlocksInGroup2;
  const int NumTotalBytesInGroup1 = NumTotalBytes / NumRSBlocks;
  const int NumTotalBytesInGroup2 = NumTotalBytesInGroup1 + 1;
  const int NumDataBytesInGroup1 = NumDataBytes / NumRSBlocks;
  const int NumDataBytesInGroup2 = NumDataBytesInGroup1 + 1;
  const int NumECBytesInGroup1 = NumTotalBytesInGroup1 - NumDataBytesInGroup1;
  const int NumECBytesInGroup2 = NumTotalBytesInGroup2 - NumDataBytesInGroup2;
  if (BlockID < NumRSBlocksInGroup1) {
    NumDataBytesInBlock[0] = NumDataBytesInGroup1;
    NumECBytesInBlock[0] = NumECBytesInGroup1;
  } else {
    NumDataBytesInBlock[0] = NumDataBytesInGroup2;
    NumECBytesInBlock[0] = NumECBytesInGroup2;
  }
}

TByteArray TEncoder::GenerateECBytes(const TByteArray& DataBytes, int NumECBytesInBlock) {
  NumECBytesInBlock = std::max(NumECBytesInBlock, 0);
  const int NumDataBytes = static_cast<int>(DataBytes.size());
  TIntegerArray ToEncode(NumDataBytes + NumECBytesInBlock, 0);
  std::copy(DataBytes.begin(), DataBytes.end(), ToEncode.begin());
  {
    // A fresh field and encoder for every block; the encoder goes first, then the field it uses.
    const std::unique_ptr<TGenericGF> Field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder Encoder(Field.get());
    Encoder.Encode(ToEncode, NumECBytesInBlock);
  }
  TByteArray ECBytes(NumECBytesInBlock);
  for (int I = 0; I < NumECBytesInBlock; ++I) {
    ECBytes[I] = static_cast<std::uint8_t>(ToEncode[NumDataBytes + I] & 0xFF);
  }
  return ECBytes;
}

void TEncoder::InterleaveWithECBytes(const TBitArray& Bits, int NumTotalBytes, int NumDataBytes,
                                     int NumRSBlocks, TBitArray& Result) {
  if (Bits.GetSizeInBytes() != NumDataBytes) {
    FEncoderError = true;
    return;
  }

  int DataBytesOffset = 0;
  int MaxNumDataBytes = 0;
  int MaxNumECBytes = 0;
  std::vector<TBlockPair> Blocks;
  Blocks.reserve(std::max(NumRSBlocks, 0));
  // Whole bytes that the bit store can be read for; a split that runs past the data is caught
  // below, and reading stops here so that it never runs past the store.
  const int NumReadableBytes = static_cast<int>(Bits.Words().size()) * 4;
  TIntegerArray NumDataBytesInBlock(1, 0);
  TIntegerArray NumECBytesInBlock(1, 0);
  for (int I = 0; I < NumRSBlocks; ++I) {
    GetNumDataBytesAndNumECBytesForBlockID(NumTotalBytes, NumDataBytes, NumRSBlocks, I,
                                           NumDataBytesInBlock, NumECBytesInBlock);
    const int Size = NumDataBytesInBlock[0];
    TByteArray DataBytes(Size);
    const int NumBytesToRead = std::clamp(NumReadableBytes - DataBytesOffset, 0, Size);
    Bits.ToBytes(8 * DataBytesOffset, DataBytes, 0, NumBytesToRead);
    TByteArray ECBytes = GenerateECBytes(DataBytes, NumECBytesInBlock[0]);
    MaxNumECBytes = std::max(MaxNumECBytes, static_cast<int>(ECBytes.size()));
    MaxNumDataBytes = std::max(MaxNumDataBytes, Size);
    Blocks.emplace_back(std::move(DataBytes), std::move(ECBytes));
    DataBytesOffset += Size;
  }
  if (DataBytesOffset != NumDataBytes) {
    FEncoderError = true;
    return;
  }

  // ISO/IEC 18004, 7.6: codeword I of every block in turn, first the data codewords (the shorter
  // blocks simply drop out of the last column), then the error-correction codewords.
  for (int I = 0; I < MaxNumDataBytes; ++I) {
    for (const TBlockPair& Block : Blocks) {
      const TByteArray& DataBytes = Block.GetDataBytes();
      if (I < static_cast<int>(DataBytes.size())) {
        Result.AppendBits(DataBytes[I], 8);
      }
    }
  }
  for (int I = 0; I < MaxNumECBytes; ++I) {
    for (const TBlockPair& Block : Blocks) {
      const TByteArray& ECBytes = Block.GetErrorCorrectionBytes();
      if (I < static_cast<int>(ECBytes.size())) {
        Result.AppendBits(ECBytes[I], 8);
      }
    }
  }
  if (Result.GetSizeInBytes() != NumTotalBytes) {
    FEncoderError = true;
  }
}

}  // namespace qrcode

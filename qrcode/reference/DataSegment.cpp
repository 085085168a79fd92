// SPDX-License-Identifier: MIT
// The bits of the one data segment: mode indicator, character count, data, and the terminator and
// pad codewords that fill the data capacity (ISO/IEC 18004, 7.4).

#include "qrcode/Content.h"
#include "qrcode/Segment.h"
#include "qrcode/reference/Encoder.h"

namespace qrcode {

void TEncoder::AppendModeInfo(TMode Mode, TBitArray& Bits) {
  Bits.AppendBits(GetModeBits(Mode), 4);
}

void TEncoder::AppendECIDesignator(int Designator, TBitArray& Bits) {
  // Designators 0..127 take one byte with its top bit clear; the longer forms are never needed.
  if (Designator < 0 || Designator > 127) {
    FEncoderError = true;
    return;
  }
  Bits.AppendBits(GetModeBits(TMode::qmECI), 4);
  Bits.AppendBits(Designator, 8);
}

void TEncoder::AppendLengthInfo(int NumLetters, int VersionNum, TMode Mode, TBitArray& Bits) {
  const auto Version = TVersion::GetVersionForNumber(VersionNum);
  if (Version == nullptr) {
    FEncoderError = true;
    return;
  }
  const int NumBits = GetModeCharacterCountBits(Mode, *Version);
  if (NumLetters < 0 || NumLetters > (1 << NumBits) - 1) {
    FEncoderError = true;
    return;
  }
  Bits.AppendBits(NumLetters, NumBits);
}

void TEncoder::AppendBytes(const std::u16string& Content, TMode Mode, TBitArray& Bits,
                           int EncodeOptions) {
  switch (Mode) {
    case TMode::qmNumeric:
      AppendNumericBytes(Content, Bits);
      break;
    case TMode::qmAlphanumeric:
      AppendAlphanumericBytes(Content, Bits);
      break;
    case TMode::qmByte:
      Append8BitBytes(Content, Bits, EncodeOptions);
      break;
    case TMode::qmKanji:
      AppendKanjiBytes(Content, Bits);
      break;
    default:
      FEncoderError = true;
      break;
  }
}

void TEncoder::AppendNumericBytes(const std::u16string& Content, TBitArray& Bits) {
  const std::size_t Length = Content.size();
  std::size_t I = 0;
  // Three digits in 10 bits, a last pair in 7, a last single digit in 4 (ISO/IEC 18004, 7.4.3).
  while (I < Length) {
    const int Num1 = Content[I] - u'0';
    if (I + 2 < Length) {
      const int Num2 = Content[I + 1] - u'0';
      const int Num3 = Content[I + 2] - u'0';
      Bits.AppendBits(Num1 * 100 + Num2 * 10 + Num3, 10);
      I += 3;
    } else if (I + 1 < Length) {
      const int Num2 = Content[I + 1] - u'0';
      Bits.AppendBits(Num1 * 10 + Num2, 7);
      I += 2;
    } else {
      Bits.AppendBits(Num1, 4);
      ++I;
    }
  }
}

void TEncoder::AppendAlphanumericBytes(const std::u16string& Content, TBitArray& Bits) {
  const std::size_t Length = Content.size();
  std::size_t I = 0;
  // Pairs in 11 bits as 45 * first + second, a last single character in 6 (ISO/IEC 18004, 7.4.4).
  while (I < Length) {
    const int Code1 = GetAlphanumericCode(Content[I]);
    if (Code1 == -1) {
      FEncoderError = true;
      return;
    }
    if (I + 1 < Length) {
      const int Code2 = GetAlphanumericCode(Content[I + 1]);
      if (Code2 == -1) {
        FEncoderError = true;
        return;
      }
      Bits.AppendBits(Code1 * 45 + Code2, 11);
      I += 2;
    } else {
      Bits.AppendBits(Code1, 6);
      ++I;
    }
  }
}

void TEncoder::Append8BitBytes(const std::u16string& Content, TBitArray& Bits, int EncodeOptions) {
  for (const std::uint8_t Byte : ByteFormOf(Content, EncodeOptions)) {
    Bits.AppendBits(Byte, 8);
  }
}

void TEncoder::AppendKanjiBytes(const std::u16string& /*Content*/, TBitArray& /*Bits*/) {}

void TEncoder::TerminateBits(int NumDataBytes, TBitArray& Bits) {
  const int Capacity = NumDataBytes * 8;
  if (Bits.GetSize() > Capacity) {
    FEncoderError = true;
    return;
  }
  // Up to four terminator bits, fewer when the capacity runs out first.
  for (int I = 0; I < 4 && Bits.GetSize() < Capacity; ++I) {
    Bits.AppendBit(false);
  }
  const int NumBitsInLastByte = Bits.GetSize() & 7;
  if (NumBitsInLastByte > 0) {
    Bits.AppendBits(0, 8 - NumBitsInLastByte);
  }
  // Pad codewords 11101100 and 00010001 in turn (ISO/IEC 18004, 7.4.10).
  const int NumPaddingBytes = NumDataBytes - Bits.GetSizeInBytes();
  for (int I = 0; I < NumPaddingBytes; ++I) {
    Bits.AppendBits((I & 1) == 0 ? 0xEC : 0x11, 8);
  }
  if (Bits.GetSize() != Capacity) {
    FEncoderError = true;
  }
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
// The encoding driver: from a text to the finished symbol, one stage after the other.

#include "qrcode/reference/Encoder.h"

#include "qrcode/reference/MatrixUtil.h"
#include "qrcode/reference/QRCode.h"

namespace qrcode {

void TEncoder::Encode(const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode) {
  Encode(Content, EncodeOptions, ECLevel, QRCode, false);
}

void TEncoder::Encode(const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode, bool Eci) {
  TBitArray DataBits;
  TBitArray HeaderBits;
  // Under Auto this settles the byte form too; the filter and the byte conversion see it.
  const TMode Mode = ChooseMode(Content, EncodeOptions);
  const std::u16string FilteredContent = FilterContent(Content, Mode, EncodeOptions);

  // Byte mode says nothing about the character set; an ECI header names UTF-8 for readers that
  // honour it. ISO-8859-1 is what readers assume anyway, so it never gets one. Behind the header
  // the byte-order mark is left out: the header already says UTF-8.
  const bool IsUtf8 =
      Mode == TMode::qmByte && (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM) ||
                                EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM));
  if (Eci && IsUtf8) {
    AppendECIDesignator(UTF8_ECI_DESIGNATOR, HeaderBits);
    EncodeOptions = static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM);
  }
  AppendBytes(FilteredContent, Mode, DataBits, EncodeOptions);
  AppendModeInfo(Mode, HeaderBits);

  // The count field's width depends on the version class, so the stream is sized twice: with
  // the width at version 1, then with the width at the version that this first estimate gives.
  const int HeaderAndDataSize = HeaderBits.GetSize() + DataBits.GetSize();
  const int ProvisionalBitsNeeded =
      GetModeCharacterCountBits(Mode, *TVersion::GetVersionForNumber(1)) + HeaderAndDataSize;
  const auto ProvisionalVersion = TVersion::ChooseVersion(ProvisionalBitsNeeded, ECLevel);
  if (ProvisionalVersion == nullptr) {
    FEncoderError = true;
    return;
  }
  const int BitsNeeded = GetModeCharacterCountBits(Mode, *ProvisionalVersion) + HeaderAndDataSize;
  const auto Version = TVersion::ChooseVersion(BitsNeeded, ECLevel);
  if (Version == nullptr) {
    FEncoderError = true;
    return;
  }

  // Header, count in the width of the final version, data, then terminator and padding.
  TBitArray HeaderAndDataBits;
  TBitArray FinalBits;
  HeaderAndDataBits.AppendBitArray(HeaderBits);
  const int NumLetters =
      Mode == TMode::qmByte ? DataBits.GetSizeInBytes() : static_cast<int>(FilteredContent.size());
  AppendLengthInfo(NumLetters, Version->VersionNumber, Mode, HeaderAndDataBits);
  HeaderAndDataBits.AppendBitArray(DataBits);

  const TECBlocks& ECBlocks = Version->GetECBlocksForLevel(ECLevel);
  const int NumDataBytes = Version->GetTotalCodewords() - ECBlocks.GetTotalECCodewords();
  TerminateBits(NumDataBytes, HeaderAndDataBits);
  InterleaveWithECBytes(HeaderAndDataBits, Version->GetTotalCodewords(), NumDataBytes,
                        ECBlocks.GetNumBlocks(), FinalBits);

  QRCode.SetECLevel(ECLevel);
  QRCode.SetMode(Mode);
  QRCode.SetVersion(Version->VersionNumber);

  // Every mask is tried in a scratch matrix; the final symbol is built afresh with the winner.
  const int Dimension = Version->GetDimensionForVersion();
  {
    TByteMatrix Scratch(Dimension, Dimension);
    QRCode.SetMaskPattern(ChooseMaskPattern(FinalBits, ECLevel, QRCode.Version(), Scratch));
  }
  auto Matrix = std::make_unique<TByteMatrix>(Dimension, Dimension);
  TMatrixUtil Builder;
  Builder.BuildMatrix(FinalBits, *QRCode.ECLevel(), QRCode.Version(), QRCode.MaskPattern(),
                      *Matrix);
  QRCode.SetMatrix(std::move(Matrix));
}

}  // namespace qrcode

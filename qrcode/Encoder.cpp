// The encoding driver: from a text to the finished symbol, stage by stage.

#include "qrcode/Encoder.h"

#include "qrcode/MatrixUtil.h"
#include "qrcode/QRCode.h"

namespace qrcode {

void TEncoder::Encode(const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode) {
  TBitArray DataBits;
  TBitArray HeaderBits;
  const TMode Mode = ChooseMode(Content, EncodeOptions);
  const std::u16string FilteredContent = FilterContent(Content, Mode, EncodeOptions);
  AppendBytes(FilteredContent, Mode, DataBits, EncodeOptions);
  AppendModeInfo(Mode, HeaderBits);

  // The count field's width depends on the version class, so the stream is sized twice: first
  // with the width at version 1, then with the width at the version that estimate gives.
  const auto Version1 = TVersion::GetVersionForNumber(1);
  const int ProvisionalBitsNeeded =
      GetModeCharacterCountBits(Mode, *Version1) + HeaderBits.GetSize() + DataBits.GetSize();
  const auto ProvisionalVersion = TVersion::ChooseVersion(ProvisionalBitsNeeded, ECLevel);
  if (ProvisionalVersion == nullptr) {
    FEncoderError = true;
    return;
  }
  const int BitsNeeded = GetModeCharacterCountBits(Mode, *ProvisionalVersion) +
                         HeaderBits.GetSize() + DataBits.GetSize();
  const auto Version = TVersion::ChooseVersion(BitsNeeded, ECLevel);
  if (Version == nullptr) {
    FEncoderError = true;
    return;
  }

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

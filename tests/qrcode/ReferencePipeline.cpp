/*
 * Encodes a text into Record in one straight pass. The text is filtered and turned into data bits
 * first, because the version depends on how many there are. The version then fixes the width of
 * the count field and the number of data codewords. Header, count and data are joined in that
 * order, terminated, and interleaved with error correction before the mask is chosen and the
 * matrix drawn. Record stays untouched when no version fits.
 */
#include "tests/qrcode/ReferencePipeline.h"

#include "qrcode/MatrixUtil.h"

namespace qrcode::test {

bool EncodeStepByStep(TEncoder& Encoder, const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& Record) {
  TBitArray DataBits;
  TBitArray HeaderBits;
  const TMode Mode = Encoder.ChooseMode(Content, EncodeOptions);
  const std::u16string FilteredContent = Encoder.FilterContent(Content, Mode, EncodeOptions);
  Encoder.AppendBytes(FilteredContent, Mode, DataBits, EncodeOptions);
  Encoder.AppendModeInfo(Mode, HeaderBits);

  // The count field widens with the version, yet the version depends on the total bits. Version
  // 1's width gives a first guess, and the guess's own width then settles the choice.
  const auto Version1 = TVersion::GetVersionForNumber(1);
  const int ProvisionalBitsNeeded =
      GetModeCharacterCountBits(Mode, *Version1) + HeaderBits.GetSize() + DataBits.GetSize();
  const auto ProvisionalVersion = TVersion::ChooseVersion(ProvisionalBitsNeeded, ECLevel);
  if (ProvisionalVersion == nullptr) {
    return false;
  }
  const int BitsNeeded = GetModeCharacterCountBits(Mode, *ProvisionalVersion) +
                         HeaderBits.GetSize() + DataBits.GetSize();
  const auto Version = TVersion::ChooseVersion(BitsNeeded, ECLevel);
  if (Version == nullptr) {
    return false;
  }

  TBitArray HeaderAndDataBits;
  TBitArray FinalBits;
  HeaderAndDataBits.AppendBitArray(HeaderBits);
  // Byte mode counts encoded bytes, not UTF-16 units: é in UTF-8 counts as 2.
  const int NumLetters =
      Mode == TMode::qmByte ? DataBits.GetSizeInBytes() : static_cast<int>(FilteredContent.size());
  Encoder.AppendLengthInfo(NumLetters, Version->VersionNumber, Mode, HeaderAndDataBits);
  HeaderAndDataBits.AppendBitArray(DataBits);

  const TECBlocks& ECBlocks = Version->GetECBlocksForLevel(ECLevel);
  const int NumDataBytes = Version->GetTotalCodewords() - ECBlocks.GetTotalECCodewords();
  Encoder.TerminateBits(NumDataBytes, HeaderAndDataBits);
  Encoder.InterleaveWithECBytes(HeaderAndDataBits, Version->GetTotalCodewords(), NumDataBytes,
                                ECBlocks.GetNumBlocks(), FinalBits);

  // These must be set before the mask and matrix steps, which read them back from Record.
  Record.SetECLevel(ECLevel);
  Record.SetMode(Mode);
  Record.SetVersion(Version->VersionNumber);

  const int Dimension = Version->GetDimensionForVersion();
  {
    // The mask choice gets its own matrix, so the final one starts fresh.
    TByteMatrix Scratch(Dimension, Dimension);
    Record.SetMaskPattern(Encoder.ChooseMaskPattern(FinalBits, ECLevel, Record.Version(), Scratch));
  }
  auto Matrix = std::make_unique<TByteMatrix>(Dimension, Dimension);
  TMatrixUtil Builder;
  Builder.BuildMatrix(FinalBits, *Record.ECLevel(), Record.Version(), Record.MaskPattern(),
                      *Matrix);
  Record.SetMatrix(std::move(Matrix));
  return true;
}

}  // namespace qrcode::test

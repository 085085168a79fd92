// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "qrcode/Mode.h"
#include "qrcode/Segment.h"
#include "qrcode/reference/BitArray.h"
#include "qrcode/reference/ByteMatrix.h"
#include "qrcode/reference/ModeInfo.h"
#include "qrcode/reference/Version.h"

namespace qrcode {

class TQRCode;

// One error-correction block: its data codewords and its error-correction codewords (highest
// degree remainder coefficient first).
class TBlockPair {
 public:
  TBlockPair(TByteArray BA1, TByteArray BA2)
      : FDataBytes(std::move(BA1)), FErrorCorrectionBytes(std::move(BA2)) {}
  const TByteArray& GetDataBytes() const { return FDataBytes; }
  const TByteArray& GetErrorCorrectionBytes() const { return FErrorCorrectionBytes; }

 private:
  TByteArray FDataBytes;
  TByteArray FErrorCorrectionBytes;
};

// ECI designator of UTF-8, the encoder's own (qrcode/Segment.h).
inline constexpr int UTF8_ECI_DESIGNATOR = ECI_UTF8;

// The reference model's encoder: carries out the steps of one encoding on bit arrays and byte
// matrices, one after the other, to the very modules that the product encoder (qrcode/Encode.h)
// makes in its packed form. Failures are recorded in EncoderError() and never raised; a fresh
// encoder serves each encoding.
//
// The stages are public so that each can be exercised on its own.
class TEncoder {
 public:
  TEncoder() = default;

  bool EncoderError() const { return FEncoderError; }

  // --- Content analysis (ContentAnalysis.cpp) ---

  // The value of a character in the alphanumeric set, -1 for any other code.
  static int GetAlphanumericCode(int Code);
  // The data mode for Content under EncodeOptions. Under qrAuto (0) the option is rewritten to
  // qrISO88591 (3) when every code unit is at most 255, else to qrUTF8BOM (5).
  TMode ChooseMode(const std::u16string& Content, int& EncodeOptions);
  // The code units of Content that Mode and EncodeOptions can carry, in order.
  std::u16string FilterContent(const std::u16string& Content, TMode Mode, int EncodeOptions);

  // --- The data segment (DataSegment.cpp) ---

  void AppendModeInfo(TMode Mode, TBitArray& Bits);
  // An ECI header: the ECI mode indicator, then Designator (0..127) in its one-byte form
  // 0bbbbbbb (ISO/IEC 18004 7.4.2.1). Any other designator is an error and appends nothing.
  void AppendECIDesignator(int Designator, TBitArray& Bits);
  // The character count in the width of Mode at VersionNum; an error when it does not fit.
  void AppendLengthInfo(int NumLetters, int VersionNum, TMode Mode, TBitArray& Bits);
  void AppendBytes(const std::u16string& Content, TMode Mode, TBitArray& Bits, int EncodeOptions);
  void AppendNumericBytes(const std::u16string& Content, TBitArray& Bits);
  void AppendAlphanumericBytes(const std::u16string& Content, TBitArray& Bits);
  // Byte mode in the byte form of EncodeOptions: 3 ISO-8859-1, 4 UTF-8, 5 EF BB BF then UTF-8.
  // Options 4 and 5 are the UTF-8 forms, the ones that an ECI designator may announce.
  void Append8BitBytes(const std::u16string& Content, TBitArray& Bits, int EncodeOptions);
  // Kanji mode is never chosen; it has no character conversion and appends nothing.
  void AppendKanjiBytes(const std::u16string& Content, TBitArray& Bits);
  // Terminator, zero fill and pad codewords up to exactly NumDataBytes bytes.
  void TerminateBits(int NumDataBytes, TBitArray& Bits);

  // --- Block split and interleaving (Interleave.cpp) ---

  // Data and error-correction codewords of block BlockID, written into element 0 of the two
  // one-element arrays.
  void GetNumDataBytesAndNumECBytesForBlockID(int NumTotalBytes, int NumDataBytes, int NumRSBlocks,
                                              int BlockID, TIntegerArray& NumDataBytesInBlock,
                                              TIntegerArray& NumECBytesInBlock);
  TByteArray GenerateECBytes(const TByteArray& DataBytes, int NumECBytesInBlock);
  // Appends to Result the data codewords of all blocks column by column, then their
  // error-correction codewords the same way.
  void InterleaveWithECBytes(const TBitArray& Bits, int NumTotalBytes, int NumDataBytes,
                             int NumRSBlocks, TBitArray& Result);

  // --- Mask penalty and mask choice (MaskChoice.cpp) ---

  // Builds the symbol with each of the eight masks in Matrix and returns the one with the lowest
  // penalty, the lowest number winning ties. Matrix is left holding the mask-7 trial.
  int ChooseMaskPattern(const TBitArray& Bits, const TErrorCorrectionLevel& ECLevel, int Version,
                        TByteMatrix& Matrix);
  static int CalculateMaskPenalty(const TByteMatrix& Matrix);
  static int ApplyMaskPenaltyRule1(const TByteMatrix& Matrix);
  static int ApplyMaskPenaltyRule1Internal(const TByteMatrix& Matrix, bool IsHorizontal);
  static int ApplyMaskPenaltyRule2(const TByteMatrix& Matrix);
  static int ApplyMaskPenaltyRule3(const TByteMatrix& Matrix);
  static int ApplyMaskPenaltyRule4(const TByteMatrix& Matrix);

  // --- The driver (Encoder.cpp) ---

  // Encodes Content under EncodeOptions (an ordinal of TQRCodeEncoding) at ECLevel into QRCode.
  // Success shows as a matrix in QRCode; a text that no version holds leaves it without one and
  // sets EncoderError(). QRCode must be a fresh record.
  void Encode(const std::u16string& Content, int EncodeOptions,
              const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode);
  // The same; when Eci is set and the data ends up in byte mode in a UTF-8 form (options 4 and
  // 5, or Auto when it picks UTF-8), an ECI header with UTF8_ECI_DESIGNATOR goes in front of the
  // segment and its 12 bits count in the version choice, and the bytes go without the
  // byte-order mark. Other data never gets one.
  void Encode(const std::u16string& Content, int EncodeOptions,
              const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode, bool Eci);

 private:
  bool FEncoderError = false;
};

}  // namespace qrcode

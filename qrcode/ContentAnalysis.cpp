// Choosing the data mode for a text and keeping only what that mode can carry.

#include "qrcode/Encoder.h"

#include <algorithm>
#include <iterator>

namespace qrcode {

namespace {

constexpr bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}

}  // namespace

int TEncoder::GetAlphanumericCode(int Code) {
  if (Code >= 0 && Code < static_cast<int>(ALPHANUMERIC_TABLE.size())) {
    return ALPHANUMERIC_TABLE[Code];
  }
  return -1;
}

TMode TEncoder::ChooseMode(const std::u16string& Content, int& EncodeOptions) {
  switch (EncodeOptions) {
    case 0:
      break;
    case 1:
      return TMode::qmNumeric;
    case 2:
      return TMode::qmAlphanumeric;
    default:
      return TMode::qmByte;
  }
  // Each test fails on the empty text, which therefore ends in byte mode.
  const bool AllNumeric = !Content.empty() && std::all_of(Content.begin(), Content.end(), IsDigit);
  if (AllNumeric) {
    return TMode::qmNumeric;
  }
  const bool AllAlphanumeric =
      !Content.empty() && std::all_of(Content.begin(), Content.end(),
                                      [](char16_t C) { return GetAlphanumericCode(C) >= 0; });
  if (AllAlphanumeric) {
    return TMode::qmAlphanumeric;
  }
  const bool AllLatin1 = !Content.empty() && std::all_of(Content.begin(), Content.end(),
                                                         [](char16_t C) { return C <= 255; });
  // Text beyond ISO-8859-1 goes out as UTF-8 behind a byte-order mark, which helps common
  // readers recognise it: byte mode itself says nothing about the character set.
  EncodeOptions = AllLatin1 ? static_cast<int>(TQRCodeEncoding::qrISO88591)
                            : static_cast<int>(TQRCodeEncoding::qrUTF8BOM);
  return TMode::qmByte;
}

std::u16string TEncoder::FilterContent(const std::u16string& Content, TMode Mode,
                                       int EncodeOptions) {
  std::u16string Result;
  switch (Mode) {
    case TMode::qmNumeric:
      std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result), IsDigit);
      break;
    case TMode::qmAlphanumeric:
      std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result),
                   [](char16_t C) { return GetAlphanumericCode(C) >= 0; });
      break;
    case TMode::qmByte:
      if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)) {
        std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result),
                     [](char16_t C) { return C <= 255; });
      } else if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM) ||
                 EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM)) {
        Result = Content;
      }
      break;
    default:
      break;
  }
  return Result;
}

}  // namespace qrcode

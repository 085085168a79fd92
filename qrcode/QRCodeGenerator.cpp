#include "qrcode/QRCodeGenerator.h"

#include "qrcode/Encoder.h"
#include "qrcode/QRCode.h"

namespace qrcode {

T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions) {
  const TErrorCorrectionLevel Level(1);  // level L
  TEncoder Encoder;
  TQRCode Record;
  Encoder.Encode(Input, EncodeOptions, Level, Record);
  T2DBooleanArray Result;
  const TByteMatrix* Matrix = Record.Matrix();
  if (Matrix == nullptr) {
    return Result;
  }
  const int N = Matrix->Width();
  const T2DByteArray& Rows = Matrix->GetArray();
  Result.assign(N, std::vector<bool>(N, false));
  for (int R = 0; R < N; ++R) {
    const auto& Row = Rows[R];
    for (int C = 0; C < N; ++C) {
      Result[C][R] = Row[C] == 1;
    }
  }
  return Result;
}

void TQRCodeGenerator::SetData(const std::u16string& NewData) {
  if (NewData != FData) {
    FData = NewData;
    FSymbolStale = true;
    FSizeStale = true;
  }
}

void TQRCodeGenerator::SetEncoding(TQRCodeEncoding NewEncoding) {
  if (NewEncoding != FEncoding) {
    FEncoding = NewEncoding;
    FSymbolStale = true;
    FSizeStale = true;
  }
}

void TQRCodeGenerator::SetQuietZone(int NewQuietZone) {
  if (NewQuietZone != FQuietZone && NewQuietZone >= 0 && NewQuietZone <= 100) {
    FQuietZone = NewQuietZone;
    FSizeStale = true;
  }
}

void TQRCodeGenerator::Update() const {
  if (!FSizeStale) {
    return;
  }
  // A quiet-zone change on an object that has never encoded still encodes the current text, as
  // any effective change does; after that a new width only resizes.
  if (FSymbolStale || !FEncoded) {
    FElements = GenerateQRCode(FData, static_cast<int>(FEncoding));
    FSymbolStale = false;
    FEncoded = true;
  }
  FRows = static_cast<int>(FElements.size()) + 2 * FQuietZone;
  FColumns = FRows;
  FSizeStale = false;
}

int TQRCodeGenerator::Rows() const {
  Update();
  return FRows;
}

int TQRCodeGenerator::Columns() const {
  Update();
  return FColumns;
}

bool TQRCodeGenerator::IsBlack(int Row, int Column) const {
  Update();
  // Work in 64 bits so that no pair of ints can overflow on the way to the bound test.
  const long long Q = FQuietZone;
  const long long R = static_cast<long long>(Row) - Q;
  const long long C = static_cast<long long>(Column) - Q;
  const long long N = static_cast<long long>(FElements.size());
  if (R < 0 || C < 0 || R >= N || C >= N) {
    return false;
  }
  return FElements[C][R];
}

}  // namespace qrcode

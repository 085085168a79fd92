// The encoding driver: from a text to the finished symbol.

#include "qrcode/Encoder.h"

#include "qrcode/Encode.h"
#include "qrcode/QRCode.h"

namespace qrcode {

void TEncoder::Encode(const std::u16string& Content, int EncodeOptions,
                      const TErrorCorrectionLevel& ECLevel, TQRCode& QRCode) {
  // The hot path runs the stages declared above on packed data; it gives the very symbol that
  // running them one by one gives (the tests hold the two side by side).
  TEncodedSymbol Symbol;
  if (!EncodeSymbol(Content, EncodeOptions, ECLevel.Ordinal(), false, Symbol)) {
    // No version holds the text: the record keeps no matrix.
    FEncoderError = true;
    return;
  }
  QRCode.SetECLevel(ECLevel);
  QRCode.SetMode(Symbol.FSegment.FMode);
  QRCode.SetVersion(Symbol.FSegment.FVersion);
  QRCode.SetMaskPattern(Symbol.FMaskPattern);

  const TPackedSymbol& Modules = Symbol.FModules;
  const int N = Modules.FSide;
  auto Matrix = std::make_unique<TByteMatrix>(N, N);
  T2DByteArray& Rows = Matrix->GetArray();
  for (int Y = 0; Y < N; ++Y) {
    std::uint8_t* Row = Rows[Y].data();
    for (int X = 0; X < N; ++X) {
      Row[X] = static_cast<std::uint8_t>((Modules.RowWord(Y, X >> 6) >> (X & 63)) & 1u);
    }
  }
  QRCode.SetMatrix(std::move(Matrix));
}

}  // namespace qrcode

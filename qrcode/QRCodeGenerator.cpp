#include "qrcode/QRCodeGenerator.h"

#include <bit>

#include "qrcode/FastEncoder.h"

namespace qrcode {

T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions) {
  // Level L. The symbol is the one TEncoder::Encode would put in a TQRCode record; taking it in
  // packed form skips the byte matrix, and each column of the grid is one packed column.
  constexpr int LevelBits = 1;
  T2DBooleanArray Result;
  fast::EncodedSymbol Symbol;
  if (!fast::EncodeSymbol(Input, EncodeOptions, LevelBits, Symbol)) {
    return Result;
  }
  const fast::PackedSymbol& Modules = Symbol.Modules;
  const int N = Modules.Side;
  Result.resize(N);
  for (int C = 0; C < N; ++C) {
    std::vector<bool>& Column = Result[C];
    Column.resize(N);
#if defined(__GLIBCXX__)
    // libstdc++ stores a vector<bool> in unsigned longs, bit i of the vector at bit i % 64 of
    // word i / 64: the layout of a packed column, so whole words are copied.
    if constexpr (sizeof(unsigned long) == sizeof(std::uint64_t)) {
      for (int W = 0; W < Modules.Words; ++W) {
        Column.begin()._M_p[W] = Modules.ColumnWord(C, W);
      }
      continue;
    }
#endif
    for (int W = 0; W < Modules.Words; ++W) {
      for (std::uint64_t Bits = Modules.ColumnWord(C, W); Bits != 0; Bits &= Bits - 1) {
        Column[64 * W + std::countr_zero(Bits)] = true;
      }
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

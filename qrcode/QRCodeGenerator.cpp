// SPDX-License-Identifier: MIT
#include "qrcode/QRCodeGenerator.h"

#include <bit>
#include <iterator>

#include "qrcode/Driver.h"
#include "qrcode/QuietZone.h"

namespace qrcode {

namespace {

// The grid of a packed symbol, column by column.
T2DBooleanArray GridOf(const TPackedSymbol& Modules) {
  const int N = Modules.FSide;
  // The columns are made before the array that holds them: allocating a block that size first
  // makes the allocator tidy up the small blocks freed since, the very ones the columns reuse.
  thread_local std::vector<std::vector<bool>> Columns;
  if (static_cast<int>(Columns.size()) < N) {
    Columns.resize(N);
  }
  for (int C = 0; C < N; ++C) {
    std::vector<bool>& Column = Columns[C] = std::vector<bool>(static_cast<std::size_t>(N));
    const auto Top = Column.begin();
    for (int W = 0; W < Modules.FWords; ++W) {
      for (std::uint64_t Bits = Modules.ColumnWord(C, W); Bits != 0; Bits &= Bits - 1) {
        Top[64 * W + std::countr_zero(Bits)] = true;
      }
    }
  }
  return T2DBooleanArray(std::make_move_iterator(Columns.begin()),
                         std::make_move_iterator(Columns.begin() + N));
}

// The window's settings as those of Encode: a QR code at Level, one segment.
TEncodeSettings WindowSettings(int Level, bool Eci) {
  TEncodeSettings S;
  S.Level = Level;
  S.Eci = Eci;
  return S;
}

}  // namespace

T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions) {
  return GenerateQRCode(Input, EncodeOptions, LEVEL_L, false);
}

T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions, int Level) {
  return GenerateQRCode(Input, EncodeOptions, Level, false);
}

T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions, int Level,
                               bool Eci) {
  if (Level < LEVEL_L || Level > LEVEL_H) {
    return {};
  }
  thread_local TEncodeResult Symbol;
  RunEncoder(Input, WindowSettings(Level, Eci), WindowOption(EncodeOptions), Symbol);
  if (!Symbol.Ok()) {
    return {};
  }
  return GridOf(LastSymbol());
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

void TQRCodeGenerator::SetLevel(int NewLevel) {
  if (NewLevel != FLevel && NewLevel >= LEVEL_L && NewLevel <= LEVEL_H) {
    FLevel = NewLevel;
    FSymbolStale = true;
    FSizeStale = true;
  }
}

void TQRCodeGenerator::SetEci(bool NewEci) {
  if (NewEci != FEci) {
    FEci = NewEci;
    FSymbolStale = true;
    FSizeStale = true;
  }
}

const TDescription& TQRCodeGenerator::Description() const {
  Update();
  return FDescription;
}

void TQRCodeGenerator::Regenerate() const {
  // A quiet-zone change on an object that has never encoded still encodes the current text, as
  // any effective change does; after that a new width only moves the symbol.
  if (FSymbolStale || !FEncoded) {
    thread_local TEncodeResult Symbol;
    RunEncoder(FData, WindowSettings(FLevel, FEci), WindowOption(static_cast<int>(FEncoding)),
               Symbol);
    FDescription = DescribeResult(Symbol, FLevel);
    FSide = Symbol.Ok() ? Symbol.Width : 0;
    FSymbolRowBits.assign(Symbol.Modules.begin(), Symbol.Modules.end());
    FSymbolStale = false;
    FEncoded = true;
  }
  const int N = FSide;
  FRows = N + 2 * FQuietZone;
  FColumns = FRows;
  FRowWords = RowWordsOf(FColumns);
  FrameWithQuietZone(FSymbolRowBits.data(), N, N, RowWordsOf(N), FQuietZone, FRowBits);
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

}  // namespace qrcode

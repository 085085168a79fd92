// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Describe.h"
#include "qrcode/Export.h"
#include "qrcode/Mode.h"

namespace qrcode {

// A grid of modules, true for dark, indexed [column][row].
using T2DBooleanArray = std::vector<std::vector<bool>>;

// The symbol of Input under EncodeOptions (an ordinal of TQRCodeEncoding) at level L: n columns
// of n rows, n = 17 + 4 * version, or an empty grid when no version holds the text.
QRCODE_API T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions);

// The same at Level (LEVEL_L..LEVEL_H, Describe.h); an empty grid for any other level.
QRCODE_API T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions,
                                          int Level);

// The same, and when Eci is set, UTF-8 byte data (options 4 and 5, or Auto when it picks UTF-8)
// gets the ECI designator 26 in front of its segment, without the byte-order mark (the designator
// already says UTF-8); its 12 bits count in the version choice. ISO-8859-1, numeric and
// alphanumeric data never get one.
QRCODE_API T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions, int Level,
                                          bool Eci);

// Keeps a text, an encoding option and a quiet-zone width, and answers for any position of the
// symbol with its quiet zone whether it is dark.
//
// The grid always matches the current settings. It is made when first read after a change, and a
// change of the quiet zone alone reuses the symbol already made; the results are those of
// encoding afresh at every effective change.
class QRCODE_API TQRCodeGenerator {
 public:
  static constexpr int QUIET_ZONE_SIZE = 4;

  TQRCodeGenerator() = default;

  const std::u16string& Data() const { return FData; }
  void SetData(const std::u16string& NewData);
  TQRCodeEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TQRCodeEncoding NewEncoding);
  int QuietZone() const { return FQuietZone; }
  // Widths outside 0..100 are ignored.
  void SetQuietZone(int NewQuietZone);
  // Error-correction level, LEVEL_L (the default) to LEVEL_H; other values are ignored.
  int Level() const { return FLevel; }
  void SetLevel(int NewLevel);
  // ECI designator in front of UTF-8 byte data (see GenerateQRCode); off by default.
  bool Eci() const { return FEci; }
  void SetEci(bool NewEci);
  // The figures of the current symbol (Describe.h), from the same encoding as the grid; Mode is
  // qmTerminator while nothing has been generated (Rows() == 0).
  const TDescription& Description() const;

  // Side of the symbol plus twice the quiet zone; 0 before any effective change.
  int Rows() const;
  int Columns() const;
  // Whether the module at Row, Column (quiet zone included) is dark. Any pair of ints is
  // accepted; positions outside the symbol are light.
  bool IsBlack(int Row, int Column) const {
    Update();
    // As unsigned, a negative index is out of range too.
    if (static_cast<unsigned>(Row) >= static_cast<unsigned>(FRows) ||
        static_cast<unsigned>(Column) >= static_cast<unsigned>(FColumns)) {
      return false;
    }
    return (FRowBits[static_cast<std::size_t>(Row) * FRowWords + (Column >> 6)] >> (Column & 63)) &
           1u;
  }
  // Row Row (0 .. Rows() - 1) of the symbol with its quiet zone, packed for readers that take a
  // row at a time: RowWords() words, module Column at bit Column % 64 of word Column / 64 (true
  // for dark, as IsBlack), bits past the last column 0. nullptr for any other row.
  const std::uint64_t* RowBits(int Row) const {
    Update();
    if (static_cast<unsigned>(Row) >= static_cast<unsigned>(FRows)) {
      return nullptr;
    }
    return &FRowBits[static_cast<std::size_t>(Row) * FRowWords];
  }
  int RowWords() const {
    Update();
    return FRowWords;
  }

 private:
  // Brings the rows, FRows and FColumns up to date with the settings.
  void Update() const {
    if (FSizeStale) {
      Regenerate();
    }
  }
  void Regenerate() const;

  std::u16string FData;
  mutable int FRows = 0;
  mutable int FColumns = 0;
  TQRCodeEncoding FEncoding = TQRCodeEncoding::qrAuto;
  int FQuietZone = QUIET_ZONE_SIZE;
  int FLevel = LEVEL_L;
  bool FEci = false;
  mutable TDescription FDescription;
  // Side of the last symbol, 0 when the text did not fit.
  mutable int FSide = 0;
  // The rows of the last generation without quiet zone, packed as RowBits (for reuse when only
  // the quiet zone changes), and with it.
  mutable std::vector<std::uint64_t> FSymbolRowBits;
  mutable std::vector<std::uint64_t> FRowBits;
  mutable int FRowWords = 0;

  // The symbol needs encoding again (the text, option, level or ECI setting changed).
  mutable bool FSymbolStale = false;
  // FRows and FColumns need recomputing (any effective change).
  mutable bool FSizeStale = false;
  // FSymbolRowBits and FDescription hold an encoding of some text.
  mutable bool FEncoded = false;
};

}  // namespace qrcode

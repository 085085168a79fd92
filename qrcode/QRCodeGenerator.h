#pragma once

#include <string>
#include <vector>

#include "qrcode/Mode.h"

namespace qrcode {

// A grid of modules, true for dark, indexed [column][row].
using T2DBooleanArray = std::vector<std::vector<bool>>;

// The symbol of Input under EncodeOptions (an ordinal of TQRCodeEncoding) at level L: n columns
// of n rows, n = 17 + 4 * version, or an empty grid when no version holds the text.
T2DBooleanArray GenerateQRCode(const std::u16string& Input, int EncodeOptions);

// Keeps a text, an encoding option and a quiet-zone width, and answers for any position of the
// symbol with its quiet zone whether it is dark.
//
// The grid always matches the current settings. It is made when first read after a change, and a
// change of the quiet zone alone reuses the symbol already made; the results are those of
// encoding afresh at every effective change.
class TQRCodeGenerator {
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

  // Side of the symbol plus twice the quiet zone; 0 before any effective change.
  int Rows() const;
  int Columns() const;
  // Whether the module at Row, Column (quiet zone included) is dark. Any pair of ints is
  // accepted; positions outside the symbol are light.
  bool IsBlack(int Row, int Column) const;

 private:
  // Brings FElements, FRows and FColumns up to date with the settings.
  void Update() const;

  std::u16string FData;
  mutable int FRows = 0;
  mutable int FColumns = 0;
  TQRCodeEncoding FEncoding = TQRCodeEncoding::qrAuto;
  int FQuietZone = QUIET_ZONE_SIZE;
  mutable T2DBooleanArray FElements;

  // FElements needs encoding again (the text or the option changed).
  mutable bool FSymbolStale = false;
  // FRows and FColumns need recomputing (any effective change).
  mutable bool FSizeStale = false;
  // FElements holds an encoding of some text.
  mutable bool FEncoded = false;
};

}  // namespace qrcode

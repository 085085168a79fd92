// SPDX-License-Identifier: MIT
#include "app/Preview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "app/platform/Controls.h"
#include "app/platform/Graphics.h"
#include "app/platform/SysUtils.h"
#include "qrcode/QRCodeGenerator.h"

namespace tavolux {

namespace {

// The quiet zone when its edit does not hold a number, and the widest one taken.
constexpr int DEFAULT_QUIET_ZONE = 4;
constexpr int MOST_QUIET_ZONE = 100;

}  // namespace

int TruncProduct(int Factor, double Scale) {
  // Product holds the rounded product and Error the exact remainder: Factor * Scale is exactly
  // Product + Error. Rounding can only cross an integer by landing on it.
  const double Product = Factor * Scale;
  const double Error = std::fma(static_cast<double>(Factor), Scale, -Product);
  double Result = std::trunc(Product);
  if (Result == Product) {
    if (Product > 0 && Error < 0) {
      Result -= 1;
    } else if (Product < 0 && Error > 0) {
      Result += 1;
    }
  }
  return static_cast<int>(Result);
}

void DrawPreview(platform::TCanvas& Canvas, int Width, int Height,
                 const platform::TBitmap& Bitmap) {
  Canvas.Brush().SetColor(platform::clWhite);
  Canvas.FillRect(platform::Rect(0, 0, Width, Height));
  if (Bitmap.Width() < 1) {
    return;
  }
  if (Bitmap.Height() < 1) {
    return;
  }
  double Scale;
  if (Width < Height) {
    Scale = static_cast<double>(Width) / Bitmap.Width();
  } else {
    Scale = static_cast<double>(Height) / Bitmap.Height();
  }
  Canvas.StretchDraw(platform::Rect(0, 0, TruncProduct(Bitmap.Width(), Scale),
                                    TruncProduct(Bitmap.Height(), Scale)),
                     Bitmap);
}

QString TForm1::QuietZoneFault() const {
  const QString Typed = edtQuietZone->text();
  if (Typed.isEmpty()) {
    return {};
  }
  // Two different defaults tell a number from a text that is none.
  const int Value = platform::StrToIntDef(Typed, -1);
  if (Value == -1 && platform::StrToIntDef(Typed, 0) == 0) {
    return tr("Quiet zone “%1” is not used: it is not a number. The code has %2.")
        .arg(Typed)
        .arg(DEFAULT_QUIET_ZONE);
  }
  if (Value < 0 || Value > MOST_QUIET_ZONE) {
    return tr("Quiet zone %1 is not used: it is outside 0 to %2. The code has %3.")
        .arg(Value)
        .arg(MOST_QUIET_ZONE)
        .arg(DEFAULT_QUIET_ZONE);
  }
  return {};
}

void TForm1::Update() {
  // A fresh generator encodes lazily, once, when the size is first read after the three settings.
  // It is kept until the next update: the readout, the clipboard and the exports read the same
  // encoding as the bitmap.
  FQRCode = std::make_unique<qrcode::TQRCodeGenerator>();
  qrcode::TQRCodeGenerator& QRCode = *FQRCode;
  QRCode.SetData(edtText->text().toStdU16String());
  // The list is pick-only and its items stand in the order of TQRCodeEncoding.
  QRCode.SetEncoding(static_cast<qrcode::TQRCodeEncoding>(cmbEncoding->currentIndex()));
  QRCode.SetQuietZone(platform::StrToIntDef(edtQuietZone->text(), DEFAULT_QUIET_ZONE));
  QRCode.SetLevel(FLevel);
  // A payload as its dialog made it, or UTF-8 as read from a code, beyond ASCII, goes behind the
  // ECI designator (FComposed).
  QRCode.SetEci(!FComposed.isEmpty() &&
                cmbEncoding->currentIndex() ==
                    static_cast<int>(qrcode::TQRCodeEncoding::qrUTF8NoBOM) &&
                edtText->text() == FComposed);

  const int Rows = QRCode.Rows();
  const int Columns = QRCode.Columns();
  QRCodeBitmap->SetSize(Columns, Rows);
  // Pixel (x = Column, y = Row) is black exactly when IsBlack(Row, Column), so the symbol stands
  // upright. The rows come packed, eight modules to a byte, and each byte becomes eight pixels
  // from a table instead of one call per pixel.
  static const auto Pixels = [] {
    const QRgb Black = platform::ToRgb32(platform::clBlack);
    const QRgb White = platform::ToRgb32(platform::clWhite);
    std::array<std::array<QRgb, 8>, 256> Table{};
    for (int Byte = 0; Byte < 256; ++Byte) {
      for (int Bit = 0; Bit < 8; ++Bit) {
        Table[Byte][Bit] = ((Byte >> Bit) & 1) ? Black : White;
      }
    }
    return Table;
  }();
  for (int Row = 0; Row < Rows; ++Row) {
    const std::uint64_t* Bits = QRCode.RowBits(Row);
    QRgb* Line = QRCodeBitmap->ScanLine(Row);
    for (int Column = 0; Column < Columns; Column += 8) {
      const auto Byte = static_cast<std::uint8_t>(Bits[Column >> 6] >> (Column & 63));
      const int Count = std::min(8, Columns - Column);
      std::copy_n(Pixels[Byte].begin(), Count, Line + Column);
    }
  }
  // A payload of a known kind, typed, pasted, read or made in a dialog, is named in the readout
  // and can be edited in its dialog.
  if (auto Parsed = payload::ParseAny(edtText->text().toStdString()); Parsed.Ok()) {
    FPayload = std::move(Parsed).Value();
    actEditPayload->setText(tr("&Edit %1…").arg(KindCaption(payload::KindOf(*FPayload))));
    actEditPayload->setEnabled(true);
  } else {
    FPayload.reset();
    actEditPayload->setText(tr("&Edit…"));
    actEditPayload->setEnabled(false);
  }
  // The sign beside the quiet-zone field, while its width is not the one used.
  const QString Fault = QuietZoneFault();
  lblQuietZoneNote->setVisible(!Fault.isEmpty());
  lblQuietZoneNote->setToolTip(Fault);
  lblQuietZoneNote->setAccessibleName(Fault);
  edtQuietZone->setAccessibleDescription(
      Fault.isEmpty() ? tr("Width of the light margin around the code, in modules (0 to 100)")
                      : Fault);
  // A change ends the word about the last save.
  FNotice.clear();
  tmrNotice->stop();
  ShowReadout();
  PaintBox1->Repaint();
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
  DrawPreview(PaintBox1->Canvas(), PaintBox1->width(), PaintBox1->height(), *QRCodeBitmap);
}

}  // namespace tavolux

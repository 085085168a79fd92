// SPDX-License-Identifier: MIT
#pragma once

// The tool's one window: the text, the encoding option and the quiet zone on the left with the
// save button, the maker's logo and three link buttons; the live preview of the symbol on the
// right.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

namespace qrcode {
class TQRCodeGenerator;
}  // namespace qrcode

namespace tavolux::render {
struct TModuleRows;
}  // namespace tavolux::render

class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;

namespace tavolux {

namespace platform {
class TBitmap;
class TFlatButton;
class TNoteLabel;
class TPaintBox;
class TPanel;
class TPictureBox;
}  // namespace platform

// The folder that holds the executable, without a trailing separator; pictures are saved there.
// Empty until the window is first shown.
extern QString RaizExe;

// The folder part of ExeName: characters are removed from the end up to and including the last
// Separator ("/usr/bin/tavolux" gives "/usr/bin", "C:\app.exe" gives "C:", "/tavolux" gives "").
// At least one character is removed; a name without Separator gives "".
QString DeriveRaizExe(const QString& ExeName, QChar Separator);

// What the three link buttons open: the maker's home page and a page of the site, both without a
// scheme, and a chat with the maker on the messaging service.
QString HomePageTarget();
QString RestaurantPageTarget();
QString ChatTarget();

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  // Builds the window with its controls at the design size (client area 942 x 639), then runs
  // FormCreate. The window is not shown.
  TForm1();
  // Runs FormDestroy.
  ~TForm1() override;

  // The controls, parent before children. The window owns them.
  platform::TPanel* Panel2 = nullptr;  // left column
  platform::TPanel* Panel3 = nullptr;  // right column
  QLabel* Label4 = nullptr;
  platform::TPaintBox* PaintBox1 = nullptr;  // the preview
  platform::TPanel* Panel1 = nullptr;        // inputs and the save button
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* edtText = nullptr;
  QComboBox* cmbEncoding = nullptr;
  QLineEdit* edtQuietZone = nullptr;
  platform::TPanel* Panel4 = nullptr;  // logo and links
  QLabel* Label5 = nullptr;
  platform::TFlatButton* Buttonimprimirpdf = nullptr;
  platform::TFlatButton* Buttonabrirpdf = nullptr;
  platform::TFlatButton* Buttonpdfhistoricos = nullptr;
  platform::TPictureBox* cxImage1 = nullptr;
  platform::TFlatButton* Button1 = nullptr;  // saves the symbol as a JPEG file
  // In the free band of Panel1 between the quiet zone and Button1: what the preview shows (the
  // version, size, mode and capacity used), the characters the option left out, or why there is
  // no symbol.
  platform::TNoteLabel* lblReadout = nullptr;
  // The preview's context menu and its commands.
  QMenu* PopupMenu1 = nullptr;
  QAction* actCopyImage = nullptr;
  QAction* actSaveAsPng = nullptr;
  QAction* actSaveAsSvg = nullptr;
  QAction* actSaveAsPdf = nullptr;

  // Event handlers.
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormDestroy(QObject* Sender);
  void edtTextChange(QObject* Sender);
  void cmbEncodingChange(QObject* Sender);
  void edtQuietZoneChange(QObject* Sender);
  void PaintBox1Paint(QObject* Sender);
  void Button1Click(QObject* Sender);
  void ButtonpdfhistoricosClick(QObject* Sender);
  void ButtonabrirpdfClick(QObject* Sender);
  void ButtonimprimirpdfClick(QObject* Sender);
  // Puts the symbol on the clipboard: PNG (whole pixels per module, quiet zone included) and SVG.
  void actCopyImageExecute(QObject* Sender);
  // Ask for a file, starting in JpegFolder, and write the symbol there in the format.
  void actSaveAsPngExecute(QObject* Sender);
  void actSaveAsSvgExecute(QObject* Sender);
  void actSaveAsPdfExecute(QObject* Sender);

  // Encodes the inputs afresh, paints the module bitmap and repaints the preview at once.
  void Update();

  // The module bitmap, one pixel per module, quiet zone included; 0 x 0 without a symbol.
  const platform::TBitmap& ModuleBitmap() const { return *QRCodeBitmap; }

  // The front object of the last Update: the symbol that the preview shows, and its figures.
  const qrcode::TQRCodeGenerator& QRCode() const { return *FQRCode; }

  // Why there is no symbol to save, copy or export ("Nothing to encode...", "Too long by..."), or
  // empty when there is one.
  QString NoSymbolReason() const;

  // The folder the save button writes into: RaizExe when the user may write there (the program
  // kept in a folder of its own), else the "Tavolux" folder in the user's pictures, which the save
  // makes when missing (the program installed where only the administrator writes).
  QString JpegFolder() const;

 protected:
  void showEvent(QShowEvent* Event) override;
  // Esc in one of the inputs closes the window.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();

  // Refuses a blank symbol, asks for a file (Caption, Filter; Suffix without the dot) starting in
  // JpegFolder, and writes the symbol there as Write draws it, atomically.
  void SaveSymbolAs(const QString& Caption, const QString& Filter, const QString& Suffix,
                    std::vector<std::uint8_t> (*Write)(const render::TModuleRows&));
  // Places lblReadout in the band, as wide as Panel1 allows.
  void PlaceReadout();
  void ShowReadout();

  std::unique_ptr<platform::TBitmap> QRCodeBitmap;
  std::unique_ptr<qrcode::TQRCodeGenerator> FQRCode;
  bool FShownBefore = false;
};

// The window, set when the application creates it.
extern TForm1* Form1;

}  // namespace tavolux

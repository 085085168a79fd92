// SPDX-License-Identifier: MIT
#pragma once

// The tool's one window: the text, the encoding option and the quiet zone on the left with the
// save button, the maker's logo and three link buttons; the live preview of the symbol on the
// right.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "payload/Payload.h"
#include "qrcode/Mode.h"

namespace qrcode {
class TQRCodeGenerator;
}  // namespace qrcode

namespace tavolux::render {
struct TModuleRows;
}  // namespace tavolux::render

class QAction;
class QActionGroup;
class QComboBox;
class QImage;
class QMenu;
class QMenuBar;
class QMimeData;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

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

// Whether the program runs from ExeFolder as installed: the folder is the one it was built to be
// installed in (the install prefix's bin folder, e.g. /usr/bin). Such a folder belongs to the
// system, whoever may write there.
bool IsInstalledFolder(const QString& ExeFolder);

// ISO/IEC 18004 error-correction level names, by ordinal (LEVEL_L..LEVEL_H): "L", "M", "Q", "H".
QString LevelName(int Level);

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  // Builds the window with its controls at the design size (client area 942 x 639, the menu bar
  // above it), then runs FormCreate. The window is not shown.
  TForm1();
  // Runs FormDestroy.
  ~TForm1() override;

  // The menu bar, and below it the client area that holds every control of the stored layout.
  QMenuBar* MainMenu1 = nullptr;
  QWidget* ClientArea = nullptr;
  QMenu* mnuFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuCode = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* actSaveJpeg = nullptr;     // Ctrl+S, as the save button
  QAction* actSaveAs = nullptr;       // Ctrl+Shift+S: PNG, SVG, PDF or JPEG in one dialog
  QAction* actReadPicture = nullptr;  // Ctrl+O
  QAction* actReadScreen = nullptr;
  QAction* actQuit = nullptr;        // Ctrl+Q
  QAction* actCopyCode = nullptr;    // Ctrl+C, as the preview's "Copy image"
  QAction* actPasteImage = nullptr;  // Ctrl+Shift+V
  QAction* actNewWifi = nullptr;
  QAction* actNewContact = nullptr;
  QAction* actNewEvent = nullptr;
  QAction* actNewEmail = nullptr;
  QAction* actNewSms = nullptr;
  QAction* actNewPhone = nullptr;
  QAction* actNewLocation = nullptr;
  // "Edit ..." for the payload the text box holds; disabled when it holds none.
  QAction* actEditPayload = nullptr;
  QActionGroup* grpLevel = nullptr;
  QAction* actLevel[4] = {};  // L, M, Q, H
  QAction* actHomePage = nullptr;
  QAction* actRestaurantPage = nullptr;
  QAction* actChat = nullptr;
  QAction* actAbout = nullptr;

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
  // Beside the quiet-zone field while the width typed there is not the one used: a warning sign
  // whose tool tip and accessible name say why.
  QLabel* lblQuietZoneNote = nullptr;
  // Scrolls the left column when the window is too low to show all of it.
  QScrollBar* sbLeftColumn = nullptr;
  // Ends the word about the last save in the readout after a few seconds.
  QTimer* tmrNotice = nullptr;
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

  // Opens the dialog of a payload kind, empty (New ...) or filled from Start (Edit ...): the text
  // box and the preview follow the fields; OK keeps the text, Cancel brings back the one before.
  void NewPayload(payload::TPayloadKind Kind, const payload::TPayload* Start = nullptr);
  // The payload the text box holds, when it holds one of a known kind that parses.
  const std::optional<payload::TPayload>& Payload() const { return FPayload; }

  // The menu bar's own commands.
  void actSaveAsExecute(QObject* Sender);
  void actReadPictureExecute(QObject* Sender);
  void actReadScreenExecute(QObject* Sender);
  void actPasteImageExecute(QObject* Sender);
  void actAboutExecute(QObject* Sender);
  void actEditPayloadExecute(QObject* Sender);

  // Encodes the inputs afresh, paints the module bitmap and repaints the preview at once.
  void Update();

  // Puts Text into the text box and Encoding into the list as one step that Ctrl+Z takes back
  // whole, bringing back the text and the encoding from before. Every replacement of the text
  // that does not come from typing goes through here: a code read, a payload dialog's OK.
  void ReplaceText(const QString& Text, qrcode::TQRCodeEncoding Encoding);
  // Takes back the last replacement, or does it again; false when there is none.
  bool UndoReplacement();
  bool RedoReplacement();

  // Whether closing the window loses nothing: the text is the one it started with, or one that
  // was saved or copied.
  bool NothingToLose() const;

  // Why the quiet-zone field's text is not the width used, or empty when it is (or is empty).
  QString QuietZoneFault() const;

  // The error-correction level of the symbol, LEVEL_L..LEVEL_H. Setting it re-encodes, checks its
  // item of the Code menu, and keeps it for the next run.
  int Level() const { return FLevel; }
  void SetLevel(int NewLevel);

  // Reads the QR codes in Picture and, when one is read (picked from a list when there are
  // several), puts its text into the text box with the option that gives the same bytes. Without
  // a code, or without zbar, a message says so and nothing changes. Returns whether a code was
  // taken.
  bool ReadCodeFrom(const QImage& Picture);
  // The same for the picture in the file Path; a file that is no picture says so.
  bool ReadCodeFromFile(const QString& Path);

  // The PNG of the symbol at the preview's module size (the whole pixels per module the preview
  // shows, at least 1), quiet zone included; empty without a symbol. What dragging the preview
  // hands out.
  QByteArray PreviewPng() const;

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
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  // Asks before closing when the text would be lost.
  void closeEvent(QCloseEvent* Event) override;
  // Esc in one of the inputs closes the window.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();
  // The menu bar and its commands (MainMenu.cpp).
  void CreateMenus();
  // The Code menu's "New ..." commands and "Edit ...".
  void CreatePayloadActions();
  // Accessible names and descriptions of every control (Accessibility.cpp).
  void NameControls();
  // Places the window inside the available area of its screen, shrunk when it must be.
  void FitOnScreen();
  // Says in the readout where the picture went: for a few seconds when a file manager shows the
  // folder, else until the next change.
  void ShowSavedNotice(const QString& Path, bool FolderShown);
  // Whether a drop of Data from Source is a picture to read a code from: an image, or a local file
  // that holds one, from another program.
  bool TakesDrop(const QMimeData* Data, const QObject* Source) const;
  // Starts dragging the symbol out of the preview.
  void StartDrag();

  // A kind of file the symbol can be saved as.
  struct TPictureFormat {
    QString Filter;        // "PNG pictures (*.png)"
    QStringList Suffixes;  // without the dot, the usual one first
    std::vector<std::uint8_t> (*Write)(const render::TModuleRows&);
  };
  // Refuses a blank symbol, asks for a file (Caption, one filter per format, the first proposed)
  // starting in JpegFolder, and writes the symbol there as the format of the name's suffix draws
  // it, atomically.
  void SaveSymbolAs(const QString& Caption, const std::vector<TPictureFormat>& Formats);
  // Places lblReadout in the band, as wide as Panel1 allows.
  void PlaceReadout();
  void ShowReadout();
  // Places the two columns in the client area: the left one keeps its design width while the
  // preview can give way, and scrolls when the area is too low for it.
  void ArrangeColumns();
  // Scrolls the left column so that Control shows whole.
  void ScrollIntoView(QWidget* Control);
  // The current text and encoding are what was saved or copied.
  void MarkKept();
  // The folder the last picture was read from or saved to, where Ctrl+O starts; remembered.
  void RememberPictureFolder(const QString& Path);
  QString PictureFolder() const;

  std::unique_ptr<platform::TBitmap> QRCodeBitmap;
  std::unique_ptr<qrcode::TQRCodeGenerator> FQRCode;
  bool FShownBefore = false;
  int FLevel = 0;
  std::optional<payload::TPayload> FPayload;
  // The text as a payload dialog last made it, or as it was last read from a code as UTF-8. While
  // the text box holds it unchanged under UTF-8 without the mark (the choice for such a text
  // beyond ASCII), the code carries the ECI designator 26, so that readers show it as typed
  // instead of guessing its character set; typed text keeps the encoding options as they are.
  QString FComposed;
  // What the readout says instead of the figures just after a save; cleared by the next change.
  QString FNotice;
  QPoint FDragStart;
  bool FDragArmed = false;
  // The text and encoding before and after each replacement, for Ctrl+Z and its redo.
  struct TTextState {
    QString Text;
    int Encoding = 0;
  };
  std::vector<TTextState> FUndo;
  std::vector<TTextState> FRedo;
  // The text the window started with, and the last one saved or copied.
  QString FStartText;
  std::optional<QString> FKeptText;
};

// The window, set when the application creates it.
extern TForm1* Form1;

}  // namespace tavolux

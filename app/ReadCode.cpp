// SPDX-License-Identifier: MIT
// Reading a code from a picture file, a dropped or pasted picture, or the screens.

#include "app/ReadCode.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "app/MainForm.h"
#include "app/platform/Application.h"
#include "app/platform/Capture.h"
#include "app/platform/Dialogs.h"

namespace tavolux {

namespace {

using qrcode::TQRCodeEncoding;

constexpr char BOM[] = "\xEF\xBB\xBF";

// Bytes as UTF-8 text, or nothing when they are not UTF-8 (RFC 3629: no overlong forms, no
// surrogates).
std::optional<QString> StrictUtf8(const std::string& Bytes) {
  QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString Text = Decoder.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
  if (Decoder.hasError()) {
    return std::nullopt;
  }
  return Text;
}

bool BeyondLatin1(const QString& Text) {
  for (const QChar C : Text) {
    if (C.unicode() > 0xFF) {
      return true;
    }
  }
  return false;
}

bool Ascii(const std::string& Bytes) {
  for (const char C : Bytes) {
    if (static_cast<unsigned char>(C) > 0x7F) {
      return false;
    }
  }
  return true;
}

// Picture files the program reads, for the file dialog.
QString PictureFilter() {
  QStringList Patterns;
  for (const QByteArray& Format : QImageReader::supportedImageFormats()) {
    Patterns << QStringLiteral("*.") + QString::fromLatin1(Format);
  }
  return TForm1::tr("Pictures (%1)").arg(Patterns.join(u' ')) + QStringLiteral(";;") +
         TForm1::tr("All files (*)");
}

// The first local file among Data's addresses that holds a picture Qt can read (by its content,
// not its name), or empty.
QString LocalPictureFile(const QMimeData* Data) {
  if (Data == nullptr || !Data->hasUrls()) {
    return {};
  }
  for (const QUrl& Url : Data->urls()) {
    if (Url.isLocalFile() && !QImageReader::imageFormat(Url.toLocalFile()).isEmpty()) {
      return Url.toLocalFile();
    }
  }
  return {};
}

}  // namespace

TReadText TextOfBytes(const std::string& Bytes) {
  if (Ascii(Bytes)) {
    return {QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())),
            TQRCodeEncoding::qrAuto};
  }
  if (Bytes.starts_with(BOM)) {
    if (const std::optional<QString> Text = StrictUtf8(Bytes.substr(3))) {
      // Auto writes the mark and UTF-8 exactly when the text goes beyond ISO-8859-1.
      return {*Text, BeyondLatin1(*Text) ? TQRCodeEncoding::qrAuto : TQRCodeEncoding::qrUTF8BOM};
    }
  }
  if (const std::optional<QString> Text = StrictUtf8(Bytes)) {
    return {*Text, TQRCodeEncoding::qrUTF8NoBOM};
  }
  // One character a byte: Auto writes exactly these bytes in ISO-8859-1.
  return {QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())),
          TQRCodeEncoding::qrAuto};
}

QString TextStart(const QString& Text, int Most) {
  QString Line;
  for (const QChar C : Text) {
    if (Line.size() >= Most) {
      return Line + QStringLiteral("…");
    }
    if (C == u'\r') {
      continue;
    }
    Line += C == u'\n' ? QChar(u'⏎') : (C.unicode() < 0x20 ? QChar(u' ') : C);
  }
  return Line;
}

bool TForm1::ReadCodeFrom(const QImage& Picture) {
  const scan::TScanResult Result = platform::ScanPicture(Picture);
  const QString Caption = tr("Read code");
  if (!Result.Scanned) {
    platform::ShowMessage(
        Caption,
        tr("Reading codes needs the zbar library, which is missing here. Install the "
           "package %1 and try again.\n\n%2")
            .arg(QString::fromLatin1(scan::ZBAR_PACKAGE), QString::fromLocal8Bit(Result.Error)));
    return false;
  }
  if (Result.Symbols.empty()) {
    platform::ShowMessage(Caption, tr("No QR code was found in the picture."));
    return false;
  }
  std::size_t Chosen = 0;
  if (Result.Symbols.size() > 1) {
    QStringList Items;
    for (const std::string& Bytes : Result.Symbols) {
      Items << TextStart(TextOfBytes(Bytes).Text);
    }
    const int Pick = platform::PickItem(
        Caption, tr("The picture holds %1 QR codes. Which one do you want?").arg(Items.size()),
        Items);
    if (Pick < 0 || Pick >= Items.size()) {
      return false;
    }
    Chosen = static_cast<std::size_t>(Pick);
  }
  const TReadText Read = TextOfBytes(Result.Symbols[Chosen]);
  cmbEncoding->setCurrentIndex(static_cast<int>(Read.Encoding));
  edtText->setText(Read.Text);
  Update();  // also when the text was the same and only the option changed
  return true;
}

bool TForm1::ReadCodeFromFile(const QString& Path) {
  QImageReader Reader(Path);
  Reader.setAutoTransform(true);
  const QImage Picture = Reader.read();
  if (Picture.isNull()) {
    platform::ShowMessage(tr("Read code"),
                          tr("%1 cannot be read as a picture: %2")
                              .arg(QDir::toNativeSeparators(Path), Reader.errorString()));
    return false;
  }
  return ReadCodeFrom(Picture);
}

void TForm1::actReadPictureExecute(QObject* /*Sender*/) {
  const QString Path = platform::PromptForOpenFileName(
      tr("Read code from picture"),
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), PictureFilter());
  if (!Path.isEmpty()) {
    ReadCodeFromFile(Path);
  }
}

void TForm1::actReadScreenExecute(QObject* /*Sender*/) {
  // The window steps aside so that the code it shows itself is not what is read, and comes back
  // whatever happens.
  const bool WasVisible = isVisible();
  std::vector<QImage> Screens;
  {
    hide();
    QApplication::processEvents();
    // Let the window system take the window off the screens before they are captured.
    QThread::msleep(250);
    QApplication::processEvents();
    try {
      Screens = platform::GrabScreens();
    } catch (...) {
      setVisible(WasVisible);
      throw;
    }
    setVisible(WasVisible);
  }
  // All screens side by side make one picture, so that codes on every screen are found at once.
  int Width = 0;
  int Height = 0;
  for (const QImage& Screen : Screens) {
    Width += Screen.width();
    Height = std::max(Height, Screen.height());
  }
  QImage All(std::max(Width, 1), std::max(Height, 1), QImage::Format_RGB32);
  All.fill(Qt::white);
  {
    QPainter Painter(&All);
    int Left = 0;
    for (const QImage& Screen : Screens) {
      Painter.drawImage(Left, 0, Screen);
      Left += Screen.width();
    }
  }
  ReadCodeFrom(All);
}

void TForm1::actPasteImageExecute(QObject* /*Sender*/) {
  const QMimeData* Data = QApplication::clipboard()->mimeData();
  if (Data != nullptr && Data->hasImage()) {
    ReadCodeFrom(qvariant_cast<QImage>(Data->imageData()));
    return;
  }
  if (const QString Path = LocalPictureFile(Data); !Path.isEmpty()) {
    ReadCodeFromFile(Path);
    return;
  }
  platform::ShowMessage(tr("Read code"), tr("The clipboard holds no picture."));
}

bool TForm1::TakesDrop(const QMimeData* Data, const QObject* Source) const {
  // The preview's own drag is not taken back.
  return Source == nullptr && Data != nullptr &&
         (Data->hasImage() || !LocalPictureFile(Data).isEmpty());
}

void TForm1::dragEnterEvent(QDragEnterEvent* Event) {
  if (TakesDrop(Event->mimeData(), Event->source())) {
    Event->acceptProposedAction();
  }
}

void TForm1::dropEvent(QDropEvent* Event) {
  const QMimeData* Data = Event->mimeData();
  const QString Path = LocalPictureFile(Data);
  const QImage Picture = Path.isEmpty() ? qvariant_cast<QImage>(Data->imageData()) : QImage();
  Event->acceptProposedAction();
  // Read once the drop is over: the source is not kept waiting while a message is open.
  QTimer::singleShot(0, this, platform::EventHandler([this, Path, Picture] {
                       if (!Path.isEmpty()) {
                         ReadCodeFromFile(Path);
                       } else if (!Picture.isNull()) {
                         ReadCodeFrom(Picture);
                       }
                     }));
}

}  // namespace tavolux

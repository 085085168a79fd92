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
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/MainForm.h"
#include "app/platform/Application.h"
#include "app/platform/Capture.h"
#include "app/platform/Dialogs.h"

namespace tavolux {

namespace {

using qrcode::TQRCodeEncoding;

constexpr char BOM[] = "\xEF\xBB\xBF";

// Pictures are read at most this large: a bigger one is scaled down as it is read (a JPEG by its
// decoder, at a fraction of the work) or just after. 24 megapixels keep a code that fills a tenth
// of a 48-megapixel photo several pixels a module.
constexpr qint64 MOST_READ_PIXELS = 24'000'000;
// Pictures beyond this are refused before any pixel is decoded: 16384 x 16384, four times a
// 64-megapixel photo. Also what stops a small file that claims a vast picture (a decompression
// bomb).
constexpr qint64 MOST_PICTURE_PIXELS = 16384LL * 16384LL;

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

// The symbols of Result in reading order: rows from the top down, each row from left to right. A
// symbol joins the row of the first symbol of that row when its middle lies within that one's
// height. Without places (a scanner that gives none) the order stays as found.
std::vector<std::size_t> ReadingOrder(const scan::TScanResult& Result) {
  std::vector<std::size_t> Order(Result.Symbols.size());
  for (std::size_t I = 0; I < Order.size(); ++I) {
    Order[I] = I;
  }
  if (Result.Places.size() != Result.Symbols.size()) {
    return Order;
  }
  const auto& P = Result.Places;
  std::stable_sort(Order.begin(), Order.end(),
                   [&](std::size_t A, std::size_t B) { return P[A].Top < P[B].Top; });
  std::vector<std::size_t> Sorted;
  for (std::size_t Start = 0; Start < Order.size();) {
    const auto& First = P[Order[Start]];
    std::size_t End = Start + 1;
    while (End < Order.size() && (P[Order[End]].Top + P[Order[End]].Bottom) / 2 <= First.Bottom) {
      ++End;
    }
    std::vector<std::size_t> Row(Order.begin() + static_cast<std::ptrdiff_t>(Start),
                                 Order.begin() + static_cast<std::ptrdiff_t>(End));
    std::stable_sort(Row.begin(), Row.end(),
                     [&](std::size_t A, std::size_t B) { return P[A].Left < P[B].Left; });
    Sorted.insert(Sorted.end(), Row.begin(), Row.end());
    Start = End;
  }
  return Sorted;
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
  const std::vector<std::size_t> Order = ReadingOrder(Result);
  std::size_t Chosen = Order.front();
  if (Result.Symbols.size() > 1) {
    QStringList Items;
    for (const std::size_t I : Order) {
      Items << TextStart(TextOfBytes(Result.Symbols[I]).Text);
    }
    const int Pick = platform::PickItem(
        Caption, tr("The picture holds %1 QR codes. Which one do you want?").arg(Items.size()),
        Items);
    if (Pick < 0 || Pick >= Items.size()) {
      return false;
    }
    Chosen = Order[static_cast<std::size_t>(Pick)];
  }
  const TReadText Read = TextOfBytes(Result.Symbols[Chosen]);
  // UTF-8 without the mark goes back into the code behind the ECI designator, the one form that
  // readers show as it was read, whether or not the code that was read carried it.
  if (Read.Encoding == TQRCodeEncoding::qrUTF8NoBOM) {
    FComposed = Read.Text;
  }
  ReplaceText(Read.Text, Read.Encoding);
  return true;
}

bool TForm1::ReadCodeFromFile(const QString& Path) {
  QImageReader Reader(Path);
  Reader.setAutoTransform(true);
  // Large photos are read scaled down; only a picture beyond any camera's is refused, before its
  // pixels are decoded.
  const QSize Size = Reader.size();
  const qint64 Pixels = static_cast<qint64>(Size.width()) * Size.height();
  if (Size.isValid() && Pixels > MOST_PICTURE_PIXELS) {
    platform::ShowMessage(
        tr("Read code"),
        tr("%1 is too large to read: %2 × %3 pixels, at most %4 megapixels are read.")
            .arg(QDir::toNativeSeparators(Path))
            .arg(Size.width())
            .arg(Size.height())
            .arg(MOST_PICTURE_PIXELS / 1'000'000));
    return false;
  }
  if (Size.isValid() && Pixels > MOST_READ_PIXELS &&
      Reader.supportsOption(QImageIOHandler::ScaledSize)) {
    const double Factor = std::sqrt(static_cast<double>(MOST_READ_PIXELS) / Pixels);
    Reader.setScaledSize(QSize(std::max(1, static_cast<int>(Size.width() * Factor)),
                               std::max(1, static_cast<int>(Size.height() * Factor))));
  }
  // Qt refuses pictures of more than its allocation limit; the check above stands for it while
  // this one picture is read.
  const int Limit = QImageReader::allocationLimit();
  if (Size.isValid()) {
    // Some decoders (PNG) decode the whole picture before they scale it.
    const qint64 Megabytes = Pixels * 4 / (1024 * 1024) + 1;
    QImageReader::setAllocationLimit(
        static_cast<int>(std::max<qint64>(Limit == 0 ? Megabytes : Limit, Megabytes)));
  }
  QImage Picture = Reader.read();
  QImageReader::setAllocationLimit(Limit);
  if (!Picture.isNull() &&
      static_cast<qint64>(Picture.width()) * Picture.height() > MOST_READ_PIXELS) {
    const double Factor = std::sqrt(static_cast<double>(MOST_READ_PIXELS) /
                                    (static_cast<double>(Picture.width()) * Picture.height()));
    Picture = Picture.convertToFormat(QImage::Format_Grayscale8)
                  .scaled(std::max(1, static_cast<int>(Picture.width() * Factor)),
                          std::max(1, static_cast<int>(Picture.height() * Factor)),
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (Picture.isNull()) {
    platform::ShowMessage(tr("Read code"),
                          tr("%1 cannot be read as a picture: %2")
                              .arg(QDir::toNativeSeparators(Path), Reader.errorString()));
    return false;
  }
  RememberPictureFolder(Path);
  return ReadCodeFrom(Picture);
}

void TForm1::actReadPictureExecute(QObject* /*Sender*/) {
  const QString Path = platform::PromptForOpenFileName(tr("Read code from picture"),
                                                       PictureFolder(), PictureFilter());
  if (!Path.isEmpty()) {
    ReadCodeFromFile(Path);
  }
}

void TForm1::actReadScreenExecute(QObject* /*Sender*/) {
  // The window steps aside so that the code it shows itself is not what is read, and comes back
  // whatever happens.
  const bool WasVisible = isVisible();
  // The focus comes back to where it was, not to the first control that takes it.
  const QPointer<QWidget> Focus = QApplication::focusWidget();
  const auto GiveBackFocus = [this, &Focus, WasVisible] {
    if (WasVisible) {
      activateWindow();
      if (Focus && isAncestorOf(Focus)) {
        Focus->setFocus(Qt::OtherFocusReason);
      }
    }
  };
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
      GiveBackFocus();
      throw;
    }
    setVisible(WasVisible);
    GiveBackFocus();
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
  GiveBackFocus();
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

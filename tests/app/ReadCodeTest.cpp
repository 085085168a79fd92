// SPDX-License-Identifier: MIT
// Reading a code into the window (a picture file, the clipboard, a drop, the screens) and
// dragging the code out of the preview.

#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QtTest>
#include <memory>

#include "app/MainForm.h"
#include "app/ReadCode.h"
#include "app/platform/Capture.h"
#include "app/platform/Controls.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

// The symbol of Text under Encoding, 4 pixels a module, 4 modules of quiet zone, at Left in a
// white picture Width wide.
void DrawSymbol(QImage& Picture, int Left, const QString& Text, int Encoding) {
  const QImage Symbol = test::ExpectedBitmap(Text, Encoding, 4);
  QPainter Painter(&Picture);
  Painter.drawImage(QRect(Left, 0, Symbol.width() * 4, Symbol.height() * 4), Symbol);
}

// The symbol of Text (Auto), Scale pixels a module with its quiet zone, at Left, Top.
void DrawSymbolAt(QImage& Picture, int Left, int Top, const QString& Text, int Scale) {
  const QImage Symbol = test::ExpectedBitmap(Text, 0, 4);
  QPainter Painter(&Picture);
  Painter.drawImage(QRect(Left, Top, Symbol.width() * Scale, Symbol.height() * Scale), Symbol);
}

// CRC-32 of ISO 3309, as PNG chunks carry it.
quint32 Crc32(const QByteArray& Data) {
  quint32 Crc = 0xFFFFFFFFu;
  for (const char Byte : Data) {
    Crc ^= static_cast<quint8>(Byte);
    for (int Bit = 0; Bit < 8; ++Bit) {
      Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
  }
  return ~Crc;
}

QByteArray BigEndian(quint32 Value) {
  const char Bytes[] = {char(Value >> 24), char((Value >> 16) & 0xFF), char((Value >> 8) & 0xFF),
                        char(Value & 0xFF)};
  return QByteArray(Bytes, 4);
}

QByteArray Chunk(const QByteArray& Type, const QByteArray& Data) {
  return BigEndian(static_cast<quint32>(Data.size())) + Type + Data + BigEndian(Crc32(Type + Data));
}

// A small PNG file that claims a grey picture of Width x Height pixels, one bit each: a
// decompression bomb.
QByteArray BombPng(quint32 Width, quint32 Height) {
  const QByteArray Header =
      BigEndian(Width) + BigEndian(Height) + QByteArray("\x01\x00\x00\x00\x00", 5);
  // A zlib stream of a few zero rows; the rest is missing, as the header alone matters.
  const QByteArray Zeros = qCompress(QByteArray(4096, '\0')).mid(4);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", Header) + Chunk("IDAT", Zeros) +
         Chunk("IEND", {});
}

QImage SymbolPicture(const QString& Text, int Encoding) {
  QImage Picture(400, 400, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  DrawSymbol(Picture, 0, Text, Encoding);
  return Picture;
}

}  // namespace

class TReadCodeTest : public test::TWindowFixture {
  Q_OBJECT

 private slots:
  // The text comes back with the option that gives the same bytes, Auto whenever Auto does.
  void theOptionGivesTheSameBytes_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");  // the option the code was made with
    QTest::addColumn<int>("Chosen");
    QTest::newRow("digits") << "0123456789" << 0 << 0;
    QTest::newRow("ASCII in byte mode") << "hola, mundo" << 3 << 0;
    QTest::newRow("ISO-8859-1") << "ñandú" << 3 << 0;
    QTest::newRow("beyond ISO-8859-1, Auto") << "10 €" << 0 << 0;
    QTest::newRow("UTF-8 with the mark, ISO-8859-1 text") << "ñandú" << 5 << 5;
    QTest::newRow("UTF-8 without the mark") << "ñandú €" << 4 << 4;
  }

  void theOptionGivesTheSameBytes() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(int, Chosen);
    const std::vector<std::string> Made = test::DecodeImage(SymbolPicture(Text, Encoding));
    QCOMPARE(Made.size(), std::size_t{1});
    QVERIFY(Form->ReadCodeFrom(SymbolPicture(Text, Encoding)));
    QCOMPARE(Form->edtText->text(), Text);
    QCOMPARE(Form->cmbEncoding->currentIndex(), Chosen);
    // What the window now shows carries the same bytes.
    QCOMPARE(test::DecodeImage(Preview()), Made);
  }

  void bytesThatAreNotUtf8AreOneCharacterEach() {
    const TReadText Read = TextOfBytes("caf\xE9");
    QCOMPARE(Read.Text, QString("café"));
    QCOMPARE(Read.Encoding, qrcode::TQRCodeEncoding::qrAuto);
    QCOMPARE(TextOfBytes("\xEF\xBB\xBF"
                         "caf\xC3\xA9")
                 .Encoding,
             qrcode::TQRCodeEncoding::qrUTF8BOM);
    QCOMPARE(TextOfBytes("\xEF\xBB\xBF"
                         "\xE2\x82\xAC")
                 .Encoding,
             qrcode::TQRCodeEncoding::qrAuto);
    QCOMPARE(TextStart("line 1\r\nline 2", 8), QString("line 1⏎l…"));
  }

  void severalCodesLetTheUserPick() {
    QImage Picture(800, 400, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    DrawSymbol(Picture, 0, "PRIMERO", 0);
    DrawSymbol(Picture, 400, "segundo", 0);
    Hooks->PickAnswers.push_back(-1);  // Cancel: nothing changes
    QVERIFY(!Form->ReadCodeFrom(Picture));
    QCOMPARE(Form->edtText->text(), QString("https://www.example.com"));
    QCOMPARE(Hooks->Picks.size(), std::size_t{1});
    QStringList Listed = Hooks->Picks[0];
    Listed.sort();
    QCOMPARE(Listed, (QStringList{"PRIMERO", "segundo"}));
    const int Second = Hooks->Picks[0].indexOf("segundo");
    Hooks->PickAnswers.push_back(Second);
    QVERIFY(Form->ReadCodeFrom(Picture));
    QCOMPARE(Form->edtText->text(), QString("segundo"));
  }

  void noCodeSaysSo() {
    QImage Blank(300, 300, QImage::Format_RGB32);
    Blank.fill(Qt::white);
    QVERIFY(!Form->ReadCodeFrom(Blank));
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    QVERIFY(Hooks->Messages[0].contains("No QR code"));
    QCOMPARE(Form->edtText->text(), QString("https://www.example.com"));
  }

  void aMissingZbarNamesThePackage() {
    const platform::TScanPictureFunc Real = platform::SetScanPictureFunc([](const QImage&) {
      scan::TScanResult Result;
      Result.Error = "libzbar.so.0: cannot open shared object file";
      return Result;
    });
    const bool Read = Form->ReadCodeFrom(SymbolPicture("x", 0));
    platform::SetScanPictureFunc(Real);
    QVERIFY(!Read);
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    QVERIFY2(Hooks->Messages[0].contains("libzbar0"), qPrintable(Hooks->Messages[0]));
    QCOMPARE(Form->edtText->text(), QString("https://www.example.com"));
  }

  void fromAPictureFile() {
    QVERIFY(SymbolPicture("desde un archivo", 0).save(PathOf("code.png")));
    Hooks->OpenAnswers.push_back(PathOf("code.png"));
    QTest::keySequence(Form.get(), QKeySequence::Open);
    QCOMPARE(Form->edtText->text(), QString("desde un archivo"));
    // A file that is no picture says so.
    QFile Text(PathOf("not.png"));
    QVERIFY(Text.open(QIODevice::WriteOnly));
    Text.write("hello");
    Text.close();
    Hooks->OpenAnswers.push_back(PathOf("not.png"));
    Form->actReadPicture->trigger();
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    QCOMPARE(Form->edtText->text(), QString("desde un archivo"));
  }

  void fromTheClipboard() {
    QGuiApplication::clipboard()->setImage(SymbolPicture("pegado", 0));
    QTest::keySequence(Form.get(), QKeySequence("Ctrl+Shift+V"));
    QCOMPARE(Form->edtText->text(), QString("pegado"));
    QGuiApplication::clipboard()->setText("just text");
    Form->actPasteImage->trigger();
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    QCOMPARE(Form->edtText->text(), QString("pegado"));
  }

  // A picture file dropped anywhere on the window, the text box included, is read; its name is
  // not typed into the text box.
  void fromADroppedFile_data() {
    QTest::addColumn<QString>("Target");
    QTest::newRow("window") << "Form1";
    QTest::newRow("text box") << "edtText";
    QTest::newRow("preview") << "PaintBox1";
  }

  void fromADroppedFile() {
    QFETCH(QString, Target);
    QWidget* On = Target == "Form1" ? Form.get() : Form->findChild<QWidget*>(Target);
    QVERIFY(On != nullptr);
    QVERIFY(SymbolPicture("soltado", 0).save(PathOf("drop.png")));
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(PathOf("drop.png"))});
    Data.setText(PathOf("drop.png"));  // as file managers offer it too
    const QPoint At = On->rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(On, &Enter);
    QVERIFY(Enter.isAccepted());
    QDropEvent Drop(QPointF(At), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(On, &Drop);
    QTRY_COMPARE(Form->edtText->text(), QString("soltado"));
  }

  void pastingAPictureIntoTheTextBox() {
    QGuiApplication::clipboard()->setImage(SymbolPicture("pegado con Ctrl+V", 0));
    Form->edtText->setFocus();
    QTest::keySequence(Form->edtText, QKeySequence::Paste);
    QCOMPARE(Form->edtText->text(), QString("pegado con Ctrl+V"));
    // Text on the clipboard is pasted as text, as always.
    Paste(Form->edtText, "texto");
    QCOMPARE(Form->edtText->text(), QString("texto"));
  }

  // Every screen is read with the window out of the way, and the window comes back.
  void fromTheScreens() {
    bool HiddenWhileCaptured = false;
    const platform::TGrabScreensFunc Real = platform::SetGrabScreensFunc([&] {
      HiddenWhileCaptured = !Form->isVisible();
      QImage Empty(300, 300, QImage::Format_RGB32);
      Empty.fill(Qt::white);
      return std::vector<QImage>{Empty, SymbolPicture("en la pantalla", 0)};
    });
    Form->actReadScreen->trigger();
    platform::SetGrabScreensFunc(Real);
    QVERIFY(HiddenWhileCaptured);
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->edtText->text(), QString("en la pantalla"));
  }

  // Photos larger than Qt reads by default are read, scaled down.
  void bigPhotos_data() {
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<QByteArray>("Format");
    QTest::newRow("48 megapixel JPEG") << QSize(8064, 6048) << QByteArray("JPEG");
    QTest::newRow("8000 x 8000 PNG") << QSize(8000, 8000) << QByteArray("PNG");
  }

  void bigPhotos() {
    QFETCH(QSize, Size);
    QFETCH(QByteArray, Format);
    QImage Photo(Size, QImage::Format_Grayscale8);
    Photo.fill(200);
    DrawSymbolAt(Photo, Size.width() / 3, Size.height() / 3, "foto grande", 40);
    const QString Path = PathOf("foto." + QString::fromLatin1(Format).toLower());
    QVERIFY(Photo.save(Path, Format.constData(), 90));
    Photo = QImage();
    Hooks->OpenAnswers.push_back(Path);
    Form->actReadPicture->trigger();
    QVERIFY2(Hooks->Messages.empty(),
             qPrintable(Hooks->Messages.empty() ? "" : Hooks->Messages[0]));
    QCOMPARE(Form->edtText->text(), QString("foto grande"));
  }

  // A file that claims a vast picture is refused before its pixels are decoded, saying why.
  void aDecompressionBombIsRefused_data() {
    QTest::addColumn<quint32>("Width");
    QTest::addColumn<quint32>("Height");
    QTest::newRow("100000 x 100000") << 100000u << 100000u;
    QTest::newRow("20000 x 20000") << 20000u << 20000u;
    QTest::newRow("1 x 2^30") << 1u << (1u << 30);
  }

  void aDecompressionBombIsRefused() {
    QFETCH(quint32, Width);
    QFETCH(quint32, Height);
    QFile File(PathOf("bomb.png"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(BombPng(Width, Height));
    File.close();
    Hooks->OpenAnswers.push_back(PathOf("bomb.png"));
    Form->actReadPicture->trigger();
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    QVERIFY2(Hooks->Messages[0].contains("bomb.png"), qPrintable(Hooks->Messages[0]));
    QCOMPARE(Form->edtText->text(), QString("https://www.example.com"));
  }

  // Several codes are listed as they are read: rows from the top, each from the left.
  void severalCodesComeInReadingOrder() {
    QImage Picture(900, 900, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    DrawSymbolAt(Picture, 470, 30, "dos", 4);  // a little lower than the first, same row
    DrawSymbolAt(Picture, 480, 470, "cuatro", 4);
    DrawSymbolAt(Picture, 10, 0, "uno", 4);
    DrawSymbolAt(Picture, 0, 460, "tres", 4);
    Hooks->PickAnswers.push_back(2);
    QVERIFY(Form->ReadCodeFrom(Picture));
    QCOMPARE(Hooks->Picks.size(), std::size_t{1});
    QCOMPARE(Hooks->Picks[0], (QStringList{"uno", "dos", "tres", "cuatro"}));
    QCOMPARE(Form->edtText->text(), QString("tres"));
  }

  // Reading the screens gives the focus back to where it was, so that the next keys go there.
  void readingTheScreensKeepsTheFocus_data() {
    QTest::addColumn<QString>("Focus");
    QTest::newRow("text") << "edtText";
    QTest::newRow("quiet zone") << "edtQuietZone";
    QTest::newRow("preview") << "PaintBox1";
    QTest::newRow("save button") << "Button1";
  }

  void readingTheScreensKeepsTheFocus() {
    QFETCH(QString, Focus);
    auto* Control = Form->findChild<QWidget*>(Focus);
    Control->setFocus();
    QCOMPARE(QApplication::focusWidget(), Control);
    // While the window is hidden, a window system hands its focus to the next control that takes
    // it (on X11, the encoding list): the window must give it back when it shows again.
    const platform::TGrabScreensFunc Real = platform::SetGrabScreensFunc([this] {
      Form->cmbEncoding->setFocus(Qt::TabFocusReason);
      return std::vector<QImage>{SymbolPicture("pantalla", 0)};
    });
    Form->actReadScreen->trigger();
    platform::SetGrabScreensFunc(Real);
    QCOMPARE(Form->edtText->text(), QString("pantalla"));
    // The window's focus is where it was: the control that keys reach once it is active.
    QCOMPARE(Form->focusWidget(), Control);
    QCOMPARE(Form->cmbEncoding->currentIndex(), 0);
  }

  // Ctrl+O opens where a picture was last read or saved; the first time, in the user's pictures
  // or, without them, the home folder: never a folder that is missing.
  void openStartsWhereTheLastPictureWas() {
    QVERIFY(!QFileInfo::exists(PicturesFolder()));
    Form->actReadPicture->trigger();
    QCOMPARE(Hooks->OpenFolders.size(), std::size_t{1});
    QCOMPARE(QDir::fromNativeSeparators(Hooks->OpenFolders[0]), QDir(Home->path()).absolutePath());

    QVERIFY(QDir(Home->path()).mkpath("fotos"));
    const QString Photos = Home->path() + "/fotos";
    QVERIFY(SymbolPicture("leído", 0).save(Photos + "/code.png"));
    Hooks->OpenAnswers.push_back(Photos + "/code.png");
    Form->actReadPicture->trigger();
    QCOMPARE(QDir::fromNativeSeparators(Hooks->OpenFolders[1]), QDir(Home->path()).absolutePath());
    Form->actReadPicture->trigger();
    QCOMPARE(QDir::fromNativeSeparators(Hooks->OpenFolders[2]), Photos);

    // A save elsewhere moves it there.
    Hooks->Answers.push_back(QStringLiteral("guardado"));
    QTest::keySequence(Form.get(), QKeySequence::Save);
    QCOMPARE(Files(), QStringList{"guardado.jpg"});
    Form->actReadPicture->trigger();
    QCOMPARE(QDir::fromNativeSeparators(Hooks->OpenFolders[3]), QDir(Dir->path()).absolutePath());
  }

  // The dragged picture is the symbol at the preview's whole pixels per module.
  void dragOutGivesThePreviewsModuleSize() {
    const QImage Dragged = QImage::fromData(Form->PreviewPng(), "PNG");
    const int Side = Form->ModuleBitmap().Width();  // 33 modules with the quiet zone
    QCOMPARE(Dragged.width(), Side * (624 / Side));
    QCOMPARE(test::DecodeImage(Dragged), std::vector<std::string>{"https://www.example.com"});
    Paste(Form->edtText, QString(3000, u'x'));  // no symbol: nothing to drag
    QVERIFY(Form->PreviewPng().isEmpty());
  }
};

QTEST_MAIN(TReadCodeTest)
#include "ReadCodeTest.moc"

// SPDX-License-Identifier: MIT
// Reading a code into the window (a picture file, the clipboard, a drop, the screens) and
// dragging the code out of the preview.

#include <QComboBox>
#include <QDropEvent>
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

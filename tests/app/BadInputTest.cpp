// SPDX-License-Identifier: MIT
// The window under bad input: pasted texts far beyond what any symbol holds, code units that no
// well-formed text holds, quiet-zone texts at the edges of the number rules, the encoding option
// switched back and forth, and saves that fail. Whatever comes in, the module bitmap is the one a
// fresh front object gives for the window's inputs, and the window stays usable.

#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/platform/Controls.h"
#include "app/platform/Graphics.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;
using namespace std::string_literals;

namespace {

QString Units(const std::u16string& Text) {
  return QString::fromStdU16String(Text);
}

// Text repeated and cut to Length code units.
QString Repeated(const QString& Text, int Length) {
  return Text.repeated(Length / Text.size() + 1).left(Length);
}

bool AllWhite(const QImage& Image) {
  for (int Y = 0; Y < Image.height(); ++Y) {
    for (int X = 0; X < Image.width(); ++X) {
      if (Image.pixel(X, Y) != qRgb(255, 255, 255)) {
        return false;
      }
    }
  }
  return true;
}

QByteArray Bytes(const std::string& Text) {
  return QByteArray::fromStdString(Text);
}

// Every entry below Root (folders too), by relative path, with the contents of the files.
QMap<QString, QByteArray> Tree(const QString& Root) {
  QMap<QString, QByteArray> Entries;
  QDirIterator It(Root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    QByteArray Content = QByteArrayLiteral("<folder>");
    if (!It.fileInfo().isDir()) {
      QFile File(Path);
      Content = File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArrayLiteral("<unread>");
    }
    Entries.insert(QDir(Root).relativeFilePath(Path), Content);
  }
  return Entries;
}

// What stands in the way of a save, made before the save button is clicked.
enum TObstacle {
  obNone,            // only the name is at fault
  obFolderAtTarget,  // a folder with the target's name
  obLockedFile,      // an earlier file of the same name may not be replaced
};

}  // namespace

class TBadInputTest : public test::TWindowFixture {
  Q_OBJECT

 private:
  // The window's bitmap is the encoder's symbol of the window's text under Encoding, inside a
  // quiet zone of Quiet modules; a blank square of quiet zone when no version holds the text, and
  // nothing at all when the inputs are those of a fresh front object.
  void CheckBitmap(int Encoding, int Quiet) {
    const QString Text = Form->edtText->text();
    // A fresh front object that none of the three inputs changed encodes nothing.
    const bool Untouched = Text.isEmpty() && Encoding == 0 && Quiet == 4;
    const QImage Expected = Untouched ? QImage() : test::ExpectedBitmap(Text, Encoding, Quiet);
    QCOMPARE(Form->ModuleBitmap().Image().size(), Expected.size());
    QCOMPARE(Form->ModuleBitmap().Image(), Expected);
  }

  // The window encodes a new text and shows it.
  void CheckStillEncodes(const QString& Text) {
    Type(Form->edtText, Text);
    QCOMPARE(Form->edtText->text(), Text);
    CheckBitmap(Form->cmbEncoding->currentIndex(), 4);
    QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{Text.toStdString()});
  }

 private slots:
  void pastingAHugeText_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QByteArray>("Shown");  // what the preview reads as; empty for a blank one
    const QString Odd = Units(u"x\0\U0001F600\xD800y\xDC00\u4E16"s);
    QTest::newRow("digits") << QString(100000, u'7') << 0 << QByteArray();
    QTest::newRow("letters") << QString(100000, u'a') << 0 << QByteArray();
    QTest::newRow("NULs, lone surrogates, pairs, non-Latin")
        << Repeated(Odd, 100000) << 0 << QByteArray();
    // Numeric keeps only the digits, and those fit.
    QTest::newRow("letters after five digits, Numeric")
        << "12345" + QString(99995, u'x') << 1 << QByteArray("12345");
  }

  void pastingAHugeText() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(QByteArray, Shown);
    PickEncoding(Encoding);
    Paste(Form->edtText, Text);
    // The edit keeps no more than its maximum length (Qt's default of 32767 code units), which is
    // still far more than version 40 holds.
    QVERIFY(Form->edtText->maxLength() < Text.size());
    QCOMPARE(Form->edtText->text(), Text.left(Form->edtText->maxLength()));
    CheckBitmap(Encoding, 4);
    QVERIFY(Hooks->Errors.empty());  // no message of any kind
    if (Shown.isEmpty()) {
      // No symbol: a blank square of quiet zone, and a white preview.
      QCOMPARE(Form->ModuleBitmap().Width(), 8);
      QCOMPARE(Form->ModuleBitmap().Height(), 8);
      QVERIFY(AllWhite(Form->ModuleBitmap().Image()));
      QVERIFY(AllWhite(Preview()));
    } else {
      QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{Shown.toStdString()});
    }

    // The event loop goes on, and the edit takes a short text again.
    bool Delivered = false;
    QMetaObject::invokeMethod(
        Form.get(), [&Delivered] { Delivered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QVERIFY(Delivered);
    PickEncoding(0);
    CheckStillEncodes(QStringLiteral("SHORT AGAIN 42"));
  }

  void oddCodeUnits_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QByteArray>("Shown");  // the bytes the preview reads as
    // Auto: byte mode, one byte per code unit when all are at most 255, else the mark EF BB BF
    // and UTF-8, where an unpaired surrogate becomes U+FFFD.
    QTest::newRow("NUL between letters") << Units(u"x\0y"s) << 0 << Bytes("x\0y"s);
    QTest::newRow("NUL alone") << Units(u"\0"s) << 0 << Bytes("\0"s);
    QTest::newRow("lone high surrogate")
        << Units(u"x\xD800y") << 0 << Bytes("\xEF\xBB\xBFx\xEF\xBF\xBDy");
    QTest::newRow("lone low surrogate at the end")
        << Units(u"x\xDC00") << 0 << Bytes("\xEF\xBB\xBFx\xEF\xBF\xBD");
    QTest::newRow("pair in the wrong order")
        << Units(u"\xDC00\xD800") << 0 << Bytes("\xEF\xBB\xBF\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("above the basic plane") << Units(u"\U0001F600\U0001D11E") << 0
                                           << Bytes("\xEF\xBB\xBF\xF0\x9F\x98\x80\xF0\x9D\x84\x9E");
    QTest::newRow("NUL, half a pair and a whole one")
        << Units(u"\0\xD83Dx\U0001F600"s) << 0
        << Bytes("\xEF\xBB\xBF\0\xEF\xBF\xBDx\xF0\x9F\x98\x80"s);
    // The other options keep only what they carry.
    QTest::newRow("ISO-8859-1 drops the surrogates, keeps the NUL")
        << Units(u"x\xD800\0\U0001F600y"s) << 3 << Bytes("x\0y"s);
    QTest::newRow("Alphanumeric drops the NUL") << Units(u"A\0B"s) << 2 << Bytes("AB");
    QTest::newRow("Numeric drops the NUL and the pair")
        << Units(u"1\0\U0001F6002"s) << 1 << Bytes("12");
  }

  void oddCodeUnits() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(QByteArray, Shown);
    PickEncoding(Encoding);
    Paste(Form->edtText, Text);
    QCOMPARE(Form->edtText->text(), Text);  // the edit keeps every code unit
    CheckBitmap(Encoding, 4);
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{Shown.toStdString()});
  }

  void optionsAlternated_data() {
    QTest::addColumn<QString>("Text");
    QTest::newRow("digits") << "0123456789012";
    QTest::newRow("letters and a comma") << "Hello, World";
    QTest::newRow("alphanumeric set") << "HELLO WORLD $%*+-./:";
    QTest::newRow("non-Latin") << Units(u"Привет, 世界 \U0001F600");
    QTest::newRow("Latin-1 and a euro sign") << Units(u"ñandú 5 €");
    QTest::newRow("empty") << "";
    // Version 40 under Auto, ISO-8859-1 and UTF-8 alone; too long with the three-byte mark.
    QTest::newRow("2951 letters") << QString(2951, u'a');
    // Version 40 under Auto and Numeric; too long as alphanumeric characters or bytes.
    QTest::newRow("7089 digits") << QString(7089, u'9');
  }

  // The list is run up and down with the keyboard, three times over; after every key the bitmap
  // is the fresh encoding of the text under the option now picked.
  void optionsAlternated() {
    QFETCH(QString, Text);
    Paste(Form->edtText, Text);
    QCOMPARE(Form->edtText->text(), Text);
    Form->cmbEncoding->setFocus();
    const std::vector<std::pair<Qt::Key, int>> Keys = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4},
        {Qt::Key_Down, 5}, {Qt::Key_Down, 5}, {Qt::Key_Up, 4},   {Qt::Key_Up, 3},
        {Qt::Key_Home, 0}, {Qt::Key_End, 5},  {Qt::Key_Up, 4},   {Qt::Key_Home, 0},
        {Qt::Key_Down, 1}, {Qt::Key_End, 5},  {Qt::Key_Home, 0}, {Qt::Key_Up, 0},
    };
    for (int Round = 0; Round < 3; ++Round) {
      for (const auto& [Key, Index] : Keys) {
        QTest::keyClick(Form->cmbEncoding, Key);
        QCOMPARE(Form->cmbEncoding->currentIndex(), Index);
        CheckBitmap(Index, 4);
        if (QTest::currentTestFailed()) {
          return;
        }
      }
    }
  }

  void failingSaves_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Obstacle");
    QTest::newRow("refused name") << "a/b" << int(obNone);
    // The dialog takes 255 characters; the file system takes 255 bytes, ".jpg" included.
    QTest::newRow("name of 252 bytes") << QString(252, u'a') << int(obNone);
    QTest::newRow("name of 128 two-byte characters") << QString(128, u'ñ') << int(obNone);
    QTest::newRow("a folder stands at the target") << "qr" << int(obFolderAtTarget);
    QTest::newRow("earlier file that may not be replaced") << "qr" << int(obLockedFile);
  }

  // A failed save changes nothing on disk, no temporary file included, and opens nothing; then
  // the window encodes and saves as before.
  void failingSaves() {
    QFETCH(QString, Name);
    QFETCH(int, Obstacle);
    const QString Root = Dir->path();
    QString Folder = Root;
    const auto WriteFile = [](const QString& Path, const QByteArray& Content) {
      QFile File(Path);
      QVERIFY(File.open(QIODevice::WriteOnly));
      QCOMPARE(File.write(Content), Content.size());
    };
    switch (Obstacle) {
      case obFolderAtTarget:
        QVERIFY(QDir(Root).mkpath("qr.jpg"));
        WriteFile(Root + "/qr.jpg/inside", "kept");
        break;
      case obLockedFile:
        WriteFile(Folder + "/qr.jpg", "earlier picture");
        if (!Lock(Folder + "/qr.jpg")) {
          QSKIP("this file system or process cannot make a file immutable");
        }
        break;
      default:
        break;
    }
    if (QTest::currentTestFailed()) {
      return;
    }
    RaizExe = QDir::toNativeSeparators(Folder);
    const QMap<QString, QByteArray> Before = Tree(Root);

    Hooks->Answers.push_back(Name);
    Hooks->QuestionAnswers.push_back(platform::TAnswer::Yes);  // where something stands there
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    const QString Path = RaizExe + QDir::separator() + Name + ".jpg";
    QVERIFY2(Hooks->Errors[0].contains(Path), qPrintable(Hooks->Errors[0]));
    QVERIFY2(!Hooks->Errors[0].contains("Unknown error"), qPrintable(Hooks->Errors[0]));
    QVERIFY(Hooks->Folders.empty());
    QCOMPARE(Tree(Root), Before);
    QVERIFY(Form->isVisible());

    // Still usable: it encodes the next text, and saves it where it can.
    CheckStillEncodes(QStringLiteral("STILL WORKING"));
    RaizExe = QDir::toNativeSeparators(Root);
    Hooks->Answers.push_back(QStringLiteral("bien"));
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QCOMPARE(Hooks->Folders, std::vector<QString>{RaizExe});
    QMap<QString, QByteArray> After = Tree(Root);
    QVERIFY(After.contains("bien.jpg"));
    After.remove("bien.jpg");
    QCOMPARE(After, Before);
    const QImage Saved(Root + "/bien.jpg", "JPG");
    QVERIFY(!Saved.isNull());
    QCOMPARE(Saved.size(), Form->PaintBox1->size());
    QCOMPARE(test::DecodeImage(Saved), std::vector<std::string>{"STILL WORKING"});
  }
};

QTEST_MAIN(TBadInputTest)
#include "BadInputTest.moc"

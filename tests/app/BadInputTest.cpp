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
#include "tests/app/TestHooks.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace tavolux;
using namespace std::string_literals;

namespace {

const QString INITIAL_TEXT = QStringLiteral("https://www.example.com");

QString Units(const std::u16string& Text) {
  return QString::fromStdU16String(Text);
}

// Text repeated and cut to Length code units.
QString Repeated(const QString& Text, int Length) {
  return Text.repeated(Length / Text.size() + 1).left(Length);
}

// The module bitmap of a fresh front object given Text, Encoding and Quiet in the window's order:
// pixel (x = Column, y = Row) is black exactly when IsBlack(Row, Column). Null when the object
// has no rows.
QImage FreshBitmap(const QString& Text, int Encoding, int Quiet) {
  qrcode::TQRCodeGenerator QRCode;
  QRCode.SetData(Text.toStdU16String());
  QRCode.SetEncoding(static_cast<qrcode::TQRCodeEncoding>(Encoding));
  QRCode.SetQuietZone(Quiet);
  const int Rows = QRCode.Rows();
  const int Columns = QRCode.Columns();
  if (Rows == 0 || Columns == 0) {
    return {};
  }
  QImage Image(Rows, Columns, QImage::Format_RGB32);
  for (int Row = 0; Row < Rows; ++Row) {
    for (int Column = 0; Column < Columns; ++Column) {
      Image.setPixel(Column, Row,
                     QRCode.IsBlack(Row, Column) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return Image;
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

#ifdef Q_OS_LINUX
// Sets or clears the immutable attribute of Path. While it is set nobody, the superuser included,
// may change, replace or remove the file, or add entries to the folder: the one lock that also
// holds when the tests run as root. False when the file system or the process may not set it.
bool SetImmutable(const QString& Path, bool On) {
  const int Fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) {
    return false;
  }
  int Flags = 0;
  bool Done = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
  if (Done) {
    Flags = On ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
    Done = ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
  }
  ::close(Fd);
  return Done;
}
#endif

// What stands in the way of a save, made before the save button is clicked.
enum TObstacle {
  obNone,            // only the name is at fault
  obFolderAtTarget,  // a folder with the target's name
  obLockedFolder,    // the folder may not be written
  obLockedFile,      // an earlier file of the same name may not be replaced
};

}  // namespace

class TBadInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> Dir;
  std::unique_ptr<test::TPlatformHooks> Hooks;
  std::unique_ptr<TForm1> Form;
  QStringList Locked;  // paths made immutable, unlocked again in cleanup

  QImage Preview() const {
    return Form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Pastes Text over everything in Edit with the keyboard shortcut, as a user would.
  static void Paste(QLineEdit* Edit, const QString& Text) {
    QGuiApplication::clipboard()->setText(Text);
    Edit->setFocus();
    Edit->selectAll();
    QTest::keySequence(Edit, QKeySequence::Paste);
  }

  // Replaces the text of Edit by typing.
  static void Type(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Text);
  }

  void PickEncoding(int Index) {
    Form->cmbEncoding->setFocus();
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Home);
    for (int I = 0; I < Index; ++I) {
      QTest::keyClick(Form->cmbEncoding, Qt::Key_Down);
    }
    QCOMPARE(Form->cmbEncoding->currentIndex(), Index);
  }

  // The window's bitmap is that of a fresh front object given the window's text, Encoding and
  // Quiet, and where it holds a symbol, that symbol is GenerateQRCode's grid inside the quiet
  // zone.
  void CheckBitmap(int Encoding, int Quiet) {
    const QString Text = Form->edtText->text();
    const QImage Shown = Form->ModuleBitmap().Image();
    const QImage Expected = FreshBitmap(Text, Encoding, Quiet);
    QCOMPARE(Shown.size(), Expected.size());
    QCOMPARE(Shown, Expected);
    if (Shown.isNull()) {
      return;
    }
    const qrcode::T2DBooleanArray Grid = qrcode::GenerateQRCode(Text.toStdU16String(), Encoding);
    const int N = static_cast<int>(Grid.size());
    QCOMPARE(Shown.width(), N + 2 * Quiet);
    for (int C = 0; C < N; ++C) {
      for (int R = 0; R < N; ++R) {
        if ((Shown.pixel(C + Quiet, R + Quiet) == qRgb(0, 0, 0)) != Grid[C][R]) {
          QFAIL(qPrintable(QStringLiteral("module at column %1, row %2").arg(C).arg(R)));
        }
      }
    }
  }

  // The window encodes a new text and shows it.
  void CheckStillEncodes(const QString& Text) {
    Type(Form->edtText, Text);
    QCOMPARE(Form->edtText->text(), Text);
    CheckBitmap(Form->cmbEncoding->currentIndex(), 4);
    QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{Text.toStdString()});
  }

 private slots:
  void init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Hooks = std::make_unique<test::TPlatformHooks>();
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    RaizExe = QDir::toNativeSeparators(Dir->path());
  }

  void cleanup() {
    Form.reset();
    Hooks.reset();
#ifdef Q_OS_LINUX
    for (const QString& Path : Locked) {
      SetImmutable(Path, false);
    }
#endif
    Locked.clear();
    Dir.reset();
  }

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

  void quietZoneTexts_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Quiet");
    QTest::newRow("twelve nines") << "999999999999" << 4;
    QTest::newRow("2^32 + 5 does not wrap to 5") << "4294967301" << 4;
    QTest::newRow("33 hexadecimal bits do not wrap to 5") << "$100000005" << 4;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("blank, then $7f is 127") << " $7f" << 4;
    QTest::newRow("0x alone") << "0x" << 4;
    QTest::newRow("$ alone") << "$" << 4;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("trailing blank") << "12 " << 4;
    QTest::newRow("0x1F") << "0x1F" << 31;
    QTest::newRow("x10") << "x10" << 16;
    QTest::newRow("-1 is ignored") << "-1" << 4;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("101 is ignored") << "101" << 4;
  }

  // Each text is pasted in one go over a quiet zone of 7, so a value that is not taken shows as 4
  // (a fresh front object's own width), not as the 7 of the update before.
  void quietZoneTexts() {
    QFETCH(QString, Text);
    QFETCH(int, Quiet);
    const int Side =
        static_cast<int>(qrcode::GenerateQRCode(INITIAL_TEXT.toStdU16String(), 0).size());
    Type(Form->edtQuietZone, QStringLiteral("7"));
    QCOMPARE(Form->ModuleBitmap().Width(), Side + 2 * 7);
    Paste(Form->edtQuietZone, Text);
    QCOMPARE(Form->edtQuietZone->text(), Text);
    QCOMPARE(Form->ModuleBitmap().Width(), Side + 2 * Quiet);
    QCOMPARE(Form->ModuleBitmap().Height(), Side + 2 * Quiet);
    CheckBitmap(0, Quiet);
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
    QTest::newRow("folder that may not be written") << "qr" << int(obLockedFolder);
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
      case obLockedFolder:
      case obLockedFile: {
#ifdef Q_OS_LINUX
        if (Obstacle == obLockedFolder) {
          Folder = Root + "/locked";
          QVERIFY(QDir(Root).mkdir("locked"));
        }
        WriteFile(Folder + "/qr.jpg", "earlier picture");
        const QString Lock = Obstacle == obLockedFolder ? Folder : Folder + "/qr.jpg";
        if (!SetImmutable(Lock, true)) {
          QSKIP("this file system or process cannot make a file immutable");
        }
        Locked.push_back(Lock);
        break;
#else
        QSKIP("locking a file for the superuser too needs Linux");
#endif
      }
      default:
        break;
    }
    if (QTest::currentTestFailed()) {
      return;
    }
    RaizExe = QDir::toNativeSeparators(Folder);
    const QMap<QString, QByteArray> Before = Tree(Root);

    Hooks->Answers.push_back(Name);
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    const QString Path = RaizExe + QDir::separator() + Name + ".jpg";
    QVERIFY2(Hooks->Errors[0].contains(Path), qPrintable(Hooks->Errors[0]));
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

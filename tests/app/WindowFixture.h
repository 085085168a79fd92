// SPDX-License-Identifier: MIT
#pragma once

// The fixture of the window's tests: a fresh window, shown and active, with the dialogs and the
// desktop replaced (TPlatformHooks) and a temporary folder standing for the executable's folder;
// typing, pasting and picking as a user does; and the symbol the encoder draws, as the window
// should show it.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "app/MainForm.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/app/TestHooks.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace tavolux::test {

#ifdef Q_OS_LINUX
// Sets or clears the immutable attribute of Path. While it is set nobody, the superuser included,
// may change, replace or remove the file, or add entries to the folder: the one lock that also
// holds when the tests run as root. False when the file system or the process may not set it.
inline bool SetImmutable(const QString& Path, bool On) {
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

// The symbol of Text as GenerateQRCode draws it, one pixel per module, with Quiet light modules
// around it: grid[c][r] lands at x = c + Quiet, y = r + Quiet. A text that no version holds gives
// the blank square of quiet zone alone, 2 x Quiet pixels wide (null when that is 0).
inline QImage ExpectedBitmap(const QString& Text, int Encoding, int Quiet) {
  const qrcode::T2DBooleanArray Grid = qrcode::GenerateQRCode(Text.toStdU16String(), Encoding);
  const int N = static_cast<int>(Grid.size());
  const int Side = N + 2 * Quiet;
  if (Side == 0) {
    return {};
  }
  QImage Image(Side, Side, QImage::Format_RGB32);
  Image.fill(Qt::white);
  for (int C = 0; C < N; ++C) {
    for (int R = 0; R < N; ++R) {
      if (Grid[C][R]) {
        Image.setPixel(C + Quiet, R + Quiet, qRgb(0, 0, 0));
      }
    }
  }
  return Image;
}

class TWindowFixture : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<QTemporaryDir> Dir;
  std::unique_ptr<QTemporaryDir> Home;
  std::unique_ptr<QTemporaryDir> Settings;
  std::unique_ptr<TPlatformHooks> Hooks;
  std::unique_ptr<TForm1> Form;

  // What the preview shows.
  QImage Preview() const {
    return Form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  QString PathOf(const QString& FileName) const {
    return Dir->path() + QDir::separator() + FileName;
  }

  // The files in the temporary folder, hidden ones included.
  QStringList Files() const {
    return QDir(Dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

  // Replaces the text of Edit by typing, key by key.
  static void Type(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Text);
  }

  // Pastes Text over everything in Edit with the keyboard shortcut, in one go.
  static void Paste(QLineEdit* Edit, const QString& Text) {
    QGuiApplication::clipboard()->setText(Text);
    Edit->setFocus();
    Edit->selectAll();
    QTest::keySequence(Edit, QKeySequence::Paste);
  }

  // Picks item Index of the encoding list with the keyboard.
  void PickEncoding(int Index) {
    Form->cmbEncoding->setFocus();
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Home);
    for (int I = 0; I < Index; ++I) {
      QTest::keyClick(Form->cmbEncoding, Qt::Key_Down);
    }
    QCOMPARE(Form->cmbEncoding->currentIndex(), Index);
  }

  // Makes Path immutable until the test ends (Linux only); false when that cannot be done.
  bool Lock(const QString& Path) {
#ifdef Q_OS_LINUX
    if (SetImmutable(Path, true)) {
      Locked.push_back(Path);
      return true;
    }
#else
    Q_UNUSED(Path);
#endif
    return false;
  }

  // The user's pictures folder and the program's folder within it, in a temporary home (HOME
  // points there while a test runs).
  QString PicturesFolder() const {
    return Home->path() + "/Pictures";
  }
  QString PicturesSubfolder() const {
    return Home->path() + "/Pictures/Tavolux";
  }

  // Resizes the window so that its client area, below the menu bar, is Width x Height.
  void ResizeClient(int Width, int Height) {
    Form->resize(Width, Height + Form->MainMenu1->height());
  }
  void ResizeClient(const QSize& Client) {
    ResizeClient(Client.width(), Client.height());
  }

  // Clicks the save button with the name dialog answering Answer (nothing: Cancel).
  void Save(std::optional<QString> Answer) {
    Hooks->Answers.push_back(std::move(Answer));
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
  }

 protected slots:
  void init() {
    // As the program does at start-up, here for an English locale.
    platform::LoadTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Settings = std::make_unique<QTemporaryDir>();
    QVERIFY(Settings->isValid());
    // Each test starts without kept settings (the error-correction level), as a first run does.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings->path());
    Hooks = std::make_unique<TPlatformHooks>();
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    // The executable's folder stands in for this test's own folder, and the user's home (with
    // the pictures folder) is another.
    RaizExe = QDir::toNativeSeparators(Dir->path());
    Home = std::make_unique<QTemporaryDir>();
    QVERIFY(Home->isValid());
    qputenv("HOME", QFile::encodeName(Home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home->path() + "/.config"));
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
    Home.reset();
    Settings.reset();
  }

 private:
  QStringList Locked;  // paths made immutable, unlocked in cleanup
};

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
// Nothing typed is lost: every replacement of the text (a code read from a file, the clipboard,
// a drop or the screens, a payload dialog's OK) is one step that Ctrl+Z takes back with the
// encoding from before, and Esc closes the window at once only when there is nothing to lose.

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "app/platform/Capture.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

// A white picture with the symbol of Text (Auto), 4 pixels a module.
QImage SymbolPicture(const QString& Text) {
  const QImage Symbol = test::ExpectedBitmap(Text, 0, 4);
  QImage Picture(Symbol.width() * 4 + 40, Symbol.height() * 4 + 40, QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Painter.drawImage(QRect(20, 20, Symbol.width() * 4, Symbol.height() * 4), Symbol);
  return Picture;
}

constexpr int ISO_8859_1 = 3;

}  // namespace

class TKeepTextTest : public test::TWindowFixture {
  Q_OBJECT

  using TReplace = std::function<void(TKeepTextTest&)>;

  // Each way a text arrives without being typed, leaving READ in the text box under Auto.
  static QString Read() { return QStringLiteral("leído"); }

  void ReadFile() {
    QVERIFY(SymbolPicture(Read()).save(PathOf("code.png")));
    Hooks->OpenAnswers.push_back(PathOf("code.png"));
    QTest::keySequence(Form.get(), QKeySequence::Open);
  }
  void PastePicture() {
    QGuiApplication::clipboard()->setImage(SymbolPicture(Read()));
    QTest::keySequence(Form.get(), QKeySequence("Ctrl+Shift+V"));
  }
  void Drop() {
    QVERIFY(SymbolPicture(Read()).save(PathOf("drop.png")));
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(PathOf("drop.png"))});
    const QPoint At = Form->PaintBox1->rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->PaintBox1, &Enter);
    QDropEvent Dropped(QPointF(At), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form->PaintBox1, &Dropped);
    QTRY_COMPARE(Form->edtText->text(), Read());
  }
  void Screen() {
    const platform::TGrabScreensFunc Real =
        platform::SetGrabScreensFunc([] { return std::vector<QImage>{SymbolPicture(Read())}; });
    Form->actReadScreen->trigger();
    platform::SetGrabScreensFunc(Real);
  }
  void Payload() {
    QTimer::singleShot(0, this, [this] {
      auto* Dialog = Form->findChild<TPayloadDialog*>();
      QVERIFY(Dialog != nullptr);
      auto* Number = qobject_cast<QLineEdit*>(Dialog->Field("number"));
      QVERIFY(Number != nullptr);
      Type(Number, "+34600123456");
      Dialog->accept();
    });
    Form->actNewPhone->trigger();
  }

  static QString PayloadText() { return QStringLiteral("tel:+34600123456"); }

  // Types a text of one's own under ISO-8859-1, as a user does before a code replaces it.
  void TypeOwnText() {
    PickEncoding(ISO_8859_1);
    Type(Form->edtText, "mi texto");
    QCOMPARE(Form->edtText->text(), QString("mi texto"));
  }

 private slots:
  void replacementIsOneUndoStep_data() {
    QTest::addColumn<int>("Way");
    QTest::newRow("Ctrl+O") << 0;
    QTest::newRow("paste of a picture") << 1;
    QTest::newRow("drop") << 2;
    QTest::newRow("read from screen") << 3;
    QTest::newRow("payload dialog OK") << 4;
  }

  // Ctrl+Z brings back the typed text and its encoding at once; Ctrl+Shift+Z the replacement.
  void replacementIsOneUndoStep() {
    QFETCH(int, Way);
    TypeOwnText();
    switch (Way) {
      case 0:
        ReadFile();
        break;
      case 1:
        PastePicture();
        break;
      case 2:
        Drop();
        break;
      case 3:
        Screen();
        break;
      default:
        Payload();
        break;
    }
    const QString After = Way == 4 ? PayloadText() : Read();
    QCOMPARE(Form->edtText->text(), After);
    QCOMPARE(Form->cmbEncoding->currentIndex(), 0);

    Form->edtText->setFocus();
    QTest::keySequence(Form->edtText, QKeySequence::Undo);
    QCOMPARE(Form->edtText->text(), QString("mi texto"));
    QCOMPARE(Form->cmbEncoding->currentIndex(), ISO_8859_1);
    QCOMPARE(Form->ModuleBitmap().Image(), test::ExpectedBitmap("mi texto", ISO_8859_1, 4));

    QTest::keySequence(Form->edtText, QKeySequence("Ctrl+Shift+Z"));
    QCOMPARE(Form->edtText->text(), After);
    QCOMPARE(Form->cmbEncoding->currentIndex(), 0);
  }

  // Typing after a replacement is taken back first, then the replacement.
  void typingAfterAReplacementUndoesFirst() {
    TypeOwnText();
    PastePicture();
    QCOMPARE(Form->edtText->text(), Read());
    Form->edtText->setFocus();
    Form->edtText->end(false);
    QTest::keyClicks(Form->edtText, " mas");
    QCOMPARE(Form->edtText->text(), Read() + " mas");
    QTest::keySequence(Form->edtText, QKeySequence::Undo);
    QCOMPARE(Form->edtText->text(), Read());
    QTest::keySequence(Form->edtText, QKeySequence::Undo);
    QCOMPARE(Form->edtText->text(), QString("mi texto"));
    QCOMPARE(Form->cmbEncoding->currentIndex(), ISO_8859_1);
  }

  // Cancel in a payload dialog leaves nothing to take back.
  void aCancelledDialogIsNoStep() {
    TypeOwnText();
    QTimer::singleShot(0, this, [this] { Form->findChild<TPayloadDialog*>()->reject(); });
    Form->actNewPhone->trigger();
    QCOMPARE(Form->edtText->text(), QString("mi texto"));
    QVERIFY(!Form->UndoReplacement());
  }

  void escape_data() {
    QTest::addColumn<QString>("Text");  // typed first, or nothing
    QTest::addColumn<QString>("Keep");  // "save", "copy" or nothing
    QTest::addColumn<bool>("Asks");     // whether Esc asks first
    QTest::addColumn<bool>("Quit");     // the answer, when it asks
    QTest::addColumn<bool>("Closed");
    QTest::newRow("text as at start") << ""
                                      << "" << false << false << true;
    QTest::newRow("typed back as at start") << "https://www.example.com"
                                            << "" << false << false << true;
    QTest::newRow("typed, stay") << "mio"
                                 << "" << true << false << false;
    QTest::newRow("typed, quit") << "mio"
                                 << "" << true << true << true;
    QTest::newRow("typed and saved") << "mio"
                                     << "save" << false << false << true;
    QTest::newRow("typed and copied") << "mio"
                                      << "copy" << false << false << true;
  }

  void escape() {
    QFETCH(QString, Text);
    QFETCH(QString, Keep);
    QFETCH(bool, Asks);
    QFETCH(bool, Quit);
    QFETCH(bool, Closed);
    if (!Text.isEmpty()) {
      Type(Form->edtText, Text);
    }
    if (Keep == "save") {
      Save(QStringLiteral("guardado"));
      QCOMPARE(Files(), QStringList{"guardado.jpg"});
    } else if (Keep == "copy") {
      QTest::keySequence(Form->edtText, QKeySequence::Copy);
      QVERIFY(Hooks->Errors.empty());
    }
    Hooks->ConfirmAnswers.push_back(Quit);
    Form->edtText->setFocus();
    QTest::keyClick(Form->edtText, Qt::Key_Escape);
    QCOMPARE(Hooks->Confirms.size(), Asks ? std::size_t{1} : std::size_t{0});
    QCOMPARE(!Form->isVisible(), Closed);
    if (!Closed) {
      QCOMPARE(Form->edtText->text(), Text);
    }
  }

  // Esc closes a dialog; a second Esc, meant for the dialog too, asks before the typed text goes.
  void aStraySecondEscapeAsks() {
    Type(Form->edtText, "mio");
    QTimer::singleShot(0, this, [this] {
      auto* Dialog = Form->findChild<TPayloadDialog*>();
      QVERIFY(Dialog != nullptr);
      QTest::keyClick(Dialog, Qt::Key_Escape);
    });
    Form->actNewWifi->trigger();
    QCOMPARE(Form->edtText->text(), QString("mio"));
    QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);
    QCOMPARE(Hooks->Confirms.size(), std::size_t{1});
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->edtText->text(), QString("mio"));
    // A held Esc repeats: the repeats do not close either.
    QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Form->edtText, &Repeat);
    QCOMPARE(Hooks->Confirms.size(), std::size_t{1});
    QVERIFY(Form->isVisible());
  }
};

QTEST_MAIN(TKeepTextTest)
#include "KeepTextTest.moc"

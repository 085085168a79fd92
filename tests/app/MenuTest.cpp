// SPDX-License-Identifier: MIT
// The menu bar and what it reaches: every command with a mnemonic and its shortcut, the
// error-correction level kept between runs, About, the payload dialogs; and the window for
// everyone: accessible names and descriptions, the preview's keys, the readout's faults and a
// window that fits a small screen.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "app/Settings.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "qrcode/Describe.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

// The texts of a menu's entries, separators left out.
QStringList Entries(const QMenu* Menu) {
  QStringList Texts;
  for (const QAction* Action : Menu->actions()) {
    if (!Action->isSeparator()) {
      Texts << Action->text();
    }
  }
  return Texts;
}

}  // namespace

class TMenuTest : public test::TWindowFixture {
  Q_OBJECT

  // Every entry has a mnemonic, and none is used twice in one menu or in the menu bar.
  void CheckMnemonics() {
    const QList<QAction*> Bar = Form->MainMenu1->actions();
    for (const QList<QAction*>& Actions : {Bar, Form->mnuFile->actions(), Form->mnuEdit->actions(),
                                           Form->mnuCode->actions(), Form->mnuHelp->actions()}) {
      QSet<QChar> Keys;
      for (const QAction* Action : Actions) {
        if (Action->isSeparator()) {
          continue;
        }
        const qsizetype At = Action->text().indexOf(u'&');
        QVERIFY2(At >= 0 && At + 1 < Action->text().size(), qPrintable(Action->text()));
        const QChar Key = Action->text()[At + 1].toLower();
        QVERIFY2(!Keys.contains(Key), qPrintable(Action->text()));
        Keys.insert(Key);
      }
    }
  }

  // Runs Act on the payload dialog once it is open, then closes it with OK or Cancel.
  void WithDialog(QAction* Opener, const std::function<void(TPayloadDialog&)>& Act, bool Ok) {
    bool Ran = false;
    QTimer::singleShot(0, this, [&] {
      auto* Dialog = Form->findChild<TPayloadDialog*>();
      QVERIFY(Dialog != nullptr);
      Act(*Dialog);
      Ran = true;
      if (Ok) {
        Dialog->accept();
      } else {
        Dialog->reject();
      }
    });
    Opener->trigger();
    QVERIFY(Ran);
  }

 private slots:
  void menus() {
    QCOMPARE(Form->MainMenu1->actions().size(), 4);
    QCOMPARE(Form->mnuFile->title(), QString("&File"));
    QCOMPARE(Form->mnuEdit->title(), QString("&Edit"));
    QCOMPARE(Form->mnuCode->title(), QString("&Code"));
    QCOMPARE(Form->mnuHelp->title(), QString("&Help"));
    QCOMPARE(Entries(Form->mnuFile),
             (QStringList{"&Save JPEG", "Save &as PNG / SVG / PDF / JPEG…",
                          "&Read code from picture…", "Read code from scr&een", "&Quit"}));
    QCOMPARE(Entries(Form->mnuEdit), (QStringList{"&Copy code", "&Paste code picture"}));
    QCOMPARE(Entries(Form->mnuHelp), (QStringList{"&Hotel software", "&Restaurant software",
                                                  "&WhatsApp Ing. Quirvano", "&About Tavolux"}));
    CheckMnemonics();
    QCOMPARE(Form->actSaveJpeg->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(Form->actSaveAs->shortcut(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(Form->actReadPicture->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(Form->actQuit->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(Form->actCopyCode->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(Form->actPasteImage->shortcut(), QKeySequence("Ctrl+Shift+V"));
  }

  void spanishMenus() {
    platform::LoadTranslations(QLocale(QLocale::Spanish, QLocale::Spain));
    Form = std::make_unique<TForm1>();
    platform::LoadTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Form->mnuFile->title(), QString("&Archivo"));
    QCOMPARE(Form->actNewWifi->text(), QString("Nueva red &Wi-Fi…"));
    CheckMnemonics();
  }

  // One dialog with the four types; the name's suffix chooses the writer.
  void saveAsTakesEveryType_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QByteArray>("Start");  // the file's first bytes
    QTest::newRow("png") << "a.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "a.svg" << QByteArray("<");
    QTest::newRow("pdf") << "a.pdf" << QByteArray("%PDF");
    QTest::newRow("jpeg") << "a.jpeg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("jpg") << "a.jpg" << QByteArray("\xFF\xD8\xFF");
  }

  void saveAsTakesEveryType() {
    QFETCH(QString, Name);
    QFETCH(QByteArray, Start);
    Hooks->FileAnswers.push_back(PathOf(Name));
    QTest::keySequence(Form.get(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(Hooks->FileQueries.size(), std::size_t{1});
    QCOMPARE(Hooks->FileQueries[0].Filter, QString("PNG pictures (*.png);;SVG drawings (*.svg);;"
                                                   "PDF documents (*.pdf);;JPEG pictures (*.jpg "
                                                   "*.jpeg)"));
    QFile File(PathOf(Name));
    QVERIFY(File.open(QIODevice::ReadOnly));
    QVERIFY(File.readAll().startsWith(Start));
    if (Name.endsWith("png") || Name.endsWith("jpg")) {
      QCOMPARE(test::DecodeImage(QImage(PathOf(Name))),
               std::vector<std::string>{"https://www.example.com"});
    }
    // The readout says where it went, as after the JPEG save.
    QCOMPARE(Form->lblReadout->Text(), "Saved " + QDir::toNativeSeparators(PathOf(Name)));
  }

  // A name with the extension of a format that is not written is refused, saying so, and asked
  // again; a name without an extension gets the first type's.
  void saveAsRefusesOtherExtensions_data() {
    QTest::addColumn<QString>("Name");
    QTest::newRow("gif") << "t1.gif";
    QTest::newRow("bmp in capitals") << "t1.BMP";
    QTest::newRow("text") << "notas.txt";
  }

  void saveAsRefusesOtherExtensions() {
    QFETCH(QString, Name);
    Hooks->FileAnswers.push_back(PathOf(Name));
    Hooks->FileAnswers.push_back(PathOf("t2"));
    QTest::keySequence(Form.get(), QKeySequence("Ctrl+Shift+S"));
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    const QString Suffix = QFileInfo(Name).suffix();
    QVERIFY2(Hooks->Messages[0].contains("." + Suffix) && Hooks->Messages[0].contains(".png"),
             qPrintable(Hooks->Messages[0]));
    QCOMPARE(Hooks->FileQueries.size(), std::size_t{2});
    QCOMPARE(Hooks->FileQueries[1].Name, QFileInfo(Name).completeBaseName() + ".png");
    QCOMPARE(Files(), QStringList{"t2.png"});
    QFile File(PathOf("t2.png"));
    QVERIFY(File.open(QIODevice::ReadOnly));
    QVERIFY(File.readAll().startsWith("\x89PNG"));
  }

  // The level is followed by the preview, the readout and the copy, and kept for the next run.
  void errorCorrectionLevel() {
    QVERIFY(Form->actLevel[qrcode::LEVEL_L]->isChecked());
    QCOMPARE(Form->Level(), qrcode::LEVEL_L);
    Form->actLevel[qrcode::LEVEL_H]->trigger();
    QCOMPARE(Form->Level(), qrcode::LEVEL_H);
    QCOMPARE(Form->QRCode().Level(), qrcode::LEVEL_H);
    QVERIFY(!Form->actLevel[qrcode::LEVEL_L]->isChecked());
    // "https://www.example.com" at H: version 3, 29 modules, 23 of 24 bytes.
    QCOMPARE(Form->lblReadout->Text(),
             QString("Version 3 · 29 × 29 modules · byte · 23 of 24 bytes · level H"));
    const qrcode::T2DBooleanArray Grid =
        qrcode::GenerateQRCode(u"https://www.example.com", 0, qrcode::LEVEL_H);
    QCOMPARE(Form->ModuleBitmap().Width(), static_cast<int>(Grid.size()) + 8);
    for (int C = 0; C < static_cast<int>(Grid.size()); ++C) {
      for (int R = 0; R < static_cast<int>(Grid.size()); ++R) {
        QCOMPARE(Form->ModuleBitmap().Image().pixel(C + 4, R + 4) == qRgb(0, 0, 0),
                 bool(Grid[C][R]));
      }
    }
    Form->actCopyCode->trigger();
    const QImage Copied = QGuiApplication::clipboard()->image();
    QCOMPARE(Copied.width(), (29 + 8) * 10);
    QCOMPARE(test::DecodeImage(Copied), std::vector<std::string>{"https://www.example.com"});

    Form = std::make_unique<TForm1>();  // the next run
    QCOMPARE(Form->Level(), qrcode::LEVEL_H);
    QVERIFY(Form->actLevel[qrcode::LEVEL_H]->isChecked());
    QCOMPARE(Form->QRCode().Level(), qrcode::LEVEL_H);
  }

  void about() {
    Form->actAbout->trigger();
    QCOMPARE(Hooks->Messages.size(), std::size_t{1});
    const QString& Shown = Hooks->Messages[0];
    QVERIFY2(Shown.startsWith("About Tavolux\nTavolux " +
                              QString::fromUtf8(settings::PRODUCT_VERSION) + "\n"),
             qPrintable(Shown));
    QVERIFY(Shown.contains("MIT License"));
    QVERIFY(Shown.contains("Copyright (c) 2026 The Tavolux developers"));
    QVERIFY(Shown.contains("Permission is hereby granted, free of charge"));
  }

  void helpLinks() {
    Form->actHomePage->trigger();
    Form->actRestaurantPage->trigger();
    Form->actChat->trigger();
    QCOMPARE(Hooks->Urls.size(), std::size_t{3});
    QCOMPARE(Hooks->Urls[0], QUrl("https://www.example.com"));
    QCOMPARE(Hooks->Urls[1], QUrl("https://www.example.com/rb"));
    QVERIFY(Hooks->Urls[2].toString().startsWith("https://"));
  }

  // The text box and the preview follow the fields; OK keeps the text, Cancel brings back the
  // text and option of before.
  void newWifiNetwork() {
    const QString Before = Form->edtText->text();
    WithDialog(
        Form->actNewWifi,
        [this](TPayloadDialog& Dialog) {
          QVERIFY(!Dialog.Problems().isEmpty());  // the name is required
          Type(static_cast<QLineEdit*>(Dialog.Field("ssid")), "Casa");
          Type(static_cast<QLineEdit*>(Dialog.Field("password")), "se;creto");
          QCOMPARE(Form->edtText->text(), QString("WIFI:T:WPA;S:Casa;P:se\\;creto;;"));
          QCOMPARE(test::DecodeImage(Preview()),
                   std::vector<std::string>{"WIFI:T:WPA;S:Casa;P:se\\;creto;;"});
          static_cast<QComboBox*>(Dialog.Field("security"))->setCurrentIndex(1);
          QCOMPARE(Form->edtText->text(), QString("WIFI:T:SAE;S:Casa;P:se\\;creto;;"));
          QVERIFY(Dialog.Problems().isEmpty());
        },
        false);
    QCOMPARE(Form->edtText->text(), Before);  // Cancel
    WithDialog(
        Form->actNewWifi,
        [this](TPayloadDialog& Dialog) {
          Type(static_cast<QLineEdit*>(Dialog.Field("ssid")), "Casa");
          Type(static_cast<QLineEdit*>(Dialog.Field("password")), "secreto");
        },
        true);
    QCOMPARE(Form->edtText->text(), QString("WIFI:T:WPA;S:Casa;P:secreto;;"));
    QCOMPARE(Form->lblReadout->VisibleLines().front().Text, QString("Wi-Fi network “Casa”, WPA"));
    QVERIFY(Form->actEditPayload->isEnabled());
    QCOMPARE(Form->actEditPayload->text(), QString("&Edit Wi-Fi network…"));
  }

  // A payload typed or pasted is named, and its dialog opens with the fields parsed back.
  void editWhatWasTyped_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Named");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Value");
    QTest::newRow("location") << "geo:40.4168,-3.7038"
                              << "Location 40.4168, -3.7038"
                              << "lon"
                              << "-3.7038";
    QTest::newRow("phone") << "tel:+34-600-12-34-56"
                           << "Phone call to +34-600-12-34-56"
                           << "number"
                           << "+34-600-12-34-56";
    QTest::newRow("e-mail") << "mailto:ana@example.com?subject=Hola"
                            << "E-mail to ana@example.com"
                            << "subject"
                            << "Hola";
    QTest::newRow("sms") << "SMSTO:+34600123456:Hola"
                         << "SMS to +34600123456"
                         << "message"
                         << "Hola";
  }

  void editWhatWasTyped() {
    QFETCH(QString, Text);
    QFETCH(QString, Named);
    QFETCH(QString, Key);
    QFETCH(QString, Value);
    QVERIFY(!Form->actEditPayload->isEnabled());
    Paste(Form->edtText, Text);
    QCOMPARE(Form->lblReadout->VisibleLines().front().Text, Named);
    QVERIFY(Form->actEditPayload->isEnabled());
    WithDialog(
        Form->actEditPayload,
        [&](TPayloadDialog& Dialog) {
          QWidget* Field = Dialog.Field(Key.toStdString());
          if (auto* Edit = qobject_cast<QLineEdit*>(Field)) {
            QCOMPARE(Edit->text(), Value);
          } else {
            QCOMPARE(static_cast<QPlainTextEdit*>(Field)->toPlainText(), Value);
          }
        },
        true);
    QCOMPARE(Form->edtText->text(), Text);
  }

  // A contact's vCard lines travel in the text box whole, CRLF included.
  void newContact() {
    WithDialog(
        Form->actNewContact,
        [this](TPayloadDialog& Dialog) {
          // keyClicks types ASCII only; the accents come as input methods give them, at once.
          static_cast<QLineEdit*>(Dialog.Field("name"))->setText("Ana María López");
          Type(static_cast<QLineEdit*>(Dialog.Field("phone")), "+34 600 12 34 56");
        },
        true);
    const QString Card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:López;Ana María;;;\r\nFN:Ana María "
        "López\r\nTEL:+34 600 12 34 56\r\nEND:VCARD\r\n";
    QCOMPARE(Form->edtText->text(), Card);
    QCOMPARE(Form->cmbEncoding->currentIndex(), 4);  // UTF-8 without the mark
    QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{Card.toStdString()});
    QCOMPARE(Form->lblReadout->VisibleLines().front().Text, QString("Contact “Ana María López”"));
  }

  void accessibleNames() {
    const struct {
      QWidget* Control;
      QString Name;
    } Named[] = {
        {Form->edtText, "Link or text to make the QR code from"},
        {Form->edtQuietZone, "Quiet zone"},
        {Form->PaintBox1, "QR code"},
        {Form->Button1, "Save the QR code as a JPEG picture"},
        {Form->Buttonpdfhistoricos, "Hotel software"},
        {Form->Buttonabrirpdf, "Restaurant software"},
        {Form->Buttonimprimirpdf, "WhatsApp Ing. Quirvano"},
    };
    for (const auto& [Control, Name] : Named) {
      QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Control);
      QVERIFY(Interface != nullptr);
      QCOMPARE(Interface->text(QAccessible::Name), Name);
      QVERIFY2(!Interface->text(QAccessible::Description).isEmpty(), qPrintable(Name));
    }
    // On Linux a list is named by its value, and its caption reaches readers as its label.
    QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Form->cmbEncoding);
    QVERIFY(!List->text(QAccessible::Description).isEmpty());
    bool Labelled = false;
    for (const auto& [Other, Relation] : List->relations(QAccessible::Label)) {
      Labelled = Labelled || Other->text(QAccessible::Name) == "Encoding";
    }
    QVERIFY(Labelled);
    QCOMPARE(Form->Label1->buddy(), Form->edtText);
    QCOMPARE(Form->Label2->buddy(), Form->cmbEncoding);
    QCOMPARE(Form->Label3->buddy(), Form->edtQuietZone);
    QAccessibleInterface* Preview = QAccessible::queryAccessibleInterface(Form->PaintBox1);
    QCOMPARE(Preview->role(), QAccessible::Graphic);
    QCOMPARE(Preview->text(QAccessible::Description), Form->lblReadout->Text());
    QAccessibleInterface* Readout = QAccessible::queryAccessibleInterface(Form->lblReadout);
    QCOMPARE(Readout->role(), QAccessible::StaticText);
    QCOMPARE(Readout->text(QAccessible::Name), Form->lblReadout->Text());
  }

  // A change of the readout reaches screen readers as a change of the label's name, which Qt
  // announces (NameChanged) where an accessibility bus listens.
  void theReadoutIsAnnounced() {
    QAccessibleInterface* Readout = QAccessible::queryAccessibleInterface(Form->lblReadout);
    Paste(Form->edtText, "12345");
    QCOMPARE(Readout->text(QAccessible::Name),
             QString("Version 1 · 21 × 21 modules · numeric · 5 of 41 digits · level L"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form->PaintBox1)->text(QAccessible::Description),
             Readout->text(QAccessible::Name));
  }

  void thePreviewMenuOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  }

  void thePreviewMenuOpensFromTheKeyboard() {
    QFETCH(int, Key);
    QFETCH(int, Modifiers);
    Form->PaintBox1->setFocus();
    QCOMPARE(QApplication::focusWidget(), Form->PaintBox1);
    QTest::keyClick(Form->PaintBox1, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));
    QTRY_VERIFY(Form->PopupMenu1->isVisible());
    Form->PopupMenu1->hide();
  }

  // The focused preview shows a frame on the screen; the JPEG save still takes the bare picture.
  void theFocusedPreviewShowsAFrame() {
    const QPoint Edge(1, Form->PaintBox1->height() - 2);  // white below the symbol
    QCOMPARE(Preview().pixel(Edge), qRgb(255, 255, 255));
    Form->PaintBox1->setFocus();
    QCOMPARE(QApplication::focusWidget(), Form->PaintBox1);
    QVERIFY(Preview().pixel(Edge) != qRgb(255, 255, 255));
    Hooks->Answers.push_back(QStringLiteral("enfocado"));
    QTest::keySequence(Form.get(), QKeySequence::Save);
    QVERIFY(Hooks->Errors.empty());
    const QImage Saved(PathOf("enfocado.jpg"));
    QVERIFY(!Saved.isNull());
    QVERIFY(qGray(Saved.pixel(Edge)) > 240);
  }

  // Characters are counted as characters: an emoji is one, not two UTF-16 units.
  void theReadoutCountsCharacters_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QString>("Warning");
    QTest::newRow("one emoji") << "Hi 😀" << 3 << "1 character left out by this encoding";
    QTest::newRow("two emoji, a letter") << "😀1😀b" << 1 << "3 characters left out by this encoding";
    QTest::newRow("nothing left, numeric")
        << "abca" << 1 << "The code holds nothing: this encoding cannot hold “a”, “b”, “c”";
    QTest::newRow("nothing left, emoji")
        << "😀" << 3 << "The code holds nothing: this encoding cannot hold “😀”";
    QTest::newRow("nothing left, blank")
        << "a b" << 1 << "The code holds nothing: this encoding cannot hold “a”, U+0020, “b”";
  }

  void theReadoutCountsCharacters() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(QString, Warning);
    PickEncoding(Encoding);
    Paste(Form->edtText, Text);
    const QStringList Lines = Form->lblReadout->Text().split(u'\n');
    QCOMPARE(Lines.size(), 2);
    QCOMPARE(Lines[0], Warning);
  }

  // ctest runs this at scale 2 on a 1600 x 1000 screen (TAVOLUX_SMALL_SCREEN): the window opens
  // inside the available area, shrunk, with its title bar on the screen.
  void opensWithinTheScreen() {
    if (qEnvironmentVariableIsEmpty("TAVOLUX_SMALL_SCREEN")) {
      QSKIP("run by ctest on a small screen at scale 2");
    }
    const QRect Area = Form->screen()->availableGeometry();
    QVERIFY2(Area.width() < 942, "the screen should be too small for the design size");
    QVERIFY(Area.contains(Form->frameGeometry()));
    QVERIFY(Form->frameGeometry().left() >= 0 && Form->frameGeometry().top() >= 0);
    QVERIFY(Form->PaintBox1->height() > 0);
  }
};

QTEST_MAIN(TMenuTest)
#include "MenuTest.moc"

// SPDX-License-Identifier: MIT
// The program's own messages in the user's language: English sources, Spanish from Qt Linguist,
// Qt's own Spanish for the standard dialogs, and the window's captions left as they are.

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "app/platform/Align.h"
#include "app/platform/Application.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

const QLocale SPANISH(QLocale::Spanish, QLocale::Spain);
const QLocale ENGLISH(QLocale::English, QLocale::UnitedStates);
const QLocale GERMAN(QLocale::German, QLocale::Germany);

const QStringList ENGLISH_CAPTIONS{" Link or text to make the QR code from:",
                                   "E&ncoding",
                                   "&Quiet zone",
                                   "Preview",
                                   " Press Esc to quit ",
                                   "Save the QR code as a JPEG picture",
                                   "Numeric"};

// The captions of the standard OK and Cancel buttons.
QStringList StandardButtons() {
  QDialogButtonBox Box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  return {Box.button(QDialogButtonBox::Ok)->text().remove(u'&'),
          Box.button(QDialogButtonBox::Cancel)->text().remove(u'&')};
}

}  // namespace

class TLanguageTest : public test::TWindowFixture {
  Q_OBJECT

 private slots:
  void cleanupTestCase() { platform::LoadTranslations(ENGLISH); }

  void messages_data() {
    QTest::addColumn<QLocale>("Locale");
    QTest::addColumn<QString>("Readout");
    QTest::addColumn<QString>("Warning");
    QTest::addColumn<QString>("TooLong");
    QTest::addColumn<QString>("NoSymbol");
    QTest::addColumn<QStringList>("Buttons");
    QTest::addColumn<QString>("Menu");
    QTest::addColumn<bool>("Own");              // the program has the language
    QTest::addColumn<QStringList>("Captions");  // Label1..5, Button1, the list's item 1
    QTest::newRow("English") << ENGLISH
                             << "Version 1 · 21 × 21 modules · numeric · 11 of 41 digits · level L"
                             << "9 characters left out by this encoding"
                             << "Too long by 1 digit: 7090 digits, at most 7089 fit"
                             << "There is no QR code to save.\nToo long by 1 digit: 7090 digits, "
                                "at most 7089 fit"
                             << QStringList{"OK", "Cancel"} << "Copy image" << true
                             << ENGLISH_CAPTIONS;
    // A language without a translation of the program's own: English messages, plurals
    // included, beside Qt's own dialogs in that language.
    QTest::newRow("German") << GERMAN
                            << "Version 1 · 21 × 21 modules · numeric · 11 of 41 digits · level L"
                            << "9 characters left out by this encoding"
                            << "Too long by 1 digit: 7090 digits, at most 7089 fit"
                            << "There is no QR code to save.\nToo long by 1 digit: 7090 digits, "
                               "at most 7089 fit"
                            << QStringList{"OK", "Abbrechen"} << "Copy image" << false
                            << ENGLISH_CAPTIONS;
    QTest::newRow("Spanish")
        << SPANISH << "Versión 1 · 21 × 21 módulos · numérico · 11 de 41 dígitos · nivel L"
        << "9 caracteres omitidos por esta codificación"
        << "Texto demasiado largo: sobra 1 dígito (7090 dígitos, caben 7089 como máximo)"
        << "No hay ningún código QR que guardar.\nTexto demasiado largo: sobra 1 dígito (7090 "
           "dígitos, caben 7089 como máximo)"
        << QStringList{"Aceptar", "Cancelar"} << "Copiar imagen" << true
        << QStringList{" link sobre el que queremos generar el QR:",
                       "Co&dificación",
                       "&Zona de silencio",
                       "Vista previa",
                       " para salir pulse la tecla Esc ",
                       "grabar el QR en imagen jpg",
                       "Numérica"};
  }

  // The window made after the locale's translations are loaded speaks its language in the
  // readout, the error box, the menu and the standard dialogs; its own captions do not change.
  void messages() {
    QFETCH(QLocale, Locale);
    QFETCH(QString, Readout);
    QFETCH(QString, Warning);
    QFETCH(QString, TooLong);
    QFETCH(QString, NoSymbol);
    QFETCH(QStringList, Buttons);
    QFETCH(QString, Menu);
    QFETCH(bool, Own);
    QCOMPARE(platform::LoadTranslations(Locale), Own);
    Form = std::make_unique<TForm1>();  // built in the new language
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));

    PickEncoding(1);
    Paste(Form->edtText, "Tlf. +34 600 123 456");
    QCOMPARE(Form->lblReadout->Text(), Warning + "\n" + Readout);
    Paste(Form->edtText, QString(7090, u'5'));
    QCOMPARE(Form->lblReadout->Text(), TooLong);
    Save(QStringLiteral("qr"));
    QCOMPARE(Hooks->Errors, std::vector<QString>{NoSymbol});
    QCOMPARE(StandardButtons(), Buttons);
    QCOMPARE(Form->actCopyImage->text(), Menu);

    // The captions speak the same language, in the places of the stored layout.
    QFETCH(QStringList, Captions);
    QCOMPARE((QStringList{Form->Label1->text(), Form->Label2->text(), Form->Label3->text(),
                          Form->Label4->text(), Form->Label5->text(), Form->Button1->text(),
                          Form->cmbEncoding->itemText(1)}),
             Captions);
    QCOMPARE(Form->Label1->pos(), QPoint(8, 13));
    QCOMPARE(Form->Label2->pos(), QPoint(8, 69));
    QCOMPARE(Form->Label3->pos(), QPoint(184, 69));
    QCOMPARE(Form->edtText->geometry(), QRect(8, 32, 265, 21));
    QCOMPARE(Form->cmbEncoding->geometry(), QRect(8, 88, 145, 21));
    QCOMPARE(Form->Button1->geometry(), QRect(4, 163, 306, 33));
    // Every caption fits the left column.
    for (const QLabel* Label : {Form->Label1, Form->Label2, Form->Label3}) {
      QVERIFY2(Label->geometry().right() < Form->Panel1->width(), qPrintable(Label->text()));
    }
  }

  // The reason the system gives for a failed save is said in the message's language, whatever
  // the system's own locale.
  void systemReasonsInTheMessagesLanguage_data() {
    QTest::addColumn<QLocale>("Locale");
    QTest::addColumn<QString>("Sentence");
    QTest::addColumn<QString>("Reason");
    QTest::newRow("English") << ENGLISH << "Cannot create file"
                             << "File name too long";
    QTest::newRow("Spanish") << SPANISH << "No se puede crear el archivo"
                             << "Nombre de archivo demasiado largo";
  }

  void systemReasonsInTheMessagesLanguage() {
    QFETCH(QLocale, Locale);
    QFETCH(QString, Sentence);
    QFETCH(QString, Reason);
    platform::LoadTranslations(Locale);
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    RaizExe = QDir::toNativeSeparators(Dir->path());
    Save(QString(300, u'n'));  // longer than any file system takes
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QVERIFY2(Hooks->Errors[0].contains(Sentence) && Hooks->Errors[0].endsWith(Reason),
             qPrintable(Hooks->Errors[0]));
    QVERIFY(Files().isEmpty());
  }

  // Screen readers hear the captions without the blanks that space them on the screen, and the
  // underlined letters of the window (menu bar, captions) are all different, in both languages.
  void captionsForScreenReadersAndMnemonics_data() {
    QTest::addColumn<QLocale>("Locale");
    QTest::newRow("English") << ENGLISH;
    QTest::newRow("Spanish") << SPANISH;
  }

  void captionsForScreenReadersAndMnemonics() {
    QFETCH(QLocale, Locale);
    platform::LoadTranslations(Locale);
    Form = std::make_unique<TForm1>();
    for (const QLabel* Label :
         {Form->Label1, Form->Label2, Form->Label3, Form->Label4, Form->Label5}) {
      QAccessibleInterface* Reader =
          QAccessible::queryAccessibleInterface(const_cast<QLabel*>(Label));
      const QString Name = Reader->text(QAccessible::Name);
      QVERIFY2(!Name.isEmpty() && Name == Name.trimmed() && !Name.contains(u'&'), qPrintable(Name));
    }
    QStringList Captions;
    for (const QAction* Menu : Form->MainMenu1->actions()) {
      Captions << Menu->text();
    }
    for (const QLabel* Label : Form->findChildren<QLabel*>()) {
      Captions << Label->text();
    }
    for (const QAbstractButton* Button : Form->findChildren<QAbstractButton*>()) {
      Captions << Button->text();
    }
    QSet<QChar> Keys;
    int Marked = 0;
    for (const QString& Caption : Captions) {
      const qsizetype At = Caption.indexOf(QRegularExpression("&[^&]"));
      if (At < 0) {
        continue;
      }
      ++Marked;
      const QChar Key = Caption[At + 1].toLower();
      QVERIFY2(!Keys.contains(Key), qPrintable(Caption));
      Keys.insert(Key);
    }
    QVERIFY(Marked >= 6);  // the four menus and the two captions
  }

  // The program picks the language of the system's locale (LANG, LC_ALL, LC_MESSAGES): ctest runs
  // this test once with a Spanish and once with an English locale and names the language
  // expected in TAVOLUX_EXPECTED_LANGUAGE.
  void theSystemLocaleChooses() {
    const QString Expected = qEnvironmentVariable("TAVOLUX_EXPECTED_LANGUAGE");
    if (Expected.isEmpty()) {
      QSKIP("run by ctest with a locale set");
    }
    QVERIFY(platform::LoadTranslations(QLocale::system()));
    Form = std::make_unique<TForm1>();
    QCOMPARE(Form->actCopyImage->text(),
             Expected == "es" ? QString("Copiar imagen") : QString("Copy image"));
    QCOMPARE(StandardButtons().value(0), Expected == "es" ? QString("Aceptar") : QString("OK"));
  }
};

QTEST_MAIN(TLanguageTest)
#include "LanguageTest.moc"

// SPDX-License-Identifier: MIT
// The program's own messages in the user's language: English sources, Spanish from Qt Linguist,
// Qt's own Spanish for the standard dialogs, and the window's captions left as they are.

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/platform/Application.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

const QLocale SPANISH(QLocale::Spanish, QLocale::Spain);
const QLocale ENGLISH(QLocale::English, QLocale::UnitedStates);
const QLocale GERMAN(QLocale::German, QLocale::Germany);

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
    QTest::addColumn<bool>("Own");  // the program has the language
    QTest::newRow("English") << ENGLISH << "Version 1 · 21 × 21 modules · numeric · 11 of 41 digits"
                             << "9 characters left out by this encoding"
                             << "Too long by 1 digit: 7090 digits, at most 7089 fit"
                             << "There is no QR code to save.\nToo long by 1 digit: 7090 digits, "
                                "at most 7089 fit"
                             << QStringList{"OK", "Cancel"} << "Copy image" << true;
    // A language without a translation of the program's own: English messages, plurals
    // included, beside Qt's own dialogs in that language.
    QTest::newRow("German") << GERMAN << "Version 1 · 21 × 21 modules · numeric · 11 of 41 digits"
                            << "9 characters left out by this encoding"
                            << "Too long by 1 digit: 7090 digits, at most 7089 fit"
                            << "There is no QR code to save.\nToo long by 1 digit: 7090 digits, "
                               "at most 7089 fit"
                            << QStringList{"OK", "Abbrechen"} << "Copy image" << false;
    QTest::newRow("Spanish")
        << SPANISH << "Versión 1 · 21 × 21 módulos · numérico · 11 de 41 dígitos"
        << "9 caracteres omitidos por esta codificación"
        << "Texto demasiado largo: sobra 1 dígito (7090 dígitos, caben 7089 como máximo)"
        << "No hay ningún código QR que guardar.\nTexto demasiado largo: sobra 1 dígito (7090 "
           "dígitos, caben 7089 como máximo)"
        << QStringList{"Aceptar", "Cancelar"} << "Copiar imagen" << true;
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
    Paste(Form->edtText, "Tel: +34 600 123 456");
    QCOMPARE(Form->lblReadout->Text(), Readout + "\n" + Warning);
    Paste(Form->edtText, QString(7090, u'5'));
    QCOMPARE(Form->lblReadout->Text(), TooLong);
    Save(QStringLiteral("qr"));
    QCOMPARE(Hooks->Errors, std::vector<QString>{NoSymbol});
    QCOMPARE(StandardButtons(), Buttons);
    QCOMPARE(Form->actCopyImage->text(), Menu);

    // The window's own texts stay exactly as they stand.
    QCOMPARE(Form->Label1->text(), QString(" link sobre el que queremos generar el QR:"));
    QCOMPARE(Form->Label2->text(), QString("Encoding"));
    QCOMPARE(Form->Label3->text(), QString("Quiet zone"));
    QCOMPARE(Form->Label4->text(), QString("Preview"));
    QCOMPARE(Form->Button1->text(), QString("grabar el QR en imagen jpg"));
    QCOMPARE(Form->cmbEncoding->itemText(1), QString("Numeric"));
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

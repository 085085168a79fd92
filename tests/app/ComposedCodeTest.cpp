// SPDX-License-Identifier: MIT
// A payload made in its dialog, beyond ASCII, goes into the code as UTF-8 behind the ECI
// designator 26, which zbar and jsQR both show as typed; an ASCII one goes in as it is. Text typed
// into the box keeps the encoding options as they always were.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/Readers.h"

using namespace tavolux;

namespace {

using TFields = std::map<QString, QString>;

// Fills a text field of the dialog as an input method would, at once.
void Fill(QWidget* Field, const QString& Value) {
  if (auto* Line = qobject_cast<QLineEdit*>(Field)) {
    Line->setText(Value);
  } else if (auto* Box = qobject_cast<QPlainTextEdit*>(Field)) {
    Box->setPlainText(Value);
  }
}

}  // namespace

Q_DECLARE_METATYPE(TFields)

class TComposedCodeTest : public test::TWindowFixture {
  Q_OBJECT

  // Opens the dialog of Opener, fills Fields and closes it with OK.
  void Compose(QAction* Opener, const TFields& Fields) {
    bool Ran = false;
    QTimer::singleShot(0, this, [&] {
      auto* Dialog = Form->findChild<TPayloadDialog*>();
      QVERIFY(Dialog != nullptr);
      for (const auto& [Key, Value] : Fields) {
        QWidget* Field = Dialog->Field(Key.toStdString());
        QVERIFY2(Field != nullptr, qPrintable(Key));
        Fill(Field, Value);
      }
      QVERIFY2(Dialog->Problems().isEmpty(), qPrintable(Dialog->Problems()));
      Ran = true;
      Dialog->accept();
    });
    Opener->trigger();
    QVERIFY(Ran);
  }

  // What zbar and jsQR show for the preview.
  void ExpectShown(const QString& Shown) {
    const QImage Picture = Preview();
    const QImage Grey = Picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::uint8_t> Pixels;
    for (int Y = 0; Y < Grey.height(); ++Y) {
      Pixels.insert(Pixels.end(), Grey.constScanLine(Y), Grey.constScanLine(Y) + Grey.width());
    }
    QCOMPARE(test::ZbarTexts(Pixels, Grey.width(), Grey.height()),
             std::vector<std::string>{Shown.toStdString()});
    const QString Png = PathOf("preview.png");
    QVERIFY(Picture.save(Png, "PNG"));
    const test::TJsqrReading Jsqr = test::JsqrTexts({Png.toStdString()});
    if (!Jsqr.Ran) {
      if (test::ReadersRequired()) {
        QFAIL(Jsqr.Problem.c_str());
      }
      QSKIP(Jsqr.Problem.c_str());
    }
    QVERIFY2(Jsqr.Texts.front().has_value(), "jsQR finds no code");
    QCOMPARE(QString::fromStdString(*Jsqr.Texts.front()), Shown);
  }

 private slots:
  void payloadsShowAsTyped_data() {
    QTest::addColumn<QString>("Action");
    QTest::addColumn<TFields>("Fields");
    QTest::addColumn<QString>("Shown");
    QTest::addColumn<bool>("Eci");
    QTest::newRow("wifi_latin") << "actNewWifi"
                                << TFields{{"ssid", "Café Guests"}, {"password", "tea;time"}}
                                << "WIFI:T:WPA;S:Café Guests;P:tea\\;time;;" << true;
    QTest::newRow("wifi_ascii") << "actNewWifi" << TFields{{"ssid", "Home"}, {"password", "secret"}}
                                << "WIFI:T:WPA;S:Home;P:secret;;" << false;
    QTest::newRow("contact_german_greek")
        << "actNewContact" << TFields{{"name", "Jürgen Groß"}, {"org", "Ελληνική Εταιρεία"}}
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Groß;Jürgen;;;\r\nFN:Jürgen Groß\r\n"
           "ORG:Ελληνική Εταιρεία\r\nEND:VCARD\r\n"
        << true;
    QTest::newRow("sms_arabic_emoji")
        << "actNewSms" << TFields{{"number", "+34600123456"}, {"message", "مرحبا 👋"}}
        << "SMSTO:+34600123456:مرحبا 👋" << true;
  }

  void payloadsShowAsTyped() {
    QFETCH(QString, Action);
    QFETCH(TFields, Fields);
    QFETCH(QString, Shown);
    QFETCH(bool, Eci);
    auto* Opener = Form->findChild<QAction*>(Action);
    QVERIFY(Opener != nullptr);
    Compose(Opener, Fields);
    QCOMPARE(Form->edtText->text(), Shown);
    QCOMPARE(Form->lblReadout->Text().contains("ECI UTF-8"), Eci);
    ExpectShown(Shown);
  }

  // Once the user types into the composed text, it is typed text: UTF-8 without the mark and
  // without the designator, as the option has always written it; the composed text itself,
  // brought back, gets the designator again.
  void typedTextKeepsTheOption() {
    Compose(Form->actNewWifi, {{"ssid", "Café"}, {"password", "tea"}});
    const QString Composed = Form->edtText->text();
    QVERIFY(Form->lblReadout->Text().contains("ECI UTF-8"));
    Form->edtText->setFocus();
    Form->edtText->end(false);
    QTest::keyClick(Form->edtText, Qt::Key_X);
    QCOMPARE(Form->cmbEncoding->currentIndex(), 4);
    QVERIFY(!Form->lblReadout->Text().contains("ECI"));
    QCOMPARE(test::DecodeImage(Preview()),
             std::vector<std::string>{(Composed + "x").toStdString()});
    QTest::keyClick(Form->edtText, Qt::Key_Backspace);
    QVERIFY(Form->lblReadout->Text().contains("ECI UTF-8"));
    // Another option for the same text drops the designator, as the option says.
    PickEncoding(5);
    QVERIFY(!Form->lblReadout->Text().contains("ECI"));
  }

  // A code read back, of UTF-8 beyond ASCII, is made again behind the designator: readers show the
  // text as it was read, not as their guess of its character set.
  void readCodeShowsAsRead() {
    Compose(Form->actNewWifi, {{"ssid", "Café"}, {"password", "tea"}});
    const QString Composed = Form->edtText->text();
    const QString Png = PathOf("composed.png");
    QVERIFY(Preview().save(Png, "PNG"));
    // Another payload made since, so that the one read is not the one the dialog made last.
    Compose(Form->actNewWifi, {{"ssid", "Niño"}, {"password", "tea"}});
    Hooks->OpenAnswers.push_back(Png);
    Form->actReadPicture->trigger();
    QCOMPARE(Form->edtText->text(), Composed);
    QVERIFY(Form->lblReadout->Text().contains("ECI UTF-8"));
    ExpectShown(Composed);
  }
};

QTEST_MAIN(TComposedCodeTest)
#include "ComposedCodeTest.moc"

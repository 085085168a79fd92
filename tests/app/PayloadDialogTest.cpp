// SPDX-License-Identifier: MIT
// The payload dialogs on texts that other programs wrote: Code → Edit opens without touching the
// text, OK without a change keeps it byte for byte, and a change rewrites only its own field;
// the problems line as screen readers hear it; messages that name the real fault; the typed form
// of a time kept for the next Edit; every recipient of a mailto: named; CJK names in N.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "app/Readout.h"
#include "app/platform/Application.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;

namespace {

// What screen readers were told, caught by an update handler.
std::vector<std::pair<QObject*, QAccessible::Event>>* Heard = nullptr;

void Listen(QAccessibleEvent* Event) {
  if (Heard != nullptr) {
    Heard->emplace_back(Event->object(), Event->type());
  }
}

const QString ANDROID_CARD =
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Smith;John;;;\r\nFN:John Smith\r\n"
    "TEL;CELL:+1-555-010-0199\r\nTEL;WORK:+1 555 010 0123\r\n"
    "EMAIL;HOME:john@example.com\r\nEMAIL;WORK:j.smith@example.org\r\n"
    "ORG:Example Corp\\, Inc.;Sales\r\nBDAY:1980-04-12\r\nEND:VCARD\r\n";

// Android's export of a name beyond ASCII: vCard 2.1 in quoted-printable UTF-8.
const QString ANDROID_QP_CARD =
    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:P=C3=A9rez;Jos=C3=A9;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 P=C3=A9rez\r\n"
    "TEL;CELL:600123456\r\nTEL;HOME:910000000\r\nEND:VCARD\r\n";

const QString IOS_CARD =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.1//EN\r\n"
    "N:Appleseed;Johnny;;;\r\nFN:Johnny Appleseed\r\n"
    "item1.EMAIL;type=INTERNET;type=pref:johnny@example.com\r\n"
    "item1.X-ABLabel:_$!<Other>!$_\r\n"
    "TEL;type=CELL;type=VOICE;type=pref:(408) 555-0199\r\n"
    "TEL;type=IPHONE;type=CELL;type=VOICE:(408) 555-0100\r\nEND:VCARD\r\n";

const QString OUTLOOK_CARD =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN;CHARSET=utf-8:Müller;Jürgen;;Dr.;\r\n"
    "FN;CHARSET=utf-8:Dr. Jürgen Müller\r\nTITLE:Engineer\r\n"
    "NOTE:Met at the trade fair in Hannover\\, stand 12. Interested in the new ca\r\n"
    " talogue.\r\nX-MS-IMADDRESS:juergen@im.example\r\nEND:VCARD\r\n";

const QString CALENDAR =
    "BEGIN:VCALENDAR\r\nPRODID:-//Google Inc//Google Calendar 70.9054//EN\r\nVERSION:2.0\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Madrid\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\n"
    "TZOFFSETTO:+0100\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
    "END:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20261224T170000Z\r\nDTEND:20261224T220000Z\r\nRRULE:FREQ=YEARLY\r\n"
    "UID:4kq2c1v8@google.com\r\nSUMMARY:Cena de Nochebuena\r\nBEGIN:VALARM\r\n"
    "ACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Text with From replaced by To.
QString With(QString Text, const QString& From, const QString& To) {
  const qsizetype At = Text.indexOf(From);
  return At < 0 ? QString() : Text.replace(At, From.size(), To);
}

}  // namespace

class TPayloadDialogTest : public test::TWindowFixture {
  Q_OBJECT

  // Runs Act on the open dialog, then closes it with OK or Cancel.
  void WithDialog(QAction* Opener, const std::function<void(TPayloadDialog&)>& Act, bool Ok) {
    bool Ran = false;
    QTimer::singleShot(0, this, [&] {
      auto* Dialog = Form->findChild<TPayloadDialog*>();
      QVERIFY(Dialog != nullptr);
      Act(*Dialog);
      Ran = true;
      if (Ok) {
        QVERIFY(Dialog->Problems().isEmpty());
        Dialog->accept();
      } else {
        Dialog->reject();
      }
    });
    Opener->trigger();
    QVERIFY(Ran);
  }

  // Sets a field as typing or picking would.
  static void SetField(TPayloadDialog& Dialog, const QString& Key, const QString& Value) {
    QWidget* Field = Dialog.Field(Key.toStdString());
    if (auto* Edit = qobject_cast<QLineEdit*>(Field)) {
      Edit->setFocus();
      Edit->selectAll();
      Edit->insert(Value);
    } else if (auto* Area = qobject_cast<QPlainTextEdit*>(Field)) {
      Area->setPlainText(Value);
    } else if (auto* Box = qobject_cast<QComboBox*>(Field)) {
      Box->setCurrentIndex(Box->findData(Value));
    }
  }

 private slots:
  // Code → Edit on texts of other makers: nothing changes while the dialog is open, OK keeps the
  // text byte for byte, and an edit rewrites its own line or value only.
  void editKeepsWhatTheDialogCannotShow_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("Value");
    QTest::addColumn<QString>("Edited");
    QTest::newRow("Android vCard, phone")
        << ANDROID_CARD << "phone"
        << "+1 555 010 0100"
        << With(ANDROID_CARD, "TEL;CELL:+1-555-010-0199", "TEL;CELL:+1 555 010 0100");
    QTest::newRow("Android vCard 2.1 quoted-printable, name")
        << ANDROID_QP_CARD << "name"
        << "José Pérez Ruiz"
        << With(With(ANDROID_QP_CARD, "QUOTED-PRINTABLE:P=C3=A9rez;Jos=C3=A9;;;",
                     "QUOTED-PRINTABLE:Ruiz;Jos=C3=A9 P=C3=A9rez;;;"),
                "Jos=C3=A9 P=C3=A9rez\r\n", "Jos=C3=A9 P=C3=A9rez Ruiz\r\n");
    QTest::newRow("iOS vCard, e-mail")
        << IOS_CARD << "email"
        << "j.a@example.com" << With(IOS_CARD, "pref:johnny@example.com", "pref:j.a@example.com");
    QTest::newRow("Outlook vCard, job title")
        << OUTLOOK_CARD << "title"
        << "Lead engineer" << With(OUTLOOK_CARD, "TITLE:Engineer", "TITLE:Lead engineer");
    QTest::newRow("calendar export, title")
        << CALENDAR << "summary"
        << "Cena de Navidad"
        << With(CALENDAR, "SUMMARY:Cena de Nochebuena", "SUMMARY:Cena de Navidad");
    QTest::newRow("Android Wi-Fi, password") << "WIFI:S:MyHome;T:WPA;P:correct horse;H:false;;"
                                             << "password"
                                             << "battery"
                                             << "WIFI:S:MyHome;T:WPA;P:battery;H:false;;";
    QTest::newRow("iOS Wi-Fi, security") << "WIFI:T:WPA;S:Guest Net;P:\"welcome\";;"
                                         << "security"
                                         << "wpa3"
                                         << "WIFI:T:SAE;S:Guest Net;P:\"welcome\";;";
    QTest::newRow("mailto with a copy, subject")
        << "mailto:ana@example.com?cc=bo@example.com&subject=Hola"
        << "subject"
        << "Adios"
        << "mailto:ana@example.com?cc=bo@example.com&subject=Adios";
  }

  void editKeepsWhatTheDialogCannotShow() {
    QFETCH(QString, Text);
    QFETCH(QString, Key);
    QFETCH(QString, Value);
    QFETCH(QString, Edited);
    QVERIFY(!Edited.isEmpty());
    Form->edtText->setFocus();
    Form->edtText->setText(Text);  // as a read code or a paste puts it
    QVERIFY(Form->actEditPayload->isEnabled());
    const int Encoding = Form->cmbEncoding->currentIndex();
    WithDialog(
        Form->actEditPayload, [&](TPayloadDialog&) { QCOMPARE(Form->edtText->text(), Text); },
        true);
    QCOMPARE(Form->edtText->text(), Text);
    QCOMPARE(Form->cmbEncoding->currentIndex(), Encoding);
    WithDialog(
        Form->actEditPayload,
        [&](TPayloadDialog& Dialog) {
          SetField(Dialog, Key, Value);
          QCOMPARE(Form->edtText->text(), Edited);  // the window follows
        },
        true);
    QCOMPARE(Form->edtText->text(), Edited);
  }

  // A phone's quoted-printable name is named as written, not as its =XX codes.
  void aQuotedPrintableNameIsRead() {
    Form->edtText->setText(ANDROID_QP_CARD);
    QVERIFY2(Form->lblReadout->Text().startsWith("Contact “José Pérez”"),
             qPrintable(Form->lblReadout->Text()));
  }

  // The problems line is read out: its name and description are the problems, and a change is
  // announced.
  void theProblemsAreAnnounced() {
    std::vector<std::pair<QObject*, QAccessible::Event>> Events;
    Heard = &Events;
    QAccessible::installUpdateHandler(&Listen);
    QAccessible::setActive(true);
    WithDialog(
        Form->actNewWifi,
        [&](TPayloadDialog& Dialog) {
          auto* Problems = Dialog.findChild<QLabel*>("Problems");
          QVERIFY(Problems != nullptr);
          QAccessibleInterface* Said = QAccessible::queryAccessibleInterface(Problems);
          QCOMPARE(Said->text(QAccessible::Name), Dialog.Problems());
          QCOMPARE(Said->text(QAccessible::Description), Dialog.Problems());
          QVERIFY(Dialog.Problems().contains("Network name (SSID): required"));
          Events.clear();
          SetField(Dialog, "ssid", "Casa");
          QVERIFY(!Dialog.Problems().contains("Network name"));
          QCOMPARE(Said->text(QAccessible::Name), Dialog.Problems());
          QCOMPARE(Said->text(QAccessible::Description), Dialog.Problems());
          // Told once: told twice, a reader says it twice.
          const auto Told = [&](QAccessible::Event Type) {
            return std::count(Events.begin(), Events.end(),
                              std::pair<QObject*, QAccessible::Event>(Problems, Type)) == 1;
          };
          // Events flow only where an accessibility bus listens (a desktop, not offscreen).
          if (QAccessible::isActive()) {
            QVERIFY(Told(QAccessible::NameChanged));
            QVERIFY(Told(QAccessible::DescriptionChanged));
          }
        },
        false);
    QAccessible::installUpdateHandler(nullptr);
    Heard = nullptr;
  }

  // Two fields that do not go together are named as such, in both languages.
  void conflictsAreNamed_data() {
    QTest::addColumn<bool>("Spanish");
    QTest::addColumn<bool>("Event");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("open network with a password")
        << false << false
        << "Password: an open network has no password: choose its security, or leave the "
           "password empty";
    QTest::newRow("red abierta con contraseña")
        << true << false
        << "Contraseña: una red abierta no tiene contraseña: elija su seguridad o deje la "
           "contraseña vacía";
    QTest::newRow("zone at the start only")
        << false << true
        << "Ends: give a time zone (Z or +01:00) at both the start and the end, or at neither";
    QTest::newRow("zona solo al inicio")
        << true << true
        << "Termina: indique una zona horaria (Z o +01:00) tanto al inicio como al final, o en "
           "ninguno";
  }

  void conflictsAreNamed() {
    QFETCH(bool, Spanish);
    QFETCH(bool, Event);
    QFETCH(QString, Expected);
    if (Spanish) {
      platform::LoadTranslations(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    WithDialog(
        Event ? Form->actNewEvent : Form->actNewWifi,
        [&](TPayloadDialog& Dialog) {
          if (Event) {
            SetField(Dialog, "summary", "Cena");
            SetField(Dialog, "start", "2026-12-24 18:00Z");
            SetField(Dialog, "end", "2026-12-24 20:00");
          } else {
            SetField(Dialog, "ssid", "Casa");
            SetField(Dialog, "password", "secreto");
            SetField(Dialog, "security", "none");
          }
          QCOMPARE(Dialog.Problems(), Expected);
        },
        false);
  }

  // A time typed with an offset is written in UTC, and Edit shows it as it was typed.
  void aTypedOffsetComesBackAsTyped() {
    WithDialog(
        Form->actNewEvent,
        [&](TPayloadDialog& Dialog) {
          SetField(Dialog, "summary", "Llamada");
          SetField(Dialog, "start", "2026-12-24 18:00+05:00");
        },
        true);
    const QString Text =
        "BEGIN:VEVENT\r\nSUMMARY:Llamada\r\nDTSTART:20261224T130000Z\r\n"
        "END:VEVENT\r\n";
    QCOMPARE(Form->edtText->text(), Text);
    WithDialog(
        Form->actEditPayload,
        [&](TPayloadDialog& Dialog) {
          QCOMPARE(static_cast<QLineEdit*>(Dialog.Field("start"))->text(),
                   QString("2026-12-24 18:00+05:00"));
        },
        true);
    QCOMPARE(Form->edtText->text(), Text);
  }

  // A copy to another address is shown, never hidden behind the first address.
  void everyRecipientIsNamed() {
    Paste(Form->edtText, "mailto:a@example.com?cc=evil@x.com");
    QVERIFY2(Form->lblReadout->Text().startsWith("E-mail to a@example.com, copy to evil@x.com"),
             qPrintable(Form->lblReadout->Text()));
    WithDialog(
        Form->actNewEmail,
        [&](TPayloadDialog& Dialog) {
          SetField(Dialog, "to", "a@example.com?cc=evil@x.com");
          QCOMPARE(Dialog.Problems(), QString("To: not in the right form"));
          QVERIFY(Dialog.Text().isEmpty());
        },
        false);
  }

  void aJapaneseNameStartsWithTheFamilyName() {
    WithDialog(
        Form->actNewContact, [&](TPayloadDialog& Dialog) { SetField(Dialog, "name", "山田 太郎"); },
        true);
    QVERIFY2(Form->edtText->text().contains("\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\n"),
             qPrintable(Form->edtText->text()));
  }
};

QTEST_MAIN(TPayloadDialogTest)
#include "PayloadDialogTest.moc"

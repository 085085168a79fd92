// SPDX-License-Identifier: MIT
// The menu bar: every command of the window, with a mnemonic each and the platform's standard
// shortcuts for the common ones, and the About box.

#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include "app/MainForm.h"
#include "app/PayloadDialog.h"
#include "app/Settings.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "qrcode/Describe.h"
#include "qrcode/Mode.h"

namespace tavolux {

namespace {

// The licence, as the LICENSE file at the root of the sources says it, built into the program.
QString LicenceText() {
  QFile File(QStringLiteral(":/tavolux/LICENSE"));
  if (!File.open(QIODevice::ReadOnly)) {
    return {};
  }
  // The file's lines are wrapped for a terminal; the box wraps paragraphs itself.
  QStringList Paragraphs =
      QString::fromUtf8(File.readAll()).trimmed().split(QStringLiteral("\n\n"));
  for (QString& Paragraph : Paragraphs) {
    Paragraph.replace(u'\n', u' ');
  }
  return Paragraphs.join(QStringLiteral("\n\n"));
}

}  // namespace

void TForm1::CreateMenus() {
  using platform::EventHandler;
  // Adds an action that runs Handler, wrapped so that its exceptions reach the error box.
  const auto Add = [this](QMenu* Menu, const QString& Caption, const char* Name, auto Handler,
                          const QKeySequence& Keys = {}) {
    QAction* Action = Menu->addAction(Caption);
    Action->setObjectName(QLatin1String(Name));
    Action->setShortcut(Keys);
    connect(Action, &QAction::triggered, this, EventHandler(std::move(Handler)));
    return Action;
  };

  mnuFile = MainMenu1->addMenu(tr("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  actSaveJpeg = Add(
      mnuFile, tr("&Save JPEG"), "actSaveJpeg", [this] { Button1Click(Button1); },
      QKeySequence::Save);
  actSaveAs = Add(
      mnuFile, tr("Save &as PNG / SVG / PDF / JPEG…"), "actSaveAs",
      [this] { actSaveAsExecute(actSaveAs); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  mnuFile->addSeparator();
  actReadPicture = Add(
      mnuFile, tr("&Read code from picture…"), "actReadPicture",
      [this] { actReadPictureExecute(actReadPicture); }, QKeySequence::Open);
  actReadScreen = Add(mnuFile, tr("Read code from scr&een"), "actReadScreen",
                      [this] { actReadScreenExecute(actReadScreen); });
  mnuFile->addSeparator();
  actQuit = Add(
      mnuFile, tr("&Quit"), "actQuit", [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
  actQuit->setMenuRole(QAction::QuitRole);

  mnuEdit = MainMenu1->addMenu(tr("&Edit"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  // The same command as the preview's menu; Ctrl+C in a text box with a selection copies the
  // selection instead (see eventFilter).
  actCopyCode = Add(
      mnuEdit, tr("&Copy code"), "actCopyCode", [this] { actCopyImageExecute(actCopyCode); },
      QKeySequence::Copy);
  // The preview menu's copy shows the same key, which the Edit menu's command answers.
  actCopyImage->setShortcutContext(Qt::WidgetShortcut);
  actPasteImage = Add(
      mnuEdit, tr("&Paste code picture"), "actPasteImage",
      [this] { actPasteImageExecute(actPasteImage); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));

  mnuCode = MainMenu1->addMenu(tr("&Code"));
  mnuCode->setObjectName(QStringLiteral("mnuCode"));
  CreatePayloadActions();
  mnuCode->addSeparator();
  grpLevel = new QActionGroup(this);
  grpLevel->setExclusive(true);
  const QString Levels[] = {tr("Error correction &L (7 %)"), tr("Error correction &M (15 %)"),
                            tr("Error correction &Q (25 %)"), tr("Error correction &H (30 %)")};
  for (int L = qrcode::LEVEL_L; L <= qrcode::LEVEL_H; ++L) {
    QAction* Action = mnuCode->addAction(Levels[L]);
    Action->setObjectName(QStringLiteral("actLevel") + LevelName(L));
    Action->setCheckable(true);
    grpLevel->addAction(Action);
    connect(Action, &QAction::triggered, this, EventHandler([this, L] { SetLevel(L); }));
    actLevel[L] = Action;
  }
  actLevel[FLevel]->setChecked(true);

  mnuHelp = MainMenu1->addMenu(tr("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  actHomePage = Add(mnuHelp, tr("software de &hoteles"), "actHomePage",
                    [this] { ButtonpdfhistoricosClick(actHomePage); });
  actRestaurantPage = Add(mnuHelp, tr("software de &restaurantes"), "actRestaurantPage",
                          [this] { ButtonabrirpdfClick(actRestaurantPage); });
  actChat = Add(mnuHelp, tr("&whastapp ing. Quirvano"), "actChat",
                [this] { ButtonimprimirpdfClick(actChat); });
  mnuHelp->addSeparator();
  actAbout = Add(mnuHelp, tr("&About Tavolux"), "actAbout", [this] { actAboutExecute(actAbout); });
  actAbout->setMenuRole(QAction::AboutRole);
}

void TForm1::CreatePayloadActions() {
  using payload::TPayloadKind;
  using platform::EventHandler;
  const struct {
    QAction* TForm1::*Field;
    const char* Name;
    QString Caption;
    TPayloadKind Kind;
  } Items[] = {
      {&TForm1::actNewWifi, "actNewWifi", tr("New &Wi-Fi network…"), TPayloadKind::Wifi},
      {&TForm1::actNewContact, "actNewContact", tr("New co&ntact…"), TPayloadKind::Contact},
      {&TForm1::actNewEvent, "actNewEvent", tr("New e&vent…"), TPayloadKind::Event},
      {&TForm1::actNewEmail, "actNewEmail", tr("New e-ma&il…"), TPayloadKind::Email},
      {&TForm1::actNewSms, "actNewSms", tr("New &SMS…"), TPayloadKind::Sms},
      {&TForm1::actNewPhone, "actNewPhone", tr("New &phone call…"), TPayloadKind::Phone},
      {&TForm1::actNewLocation, "actNewLocation", tr("New l&ocation…"), TPayloadKind::Geo},
  };
  for (const auto& Item : Items) {
    QAction* Action = mnuCode->addAction(Item.Caption);
    Action->setObjectName(QLatin1String(Item.Name));
    connect(Action, &QAction::triggered, this,
            EventHandler([this, Kind = Item.Kind] { NewPayload(Kind); }));
    this->*Item.Field = Action;
  }
  mnuCode->addSeparator();
  actEditPayload = mnuCode->addAction(tr("&Edit…"));
  actEditPayload->setObjectName(QStringLiteral("actEditPayload"));
  actEditPayload->setEnabled(false);
  connect(actEditPayload, &QAction::triggered, this,
          EventHandler([this] { actEditPayloadExecute(actEditPayload); }));
}

void TForm1::NewPayload(payload::TPayloadKind Kind, const payload::TPayload* Start) {
  const QString Before = edtText->text();
  const auto BeforeEncoding = static_cast<qrcode::TQRCodeEncoding>(cmbEncoding->currentIndex());
  const QString BeforeComposed = FComposed;
  // The payload texts are UTF-8: ASCII ones under Auto, others as UTF-8 without the byte-order
  // mark, which readers would take as part of the payload's marker, and behind the ECI
  // designator (FComposed).
  const auto EncodingOf = [](const QString& Text) {
    bool Ascii = true;
    for (const QChar C : Text) {
      Ascii = Ascii && C.unicode() < 0x80;
    }
    return Ascii ? qrcode::TQRCodeEncoding::qrAuto : qrcode::TQRCodeEncoding::qrUTF8NoBOM;
  };
  // While the dialog is open the text box and the preview follow its fields; only its OK makes
  // the change, as one step that Ctrl+Z takes back.
  QString Made = Before;
  qrcode::TQRCodeEncoding MadeEncoding = BeforeEncoding;
  const auto Show = [this](const QString& Text, qrcode::TQRCodeEncoding Encoding) {
    const QSignalBlocker Quiet(edtText);
    cmbEncoding->setCurrentIndex(static_cast<int>(Encoding));
    edtText->setText(Text);
    Update();
  };
  const auto Follow = [&](const QString& Text) {
    Made = Text;
    // The text as it was keeps its encoding: a dialog closed without a change changes nothing.
    const bool Unchanged = Text == Before;
    MadeEncoding = Unchanged ? BeforeEncoding : EncodingOf(Text);
    FComposed = Unchanged ? BeforeComposed : Text;
    Show(Made, MadeEncoding);
  };
  TPayloadDialog Dialog(Kind, Start, Follow, this, Start != nullptr ? Before : QString());
  const bool Accepted = Dialog.exec() == QDialog::Accepted;
  {
    const QSignalBlocker Quiet(edtText);
    cmbEncoding->setCurrentIndex(static_cast<int>(BeforeEncoding));
    edtText->setText(Before);
  }
  if (Accepted) {
    ReplaceText(Made, MadeEncoding);
  } else {
    FComposed = BeforeComposed;
    Update();
  }
}

void TForm1::actEditPayloadExecute(QObject* /*Sender*/) {
  if (FPayload) {
    const payload::TPayload Start = *FPayload;
    NewPayload(payload::KindOf(Start), &Start);
  }
}

void TForm1::actAboutExecute(QObject* /*Sender*/) {
  const QString Name = QString::fromUtf8(settings::PRODUCT_NAME);
  platform::ShowMessage(
      tr("About %1").arg(Name),
      tr("%1 %2\nQR codes from text, links and contacts.\n\n%3")
          .arg(Name, QString::fromUtf8(settings::PRODUCT_VERSION), LicenceText()));
}

}  // namespace tavolux

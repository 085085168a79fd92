// SPDX-License-Identifier: MIT
// The menu bar: every command of the window, with a mnemonic each and the platform's standard
// shortcuts for the common ones, and the About box.

#include <QActionGroup>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "qrcode/Describe.h"

namespace tavolux {

namespace {

// The licence, as the LICENSE file at the root of the sources says it, built into the program.
QString LicenceText() {
  QFile File(QStringLiteral(":/tavolux/LICENSE"));
  if (!File.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(File.readAll()).trimmed();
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

void TForm1::actAboutExecute(QObject* /*Sender*/) {
  const QString Name = QString::fromUtf8(settings::PRODUCT_NAME);
  platform::ShowMessage(
      tr("About %1").arg(Name),
      tr("%1 %2\nQR codes from text, links and contacts.\n\n%3")
          .arg(Name, QString::fromUtf8(settings::PRODUCT_VERSION), LicenceText()));
}

}  // namespace tavolux

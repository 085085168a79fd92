// SPDX-License-Identifier: MIT
#include "app/MainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/PayloadDialog.h"
#include "app/Readout.h"
#include "app/Settings.h"
#include "app/platform/Align.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "app/platform/Folders.h"
#include "app/platform/Graphics.h"
#include "app/platform/Shell.h"
#include "app/platform/SysUtils.h"
#include "qrcode/QRCodeGenerator.h"

namespace tavolux {

QString RaizExe;
TForm1* Form1 = nullptr;

namespace {

using platform::TAlign;

// The design size of the client area and the smallest outer size of the window.
constexpr QSize DESIGN_CLIENT_SIZE(942, 639);
// The columns at the design size. Below it the preview gives way first, so that the inputs stay
// whole; the left column scrolls when the window is lower than it needs.
constexpr int LEFT_COLUMN_WIDTH = 316;
constexpr int PREVIEW_COLUMN_WIDTH = 626;
// The left column's least height: the inputs (200), the three links and the Esc line (135), some
// of the logo and the bevels.
constexpr int LEFT_COLUMN_HEIGHT = 1 + 200 + 135 + 40 + 1;
constexpr QSize MINIMUM_OUTER_SIZE(550, 320);
// The colour of the input and link sections: RGB(255, 251, 223).
constexpr platform::TColor SECTION_COLOR = 14679039;
// The buttons keep 3 pixels of space on every side.
constexpr QMargins BUTTON_MARGINS(3, 3, 3, 3);
// The readout's band in Panel1: below the quiet-zone row (which ends at 109), above Button1's
// margin (160), room for three lines.
constexpr int READOUT_LEFT = 8;
constexpr int READOUT_TOP = 114;
constexpr int READOUT_HEIGHT = 46;
// Characters that the option leaves out, and a text too long for any symbol: a dark orange that
// reads well on the section colour.
constexpr platform::TColor WARNING_COLOR = platform::RGB(176, 64, 0);
// The folder made in the user's pictures when the program's own folder may not be written.
constexpr char16_t PICTURES_SUBFOLDER[] = u"Tavolux";
// How long the readout says where a picture was saved, when a file manager shows the folder.
constexpr int NOTICE_MILLISECONDS = 6000;
// The key under which the error-correction level is kept between runs.
constexpr char LEVEL_KEY[] = "ErrorCorrection";
// The key under which the folder of the last picture read or saved is kept.
constexpr char PICTURE_FOLDER_KEY[] = "PictureFolder";

// What the window keeps between runs: ~/.config/tavolux/tavolux.conf and the like.
std::unique_ptr<QSettings> KeptSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("tavolux"), QStringLiteral("tavolux"));
}

// Tahoma at a character height of PixelHeight pixels (11 is 8 points at 96 pixels per inch), or
// the closest sans-serif face where Tahoma is missing.
QFont Tahoma(int PixelHeight) {
  QFont Font;
  Font.setFamilies(
      {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(PixelHeight);
  return Font;
}

QLabel* NewLabel(const QString& Caption, QWidget* Parent) {
  auto* Label = new QLabel(Caption, Parent);
  Label->setTextFormat(Qt::PlainText);
  return Label;
}

// A label sized to its caption with its top-left corner at Left, Top.
QLabel* NewLabel(const QString& Caption, QWidget* Parent, int Left, int Top) {
  QLabel* Label = NewLabel(Caption, Parent);
  Label->adjustSize();
  Label->move(Left, Top);
  return Label;
}

platform::TFlatButton* NewButton(const QString& Caption, QWidget* Parent) {
  auto* Button = new platform::TFlatButton(Caption, Parent);
  Button->resize(306, 33);
  return Button;
}

}  // namespace

QString DeriveRaizExe(const QString& ExeName, QChar Separator) {
  QString Folder = ExeName;
  do {
    Folder.chop(1);
  } while (!Folder.isEmpty() && Folder.back() != Separator);
  Folder.chop(1);
  return Folder;
}

bool IsInstalledFolder(const QString& ExeFolder) {
  const QString Installed = QString::fromUtf16(settings::INSTALL_BINDIR);
  if (Installed.isEmpty() || ExeFolder.isEmpty()) {
    return false;
  }
  // The same folder reached through links counts too (/bin and /usr/bin on a merged system).
  const QString A = QFileInfo(ExeFolder).canonicalFilePath();
  const QString B = QFileInfo(Installed).canonicalFilePath();
  if (!A.isEmpty() && !B.isEmpty()) {
    return A == B;
  }
  return QDir::cleanPath(QDir::fromNativeSeparators(ExeFolder)) ==
         QDir::cleanPath(QDir::fromNativeSeparators(Installed));
}

QString LevelName(int Level) {
  static constexpr char16_t NAMES[] = u"LMQH";
  return Level >= 0 && Level < 4 ? QString(QChar(NAMES[Level])) : QString();
}

QString HomePageTarget() {
  return QStringLiteral("https://") + QString::fromUtf16(settings::WEB_HOST);
}

QString RestaurantPageTarget() {
  return HomePageTarget() + QStringLiteral("/rb");
}

QString ChatTarget() {
  return QStringLiteral("https://%1/send?I=es&phone=%2")
      .arg(QString::fromUtf16(settings::MESSAGING_HOST),
           QString::fromUtf16(settings::PHONE_NUMBER));
}

TForm1::TForm1() {
  CreateControls();
  FormCreate(this);
}

TForm1::~TForm1() {
  // Nothing may paint from the bitmap once it is gone.
  PaintBox1->SetOnPaint({});
  FormDestroy(this);
}

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(settings::PRODUCT_NAME));
  setFont(Tahoma(11));

  // The menu bar sits above the client area, which keeps the stored layout's size.
  MainMenu1 = new QMenuBar(this);
  ClientArea = new QWidget(this);
  auto* Frame = new QVBoxLayout(this);
  Frame->setContentsMargins(0, 0, 0, 0);
  Frame->setSpacing(0);
  Frame->setMenuBar(MainMenu1);
  Frame->addWidget(ClientArea);
  ClientArea->resize(DESIGN_CLIENT_SIZE);

  // The two columns: the preview keeps its width at the right edge, the inputs take the rest
  // (ArrangeColumns).
  Panel2 = new platform::TPanel(ClientArea);
  Panel3 = new platform::TPanel(ClientArea);
  Panel3->resize(PREVIEW_COLUMN_WIDTH, DESIGN_CLIENT_SIZE.height());
  sbLeftColumn = new QScrollBar(Qt::Vertical, ClientArea);
  sbLeftColumn->setFocusPolicy(Qt::NoFocus);
  sbLeftColumn->hide();
  connect(sbLeftColumn, &QScrollBar::valueChanged, this, [this] { ArrangeColumns(); });

  Label4 = NewLabel(tr("Preview"), Panel3);
  Label4->resize(624, 13);
  PaintBox1 = new platform::TPaintBox(Panel3);
  Panel3->Layout().AddControl(Label4, TAlign::alTop);
  Panel3->Layout().AddControl(PaintBox1, TAlign::alClient);

  Panel1 = new platform::TPanel(Panel2);
  Panel1->SetColor(SECTION_COLOR);
  Panel1->resize(314, 200);
  Label1 = NewLabel(tr(" link sobre el que queremos generar el QR:"), Panel1, 8, 13);
  edtText = new QLineEdit(HomePageTarget(), Panel1);
  edtText->setGeometry(8, 32, 265, 21);
  Label2 = NewLabel(tr("E&ncoding"), Panel1, 8, 69);
  cmbEncoding = new QComboBox(Panel1);
  cmbEncoding->addItems({tr("Auto"), tr("Numeric"), tr("Alphanumeric"), tr("ISO-8859-1"),
                         tr("UTF-8 without BOM"), tr("UTF-8 with BOM")});
  cmbEncoding->setCurrentIndex(0);
  cmbEncoding->setGeometry(8, 88, 145, 21);
  Label3 = NewLabel(tr("&Quiet zone"), Panel1, 184, 69);
  edtQuietZone = new QLineEdit(QStringLiteral("4"), Panel1);
  edtQuietZone->setGeometry(184, 88, 89, 21);
  lblQuietZoneNote = NewLabel(QStringLiteral("⚠"), Panel1);
  lblQuietZoneNote->setGeometry(277, 88, 21, 21);
  lblQuietZoneNote->setAlignment(Qt::AlignCenter);
  lblQuietZoneNote->setStyleSheet(QStringLiteral("color: #b04000; font-weight: bold;"));
  lblQuietZoneNote->hide();
  Button1 = NewButton(tr("grabar el QR en imagen jpg"), Panel1);
  Panel1->Layout().AddControl(Button1, TAlign::alBottom, BUTTON_MARGINS);
  lblReadout = new platform::TNoteLabel(Panel1);
  PlaceReadout();
  Panel1->installEventFilter(this);

  Panel4 = new platform::TPanel(Panel2);
  Panel4->SetColor(SECTION_COLOR);
  Label5 = NewLabel(tr(" para salir pulse la tecla Esc "), Panel4);
  Label5->setFont(Tahoma(13));
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label5->setWordWrap(true);
  Label5->resize(312, 16);
  Buttonimprimirpdf = NewButton(tr("whastapp ing. Quirvano"), Panel4);
  Buttonabrirpdf = NewButton(tr("software de restaurantes"), Panel4);
  Buttonpdfhistoricos = NewButton(tr("software de hoteles"), Panel4);
  cxImage1 = new platform::TPictureBox(Panel4);
  // The logo is 1408 x 768; the copy scaled to the design size lets the window show without
  // decoding and scaling the whole picture, which was most of the start-up time.
  cxImage1->LoadPicture(QStringLiteral(":/tavolux/logo.png"),
                        QStringLiteral(":/tavolux/logo-312x170.png"));
  // Stacked upwards from the bottom: the Esc line, then the three links; the logo above them.
  Panel4->Layout().AddControl(Label5, TAlign::alBottom);
  Panel4->Layout().AddControl(Buttonimprimirpdf, TAlign::alBottom, BUTTON_MARGINS);
  Panel4->Layout().AddControl(Buttonabrirpdf, TAlign::alBottom, BUTTON_MARGINS);
  Panel4->Layout().AddControl(Buttonpdfhistoricos, TAlign::alBottom, BUTTON_MARGINS);
  Panel4->Layout().AddControl(cxImage1, TAlign::alClient);

  Panel2->Layout().AddControl(Panel1, TAlign::alTop);
  Panel2->Layout().AddControl(Panel4, TAlign::alClient);

  // Every control carries the name of its field, as the stored layout names them.
  const std::pair<QObject*, const char*> Names[] = {
      {MainMenu1, "MainMenu1"},
      {ClientArea, "ClientArea"},
      {Panel2, "Panel2"},
      {Panel3, "Panel3"},
      {Label4, "Label4"},
      {PaintBox1, "PaintBox1"},
      {Panel1, "Panel1"},
      {Label1, "Label1"},
      {Label2, "Label2"},
      {Label3, "Label3"},
      {edtText, "edtText"},
      {cmbEncoding, "cmbEncoding"},
      {edtQuietZone, "edtQuietZone"},
      {Panel4, "Panel4"},
      {Label5, "Label5"},
      {Buttonimprimirpdf, "Buttonimprimirpdf"},
      {Buttonabrirpdf, "Buttonabrirpdf"},
      {Buttonpdfhistoricos, "Buttonpdfhistoricos"},
      {cxImage1, "cxImage1"},
      {Button1, "Button1"},
      {lblReadout, "lblReadout"},
      {lblQuietZoneNote, "lblQuietZoneNote"},
      {sbLeftColumn, "sbLeftColumn"},
  };
  for (const auto& [Control, Name] : Names) {
    Control->setObjectName(QLatin1String(Name));
  }

  // Tab moves through the three inputs, the save button and the links as the left column shows
  // them from the top, then to the preview. A click on a button leaves the focus where it was.
  PaintBox1->setFocusPolicy(Qt::StrongFocus);
  QWidget* const TabChain[] = {
      edtText,        cmbEncoding,       edtQuietZone, Button1, Buttonpdfhistoricos,
      Buttonabrirpdf, Buttonimprimirpdf, PaintBox1};
  for (platform::TFlatButton* Button :
       {Button1, Buttonpdfhistoricos, Buttonabrirpdf, Buttonimprimirpdf}) {
    Button->setFocusPolicy(Qt::TabFocus);
  }
  for (std::size_t I = 0; I + 1 < std::size(TabChain); ++I) {
    setTabOrder(TabChain[I], TabChain[I + 1]);
  }
  edtText->setFocus();
  // A control that takes the focus in a scrolled left column is scrolled into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*Old*/, QWidget* Now) {
    if (Now != nullptr && Panel2->isAncestorOf(Now)) {
      ScrollIntoView(Now);
    }
  });

  using platform::EventHandler;
  connect(edtText, &QLineEdit::textChanged, this, EventHandler([this] { edtTextChange(edtText); }));
  connect(cmbEncoding, &QComboBox::activated, this,
          EventHandler([this] { cmbEncodingChange(cmbEncoding); }));
  connect(edtQuietZone, &QLineEdit::textChanged, this,
          EventHandler([this] { edtQuietZoneChange(edtQuietZone); }));
  PaintBox1->SetOnPaint([this](QObject* Sender) { PaintBox1Paint(Sender); });
  connect(Button1, &QAbstractButton::clicked, this,
          EventHandler([this] { Button1Click(Button1); }));
  connect(Buttonpdfhistoricos, &QAbstractButton::clicked, this,
          EventHandler([this] { ButtonpdfhistoricosClick(Buttonpdfhistoricos); }));
  connect(Buttonabrirpdf, &QAbstractButton::clicked, this,
          EventHandler([this] { ButtonabrirpdfClick(Buttonabrirpdf); }));
  connect(Buttonimprimirpdf, &QAbstractButton::clicked, this,
          EventHandler([this] { ButtonimprimirpdfClick(Buttonimprimirpdf); }));

  // The preview's menu: the symbol to the clipboard, or to a PNG, SVG or PDF file.
  PopupMenu1 = new QMenu(this);
  actCopyImage = PopupMenu1->addAction(tr("Copy image"));
  actCopyImage->setShortcut(QKeySequence::Copy);
  PopupMenu1->addSeparator();
  actSaveAsPng = PopupMenu1->addAction(tr("Save as PNG…"));
  actSaveAsSvg = PopupMenu1->addAction(tr("Save as SVG…"));
  actSaveAsPdf = PopupMenu1->addAction(tr("Save as PDF…"));
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  actCopyImage->setObjectName(QStringLiteral("actCopyImage"));
  actSaveAsPng->setObjectName(QStringLiteral("actSaveAsPng"));
  actSaveAsSvg->setObjectName(QStringLiteral("actSaveAsSvg"));
  actSaveAsPdf->setObjectName(QStringLiteral("actSaveAsPdf"));
  PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PaintBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Where) { PopupMenu1->popup(PaintBox1->mapToGlobal(Where)); });
  // The preview's keys (the menu key, Shift+F10) and dragging the symbol out.
  PaintBox1->installEventFilter(this);
  connect(actCopyImage, &QAction::triggered, this,
          EventHandler([this] { actCopyImageExecute(actCopyImage); }));
  connect(actSaveAsPng, &QAction::triggered, this,
          EventHandler([this] { actSaveAsPngExecute(actSaveAsPng); }));
  connect(actSaveAsSvg, &QAction::triggered, this,
          EventHandler([this] { actSaveAsSvgExecute(actSaveAsSvg); }));
  connect(actSaveAsPdf, &QAction::triggered, this,
          EventHandler([this] { actSaveAsPdfExecute(actSaveAsPdf); }));

  // Esc closes the window, as the line at the bottom of the left column says; Ctrl+S saves as the
  // save button does (the buttons never take the focus) and Ctrl+C copies the symbol. The keys
  // are taken from the three inputs' own key events rather than through window shortcuts:
  // shortcuts are matched before the open list of cmbEncoding sees the key, so the Esc that
  // should close only the list would close the window. The open list is a window of its own and
  // never passes its keys here.
  for (QWidget* Input :
       {static_cast<QWidget*>(edtText), static_cast<QWidget*>(cmbEncoding),
        static_cast<QWidget*>(edtQuietZone), static_cast<QWidget*>(Button1),
        static_cast<QWidget*>(Buttonpdfhistoricos), static_cast<QWidget*>(Buttonabrirpdf),
        static_cast<QWidget*>(Buttonimprimirpdf)}) {
    Input->installEventFilter(this);
  }
  ClientArea->installEventFilter(this);
  Panel2->installEventFilter(this);

  tmrNotice = new QTimer(this);
  tmrNotice->setSingleShot(true);
  connect(tmrNotice, &QTimer::timeout, this, [this] {
    FNotice.clear();
    ShowReadout();
  });
  setAcceptDrops(true);
  CreateMenus();
  NameControls();
  // The design size of the client area, with the menu bar (now that it has its menus) above it.
  resize(DESIGN_CLIENT_SIZE.width(), DESIGN_CLIENT_SIZE.height() + MainMenu1->sizeHint().height());
  ArrangeColumns();
  FStartText = edtText->text();
}

void TForm1::ArrangeColumns() {
  const int Width = ClientArea->width();
  const int Height = ClientArea->height();
  const int Right = Width >= LEFT_COLUMN_WIDTH + PREVIEW_COLUMN_WIDTH
                        ? PREVIEW_COLUMN_WIDTH
                        : std::max(Width - LEFT_COLUMN_WIDTH, 0);
  const int Left = Width - Right;
  Panel3->setGeometry(Left, 0, Right, Height);
  if (Height >= LEFT_COLUMN_HEIGHT) {
    sbLeftColumn->hide();
    sbLeftColumn->setValue(0);
    Panel2->setGeometry(0, 0, Left, Height);
    return;
  }
  const int Bar = sbLeftColumn->sizeHint().width();
  sbLeftColumn->setRange(0, LEFT_COLUMN_HEIGHT - Height);
  sbLeftColumn->setPageStep(Height);
  sbLeftColumn->setSingleStep(20);
  sbLeftColumn->setGeometry(Left - Bar, 0, Bar, Height);
  sbLeftColumn->show();
  Panel2->setGeometry(0, -sbLeftColumn->value(), Left - Bar, LEFT_COLUMN_HEIGHT);
}

void TForm1::ScrollIntoView(QWidget* Control) {
  if (!sbLeftColumn->isVisible()) {
    return;
  }
  const QRect Place(Control->mapTo(Panel2, QPoint(0, 0)), Control->size());
  const int Top = sbLeftColumn->value();
  const int Height = ClientArea->height();
  if (Place.top() < Top) {
    sbLeftColumn->setValue(Place.top());
  } else if (Place.bottom() >= Top + Height) {
    sbLeftColumn->setValue(Place.bottom() + 1 - Height);
  }
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Panel1 && Event->type() == QEvent::Resize) {
    PlaceReadout();
  }
  if (Watched == ClientArea && Event->type() == QEvent::Resize) {
    ArrangeColumns();
  }
  if (Watched == Panel2 && Event->type() == QEvent::Wheel && sbLeftColumn->isVisible()) {
    QApplication::sendEvent(sbLeftColumn, Event);
    return true;
  }
  if (Watched == PaintBox1) {
    switch (Event->type()) {
      case QEvent::KeyPress: {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Menu ||
            (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier)) {
          PopupMenu1->popup(PaintBox1->mapToGlobal(QPoint(PaintBox1->width() / 4, 0)));
          return true;
        }
        if (Key->key() == Qt::Key_Escape && Key->modifiers() == Qt::NoModifier) {
          if (!Key->isAutoRepeat()) {
            close();
          }
          return true;
        }
        if (Key->matches(QKeySequence::Undo) && UndoReplacement()) {
          return true;
        }
        if (Key->matches(QKeySequence::Redo) && RedoReplacement()) {
          return true;
        }
        break;
      }
      case QEvent::MouseButtonPress: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        FDragArmed = Mouse->button() == Qt::LeftButton;
        FDragStart = Mouse->position().toPoint();
        break;
      }
      case QEvent::MouseMove: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (FDragArmed && (Mouse->buttons() & Qt::LeftButton) &&
            (Mouse->position().toPoint() - FDragStart).manhattanLength() >=
                QApplication::startDragDistance()) {
          FDragArmed = false;
          StartDrag();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        FDragArmed = false;
        break;
      default:
        break;
    }
  }
  // A picture dropped on a text box is read as a code, as on the rest of the window, instead of
  // its file name being typed in.
  if (Watched == edtText || Watched == edtQuietZone) {
    switch (Event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* Drag = static_cast<QDragMoveEvent*>(Event);
        if (TakesDrop(Drag->mimeData(), Drag->source())) {
          Drag->acceptProposedAction();
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto* Drop = static_cast<QDropEvent*>(Event);
        if (TakesDrop(Drop->mimeData(), Drop->source())) {
          dropEvent(Drop);
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  if (Event->type() == QEvent::KeyPress) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Ctrl+V of a picture (and no text) into the text box reads the code in it.
    const QMimeData* Clipboard = QApplication::clipboard()->mimeData();
    if (Watched == edtText && Key->matches(QKeySequence::Paste) && Clipboard != nullptr &&
        !Clipboard->hasText() && TakesDrop(Clipboard, nullptr)) {
      platform::EventHandler([this] { actPasteImageExecute(actPasteImage); })();
      return true;
    }
    // A held Esc repeats: only the first press counts, so that it cannot run on into the
    // question that closing may ask.
    if (Key->key() == Qt::Key_Escape && Key->modifiers() == Qt::NoModifier) {
      if (!Key->isAutoRepeat()) {
        close();
      }
      return true;
    }
    // Ctrl+Z in the text box takes back its own edits first, then the replacements before them;
    // elsewhere it takes back a replacement at once.
    const auto* TextBox = qobject_cast<const QLineEdit*>(Watched);
    if (Key->matches(QKeySequence::Undo) && (TextBox == nullptr || !TextBox->isUndoAvailable()) &&
        (Watched != edtQuietZone) && UndoReplacement()) {
      return true;
    }
    if (Key->matches(QKeySequence::Redo) && (TextBox == nullptr || !TextBox->isRedoAvailable()) &&
        (Watched != edtQuietZone) && RedoReplacement()) {
      return true;
    }
    // Enter on a focused button presses it, as Space does.
    if (auto* Button = qobject_cast<QAbstractButton*>(Watched);
        Button != nullptr && (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        Key->modifiers() == Qt::NoModifier) {
      Button->click();
      return true;
    }
    if (Key->matches(QKeySequence::Save)) {
      platform::EventHandler([this] { Button1Click(Button1); })();
      return true;
    }
    // Ctrl+C copies the symbol, except where an edit has selected text to copy.
    const auto* Edit = qobject_cast<const QLineEdit*>(Watched);
    if (Key->matches(QKeySequence::Copy) && (Edit == nullptr || !Edit->hasSelectedText())) {
      platform::EventHandler([this] { actCopyImageExecute(actCopyImage); })();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TForm1::PlaceReadout() {
  lblReadout->setGeometry(READOUT_LEFT, READOUT_TOP,
                          std::max(Panel1->width() - 2 * READOUT_LEFT, 0), READOUT_HEIGHT);
}

void TForm1::ShowReadout() {
  std::vector<platform::TNoteLabel::TParagraph> Lines;
  if (!FNotice.isEmpty()) {
    Lines.push_back({FNotice, platform::clBlack});
  } else {
    // The warnings come first: where the band runs out of height, the figures give way.
    const TReadout Readout = ReadoutOf(FQRCode->Description(), FQRCode->Data(),
                                       static_cast<int>(FQRCode->Encoding()), FLevel);
    if (const QString Fault = QuietZoneFault(); !Fault.isEmpty()) {
      Lines.push_back({Fault, WARNING_COLOR});
    }
    if (!Readout.Warning.isEmpty()) {
      Lines.push_back({Readout.Warning, WARNING_COLOR});
    }
    if (FPayload) {
      Lines.push_back({PayloadSummary(*FPayload), platform::clBlack});
    }
    Lines.push_back({Readout.Figures, Readout.TooLong ? WARNING_COLOR : platform::clBlack});
  }
  lblReadout->SetParagraphs(std::move(Lines));
  // Screen readers hear the readout as the label's name, and the preview's description.
  const QString Text = lblReadout->Text();
  if (lblReadout->accessibleName() != Text) {
    lblReadout->setAccessibleName(Text);
  }
  if (FNotice.isEmpty() && PaintBox1->accessibleDescription() != Text) {
    PaintBox1->setAccessibleDescription(Text);
  }
}

void TForm1::ShowSavedNotice(const QString& Path, bool FolderShown) {
  QString Shown = QDir::fromNativeSeparators(Path);
  const QString Home = QDir::homePath();
  if (!Home.isEmpty() && Home != u"/" && Shown.startsWith(Home + u'/')) {
    Shown = u'~' + Shown.mid(Home.size());
  }
  FNotice = tr("Saved %1").arg(QDir::toNativeSeparators(Shown));
  ShowReadout();
  if (FolderShown) {
    tmrNotice->start(NOTICE_MILLISECONDS);
  } else {
    tmrNotice->stop();
  }
}

QString TForm1::NoSymbolReason() const {
  const TReadout Readout = ReadoutOf(FQRCode->Description(), FQRCode->Data(),
                                     static_cast<int>(FQRCode->Encoding()), FLevel);
  return Readout.Blank ? Readout.Figures : QString();
}

void TForm1::SetLevel(int NewLevel) {
  if (NewLevel < qrcode::LEVEL_L || NewLevel > qrcode::LEVEL_H) {
    return;
  }
  if (actLevel[NewLevel] != nullptr) {
    actLevel[NewLevel]->setChecked(true);
  }
  if (NewLevel == FLevel) {
    return;
  }
  FLevel = NewLevel;
  KeptSettings()->setValue(QLatin1String(LEVEL_KEY), LevelName(NewLevel));
  Update();
}

QString TForm1::JpegFolder() const {
  // An installed program keeps its pictures out of the system's folders, even where it may write
  // there (run by the administrator).
  if (!IsInstalledFolder(RaizExe) && platform::FolderWritable(RaizExe)) {
    return RaizExe;
  }
  const QString Pictures = platform::PicturesFolder();
  return Pictures.isEmpty() ? RaizExe
                            : Pictures + QDir::separator() + QString::fromUtf16(PICTURES_SUBFOLDER);
}

void TForm1::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (Event->spontaneous()) {
    return;
  }
  if (!FShownBefore) {
    FShownBefore = true;
    FitOnScreen();
  }
  FormShow(this);
}

void TForm1::FitOnScreen() {
  // The minimum counts the frame, which the window system adds around the client area.
  const QSize Frame = frameGeometry().size() - geometry().size();
  setMinimumSize((MINIMUM_OUTER_SIZE - Frame).expandedTo(QSize(0, 0)));
  const QScreen* Desktop = screen();
  if (Desktop == nullptr) {
    return;
  }
  const QRect Area = Desktop->availableGeometry();
  // Before the window manager has framed the window its frame is unknown: count a title bar and
  // thin borders, so that the framed window still fits.
  QSize Around = Frame;
  if (Around.isEmpty()) {
    const int Border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    Around = QSize(2 * Border,
                   style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * Border);
  }
  // Shrunk to the area when the design size does not fit (a high scale on a small screen), then
  // centred, with the title bar never above or left of the area.
  const QSize Inside = (Area.size() - Around).expandedTo(QSize(1, 1));
  if (width() > Inside.width() || height() > Inside.height()) {
    setMinimumSize(minimumSize().boundedTo(Inside));
    resize(size().boundedTo(Inside));
  }
  const QSize Outer = size() + Around;
  const int Left = Area.left() + std::max((Area.width() - Outer.width()) / 2, 0);
  const int Top = Area.top() + std::max((Area.height() - Outer.height()) / 2, 0);
  move(Left, Top);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
  QRCodeBitmap = std::make_unique<platform::TBitmap>();
  // The level of the last run; L, as the symbols always had, the first time.
  const QString Kept = KeptSettings()->value(QLatin1String(LEVEL_KEY)).toString();
  for (int L = qrcode::LEVEL_L; L <= qrcode::LEVEL_H; ++L) {
    if (Kept == LevelName(L)) {
      FLevel = L;
    }
  }
  actLevel[FLevel]->setChecked(true);
  Update();
}

void TForm1::FormShow(QObject* /*Sender*/) {
  RaizExe = DeriveRaizExe(platform::ExeName(), QDir::separator());
}

void TForm1::FormDestroy(QObject* /*Sender*/) {
  QRCodeBitmap.reset();
}

void TForm1::ReplaceText(const QString& Text, qrcode::TQRCodeEncoding Encoding) {
  const TTextState Before{edtText->text(), cmbEncoding->currentIndex()};
  const TTextState After{Text, static_cast<int>(Encoding)};
  if (Before.Text != After.Text || Before.Encoding != After.Encoding) {
    FUndo.push_back(Before);
    FRedo.clear();
  }
  const QSignalBlocker Quiet(edtText);
  cmbEncoding->setCurrentIndex(After.Encoding);
  edtText->setText(After.Text);
  Update();  // once, also when only the option changed
}

bool TForm1::UndoReplacement() {
  if (FUndo.empty()) {
    return false;
  }
  FRedo.push_back({edtText->text(), cmbEncoding->currentIndex()});
  const TTextState Back = FUndo.back();
  FUndo.pop_back();
  const QSignalBlocker Quiet(edtText);
  cmbEncoding->setCurrentIndex(Back.Encoding);
  edtText->setText(Back.Text);
  Update();
  return true;
}

bool TForm1::RedoReplacement() {
  if (FRedo.empty()) {
    return false;
  }
  FUndo.push_back({edtText->text(), cmbEncoding->currentIndex()});
  const TTextState Again = FRedo.back();
  FRedo.pop_back();
  const QSignalBlocker Quiet(edtText);
  cmbEncoding->setCurrentIndex(Again.Encoding);
  edtText->setText(Again.Text);
  Update();
  return true;
}

bool TForm1::NothingToLose() const {
  const QString Text = edtText->text();
  return Text == FStartText || (FKeptText && Text == *FKeptText);
}

void TForm1::MarkKept() {
  FKeptText = edtText->text();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  if (!NothingToLose() &&
      !platform::Confirm(tr("Quit %1").arg(QString::fromUtf8(settings::PRODUCT_NAME)),
                         tr("The text has not been saved or copied. Quit and lose it?"),
                         tr("&Quit"), tr("&Stay"))) {
    Event->ignore();
    return;
  }
  QWidget::closeEvent(Event);
}

void TForm1::RememberPictureFolder(const QString& Path) {
  const QString Folder = QFileInfo(Path).absolutePath();
  if (!Folder.isEmpty()) {
    KeptSettings()->setValue(QLatin1String(PICTURE_FOLDER_KEY), Folder);
  }
}

QString TForm1::PictureFolder() const {
  // The last folder a picture was read from or saved to; else the user's pictures, or the home
  // folder when there are none. Never a folder that is missing: a file dialog would take its
  // name as the file's.
  QStringList Candidates = {KeptSettings()->value(QLatin1String(PICTURE_FOLDER_KEY)).toString(),
                            platform::PicturesFolder(), QDir::homePath()};
  for (const QString& Folder : Candidates) {
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir()) {
      return QDir::toNativeSeparators(Folder);
    }
  }
  return QDir::toNativeSeparators(QDir::homePath());
}

void TForm1::edtTextChange(QObject* /*Sender*/) {
  Update();
}

void TForm1::cmbEncodingChange(QObject* /*Sender*/) {
  Update();
}

void TForm1::edtQuietZoneChange(QObject* /*Sender*/) {
  Update();
}

void TForm1::ButtonpdfhistoricosClick(QObject* /*Sender*/) {
  platform::OpenLink(HomePageTarget());
}

void TForm1::ButtonabrirpdfClick(QObject* /*Sender*/) {
  platform::OpenLink(RestaurantPageTarget());
}

void TForm1::ButtonimprimirpdfClick(QObject* /*Sender*/) {
  platform::OpenLink(ChatTarget());
}

}  // namespace tavolux

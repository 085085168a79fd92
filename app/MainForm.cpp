#include "app/MainForm.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <utility>

#include "app/Settings.h"
#include "app/platform/Align.h"
#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "app/platform/Graphics.h"
#include "app/platform/Shell.h"

namespace tavolux {

QString RaizExe;
TForm1* Form1 = nullptr;

namespace {

using platform::TAlign;

// The design size of the client area and the smallest outer size of the window.
constexpr QSize DESIGN_CLIENT_SIZE(942, 639);
constexpr QSize MINIMUM_OUTER_SIZE(550, 320);
// The colour of the input and link sections: RGB(255, 251, 223).
constexpr platform::TColor SECTION_COLOR = 14679039;
// The buttons keep 3 pixels of space on every side.
constexpr QMargins BUTTON_MARGINS(3, 3, 3, 3);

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

QString HomePageTarget() {
  return QString::fromUtf16(settings::WEB_HOST);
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
  resize(DESIGN_CLIENT_SIZE);

  // The two columns: the preview keeps its width at the right edge, the inputs take the rest.
  Panel2 = new platform::TPanel(this);
  Panel3 = new platform::TPanel(this);
  Panel3->resize(626, 639);
  auto* Columns = new platform::TAlignLayout(this);
  Columns->AddControl(Panel3, TAlign::alRight);
  Columns->AddControl(Panel2, TAlign::alClient);

  Label4 = NewLabel(QStringLiteral("Preview"), Panel3);
  Label4->resize(624, 13);
  PaintBox1 = new platform::TPaintBox(Panel3);
  Panel3->Layout().AddControl(Label4, TAlign::alTop);
  Panel3->Layout().AddControl(PaintBox1, TAlign::alClient);

  Panel1 = new platform::TPanel(Panel2);
  Panel1->SetColor(SECTION_COLOR);
  Panel1->resize(314, 200);
  Label1 = NewLabel(QStringLiteral(" link sobre el que queremos generar el QR:"), Panel1, 8, 13);
  edtText = new QLineEdit(QStringLiteral("https://") + HomePageTarget(), Panel1);
  edtText->setGeometry(8, 32, 265, 21);
  Label2 = NewLabel(QStringLiteral("Encoding"), Panel1, 8, 69);
  cmbEncoding = new QComboBox(Panel1);
  cmbEncoding->addItems({QStringLiteral("Auto"), QStringLiteral("Numeric"),
                         QStringLiteral("Alphanumeric"), QStringLiteral("ISO-8859-1"),
                         QStringLiteral("UTF-8 without BOM"), QStringLiteral("UTF-8 with BOM")});
  cmbEncoding->setCurrentIndex(0);
  cmbEncoding->setGeometry(8, 88, 145, 21);
  Label3 = NewLabel(QStringLiteral("Quiet zone"), Panel1, 184, 69);
  edtQuietZone = new QLineEdit(QStringLiteral("4"), Panel1);
  edtQuietZone->setGeometry(184, 88, 89, 21);
  Button1 = NewButton(QStringLiteral("grabar el QR en imagen jpg"), Panel1);
  Panel1->Layout().AddControl(Button1, TAlign::alBottom, BUTTON_MARGINS);

  Panel4 = new platform::TPanel(Panel2);
  Panel4->SetColor(SECTION_COLOR);
  Label5 = NewLabel(QStringLiteral(" para salir pulse la tecla Esc "), Panel4);
  Label5->setFont(Tahoma(13));
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label5->setWordWrap(true);
  Label5->resize(312, 16);
  Buttonimprimirpdf = NewButton(QStringLiteral("whastapp ing. Quirvano"), Panel4);
  Buttonabrirpdf = NewButton(QStringLiteral("software de restaurantes"), Panel4);
  Buttonpdfhistoricos = NewButton(QStringLiteral("software de hoteles"), Panel4);
  cxImage1 = new platform::TPictureBox(Panel4);
  cxImage1->SetPicture(QPixmap(QStringLiteral(":/tavolux/logo.png")));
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
  };
  for (const auto& [Control, Name] : Names) {
    Control->setObjectName(QLatin1String(Name));
  }

  // Tab moves through the three inputs only; the buttons never take the focus.
  setTabOrder(edtText, cmbEncoding);
  setTabOrder(cmbEncoding, edtQuietZone);
  edtText->setFocus();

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

  // Esc closes the window, as the line at the bottom of the left column says. While the list of
  // cmbEncoding is open, Esc goes to the list and only closes it.
  auto* Escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(Escape, &QShortcut::activated, this, &QWidget::close);
}

void TForm1::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (Event->spontaneous()) {
    return;
  }
  if (!FShownBefore) {
    FShownBefore = true;
    // The minimum counts the frame, which the window system adds around the client area.
    const QSize Frame = frameGeometry().size() - geometry().size();
    setMinimumSize(MINIMUM_OUTER_SIZE - Frame);
    if (const QScreen* Desktop = screen()) {
      move(Desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
  }
  FormShow(this);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
  QRCodeBitmap = std::make_unique<platform::TBitmap>();
  Update();
}

void TForm1::FormShow(QObject* /*Sender*/) {
  RaizExe = DeriveRaizExe(platform::ExeName(), QDir::separator());
}

void TForm1::FormDestroy(QObject* /*Sender*/) {
  QRCodeBitmap.reset();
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

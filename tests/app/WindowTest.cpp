// The window: its stored layout, resizing, live updates of the bitmap and the preview, the
// preview's geometry, the executable's folder, the link buttons and the Esc key.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "app/MainForm.h"
#include "app/Preview.h"
#include "app/Settings.h"
#include "app/platform/Align.h"
#include "app/platform/Controls.h"
#include "app/platform/Graphics.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/app/TestHooks.h"

using namespace tavolux;
using platform::TBitmap;

namespace {

constexpr QSize DESIGN_CLIENT(942, 639);

// The symbol of Text as the encoder draws it, one pixel per module, with Quiet light modules
// around it; grid[c][r] lands at x = c + Quiet, y = r + Quiet. Empty without a symbol.
QImage ExpectedBitmap(const QString& Text, int Encoding, int Quiet) {
  const qrcode::T2DBooleanArray Grid = qrcode::GenerateQRCode(Text.toStdU16String(), Encoding);
  const int N = static_cast<int>(Grid.size());
  const int Side = N + 2 * Quiet;
  if (N == 0 && Quiet == 0) {
    return {};
  }
  QImage Image(Side, Side, QImage::Format_RGB32);
  Image.fill(Qt::white);
  for (int C = 0; C < N; ++C) {
    for (int R = 0; R < N; ++R) {
      if (Grid[C][R]) {
        Image.setPixel(C + Quiet, R + Quiet, qRgb(0, 0, 0));
      }
    }
  }
  return Image;
}

// The side of the symbol's square in a preview of Width x Height for a bitmap of side Side:
// the exact product truncated, worked out in 64-bit-mantissa arithmetic.
int ExpectedSquare(int Width, int Height, int Side) {
  const double Scale =
      Width < Height ? static_cast<double>(Width) / Side : static_cast<double>(Height) / Side;
  return static_cast<int>(static_cast<long double>(Side) * static_cast<long double>(Scale));
}

// Checks that Preview (Width x Height) shows Bitmap by the preview's rule: white, with the
// bitmap stretched nearest-pixel into the square at the top-left corner.
void CheckPreview(const QImage& Preview, const QImage& Bitmap) {
  const int Width = Preview.width();
  const int Height = Preview.height();
  const int Side = Bitmap.isNull() ? 0 : ExpectedSquare(Width, Height, Bitmap.width());
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      QRgb Expected = qRgb(255, 255, 255);
      if (X < Side && Y < Side) {
        Expected = Bitmap.pixel(X * Bitmap.width() / Side, Y * Bitmap.height() / Side);
      }
      if (Preview.pixel(X, Y) != Expected) {
        QFAIL(qPrintable(QStringLiteral("preview pixel %1, %2 of %3 x %4 (square %5)")
                             .arg(X)
                             .arg(Y)
                             .arg(Width)
                             .arg(Height)
                             .arg(Side)));
      }
    }
  }
}

}  // namespace

class TWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<test::TPlatformHooks> Hooks;

  QImage Preview() const {
    return Form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The bitmap matches the encoder's symbol of the window's inputs and the preview shows it.
  void CheckShows(const QString& Text, int Encoding, int Quiet) {
    const QImage Expected = ExpectedBitmap(Text, Encoding, Quiet);
    QCOMPARE(Form->ModuleBitmap().Image(), Expected);
    CheckPreview(Preview(), Expected);
  }

  void SetText(QLineEdit* Edit, const QString& Text) {
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Text);
  }

 private slots:
  void init() {
    Hooks = std::make_unique<test::TPlatformHooks>();
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
  }

  void cleanup() {
    Form.reset();
    Hooks.reset();
  }

  void layout_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Parent");
    QTest::addColumn<QRect>("Place");  // a width of -1: sized to the caption
    QTest::addColumn<QString>("Caption");
    QTest::newRow("Panel2") << "Panel2"
                            << "Form1" << QRect(0, 0, 316, 639) << "";
    QTest::newRow("Panel1") << "Panel1"
                            << "Panel2" << QRect(1, 1, 314, 200) << "";
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QRect(8, 13, -1, -1)
                            << " link sobre el que queremos generar el QR:";
    QTest::newRow("edtText") << "edtText"
                             << "Panel1" << QRect(8, 32, 265, 21) << "https://www.example.com";
    QTest::newRow("Label2") << "Label2"
                            << "Panel1" << QRect(8, 69, -1, -1) << "Encoding";
    QTest::newRow("cmbEncoding") << "cmbEncoding"
                                 << "Panel1" << QRect(8, 88, 145, 21) << "Auto";
    QTest::newRow("Label3") << "Label3"
                            << "Panel1" << QRect(184, 69, -1, -1) << "Quiet zone";
    QTest::newRow("edtQuietZone") << "edtQuietZone"
                                  << "Panel1" << QRect(184, 88, 89, 21) << "4";
    QTest::newRow("Button1") << "Button1"
                             << "Panel1" << QRect(4, 163, 306, 33) << "grabar el QR en imagen jpg";
    QTest::newRow("Panel4") << "Panel4"
                            << "Panel2" << QRect(1, 201, 314, 437) << "";
    QTest::newRow("Label5") << "Label5"
                            << "Panel4" << QRect(1, 420, 312, 16)
                            << " para salir pulse la tecla Esc ";
    QTest::newRow("Buttonimprimirpdf")
        << "Buttonimprimirpdf"
        << "Panel4" << QRect(4, 384, 306, 33) << "whastapp ing. Quirvano";
    QTest::newRow("Buttonabrirpdf")
        << "Buttonabrirpdf"
        << "Panel4" << QRect(4, 345, 306, 33) << "software de restaurantes";
    QTest::newRow("Buttonpdfhistoricos")
        << "Buttonpdfhistoricos"
        << "Panel4" << QRect(4, 306, 306, 33) << "software de hoteles";
    QTest::newRow("cxImage1") << "cxImage1"
                              << "Panel4" << QRect(1, 1, 312, 302) << "";
    QTest::newRow("Panel3") << "Panel3"
                            << "Form1" << QRect(316, 0, 626, 639) << "";
    QTest::newRow("Label4") << "Label4"
                            << "Panel3" << QRect(1, 1, 624, 13) << "Preview";
    QTest::newRow("PaintBox1") << "PaintBox1"
                               << "Panel3" << QRect(1, 14, 624, 624) << "";
  }

  void layout() {
    QFETCH(QString, Name);
    QFETCH(QString, Parent);
    QFETCH(QRect, Place);
    QFETCH(QString, Caption);
    QCOMPARE(Form->size(), DESIGN_CLIENT);
    const auto* Control = Form->findChild<QWidget*>(Name);
    QVERIFY(Control != nullptr);
    QCOMPARE(Control->parentWidget()->objectName(), Parent);
    if (Place.width() < 0) {
      QCOMPARE(Control->pos(), Place.topLeft());
    } else {
      QCOMPARE(Control->geometry(), Place);
    }
    QString Shown;
    if (const auto* Label = qobject_cast<const QLabel*>(Control)) {
      Shown = Label->text();
    } else if (const auto* Button = qobject_cast<const QAbstractButton*>(Control)) {
      Shown = Button->text();
    } else if (const auto* Edit = qobject_cast<const QLineEdit*>(Control)) {
      Shown = Edit->text();
    } else if (const auto* Combo = qobject_cast<const QComboBox*>(Control)) {
      Shown = Combo->currentText();
    }
    QCOMPARE(Shown, Caption);
  }

  void encodingList() {
    const QStringList Expected = {"Auto",       "Numeric",           "Alphanumeric",
                                  "ISO-8859-1", "UTF-8 without BOM", "UTF-8 with BOM"};
    QCOMPARE(Form->cmbEncoding->count(), 6);
    for (int I = 0; I < Expected.size(); ++I) {
      QCOMPARE(Form->cmbEncoding->itemText(I), Expected[I]);
    }
    QCOMPARE(Form->cmbEncoding->currentIndex(), 0);
    QVERIFY(!Form->cmbEncoding->isEditable());
  }

  void coloursFontsAndArt() {
    const QColor Section(255, 251, 223);
    for (QWidget* Panel :
         {static_cast<QWidget*>(Form->Panel1), static_cast<QWidget*>(Form->Panel4)}) {
      QVERIFY(Panel->autoFillBackground());
      QCOMPARE(Panel->palette().color(QPalette::Window), Section);
    }
    // An empty spot of the input section shows its colour.
    QCOMPARE(QColor(Form->Panel1->grab().toImage().pixel(300, 140)), Section);
    QCOMPARE(Form->font().families().value(0), QString("Tahoma"));
    QCOMPARE(Form->font().pixelSize(), 11);
    QCOMPARE(Form->Label5->font().pixelSize(), 13);
    QCOMPARE(Form->Button1->font().pixelSize(), 11);
    QVERIFY(Form->Label5->wordWrap());
    QVERIFY(Form->Label5->alignment() & Qt::AlignHCenter);
    const QImage Logo = Form->cxImage1->Picture().toImage();
    QCOMPARE(Logo.size(), QSize(1408, 768));
    QVERIFY(Logo.hasAlphaChannel());
    QCOMPARE(Form->cxImage1->PictureRect().width(), 312);  // fills the control's width

    // The icon: a black QR pictogram on a transparent background.
    const QImage Icon(":/tavolux/icon.png");
    QCOMPARE(Icon.size(), QSize(64, 64));
    QVERIFY(Icon.hasAlphaChannel());
    int Black = 0;
    for (int Y = 0; Y < 64; ++Y) {
      for (int X = 0; X < 64; ++X) {
        const QRgb P = Icon.pixel(X, Y);
        QVERIFY(qAlpha(P) == 0 || P == qRgba(0, 0, 0, 255));
        Black += qAlpha(P) == 255 ? 1 : 0;
      }
    }
    QVERIFY(Black > 64 * 64 / 4 && Black < 64 * 64 * 3 / 4);
  }

  void focusAndTabOrder() {
    QCOMPARE(QApplication::focusWidget(), Form->edtText);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form->cmbEncoding);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form->edtQuietZone);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form->edtText);  // the buttons are skipped
    for (QWidget* Button :
         {static_cast<QWidget*>(Form->Button1), static_cast<QWidget*>(Form->Buttonimprimirpdf),
          static_cast<QWidget*>(Form->Buttonabrirpdf),
          static_cast<QWidget*>(Form->Buttonpdfhistoricos)}) {
      QCOMPARE(Button->focusPolicy(), Qt::NoFocus);
    }
  }

  void resizing_data() {
    QTest::addColumn<QSize>("Client");
    QTest::newRow("design size") << DESIGN_CLIENT;
    QTest::newRow("taller") << QSize(942, 915);
    QTest::newRow("wider and taller") << QSize(1200, 700);
    QTest::newRow("narrower and lower") << QSize(800, 420);
  }

  // The preview column keeps its width at the right edge; the left column takes the rest, with
  // the inputs on top, the buttons and the Esc line at the bottom, and the logo between.
  void resizing() {
    QFETCH(QSize, Client);
    Form->resize(Client);
    QCoreApplication::processEvents();
    const int W = Client.width();
    const int H = Client.height();
    const int Left = W - 626;
    const int Links = H - 202;  // height of Panel4
    QCOMPARE(Form->Panel3->geometry(), QRect(Left, 0, 626, H));
    QCOMPARE(Form->PaintBox1->geometry(), QRect(1, 14, 624, H - 15));
    QCOMPARE(Form->Panel2->geometry(), QRect(0, 0, Left, H));
    QCOMPARE(Form->Panel1->geometry(), QRect(1, 1, Left - 2, 200));
    QCOMPARE(Form->Button1->geometry(), QRect(4, 163, Left - 10, 33));
    QCOMPARE(Form->Panel4->geometry(), QRect(1, 201, Left - 2, Links));
    QCOMPARE(Form->Label5->geometry(), QRect(1, Links - 17, Left - 4, 16));
    QCOMPARE(Form->Buttonimprimirpdf->geometry(), QRect(4, Links - 53, Left - 10, 33));
    QCOMPARE(Form->Buttonabrirpdf->geometry(), QRect(4, Links - 92, Left - 10, 33));
    QCOMPARE(Form->Buttonpdfhistoricos->geometry(), QRect(4, Links - 131, Left - 10, 33));
    QCOMPARE(Form->cxImage1->geometry(), QRect(1, 1, Left - 4, Links - 135));
    // Resizing repaints from the same bitmap.
    CheckPreview(Preview(), Form->ModuleBitmap().Image());
  }

  void minimumOuterSize() {
    Form->resize(10, 10);
    QCOMPARE(Form->frameGeometry().size(), QSize(550, 320));
  }

  void initialSymbol() {
    CheckShows("https://www.example.com", 0, 4);
    const auto Found = test::DecodeImage(Preview());
    QCOMPARE(Found, std::vector<std::string>{"https://www.example.com"});
  }

  void typingReencodesAtOnce() {
    SetText(Form->edtText, "HELLO TAVOLUX 2024");
    CheckShows("HELLO TAVOLUX 2024", 0, 4);
    QCOMPARE(test::DecodeImage(Preview()), std::vector<std::string>{"HELLO TAVOLUX 2024"});
    // Each key re-encodes: one more character, another symbol.
    QTest::keyClick(Form->edtText, Qt::Key_Exclam);
    CheckShows("HELLO TAVOLUX 2024!", 0, 4);
  }

  void pickingAnEncodingReencodes() {
    Form->cmbEncoding->setFocus();
    QTest::keyClick(Form->cmbEncoding, Qt::Key_End);  // "UTF-8 with BOM"
    QCOMPARE(Form->cmbEncoding->currentIndex(), 5);
    CheckShows("https://www.example.com", 5, 4);
    QVERIFY(Form->ModuleBitmap().Image() != ExpectedBitmap("https://www.example.com", 0, 4));
    QCOMPARE(test::DecodeImage(Preview()),
             std::vector<std::string>{"\xEF\xBB\xBFhttps://www.example.com"});
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Home);  // back to "Auto"
    CheckShows("https://www.example.com", 0, 4);
  }

  void quietZone_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Quiet");
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("ten") << "10" << 10;
    QTest::newRow("hexadecimal") << "$A" << 10;
    QTest::newRow("leading blank") << " 2" << 2;
    QTest::newRow("hundred") << "100" << 100;
    QTest::newRow("below 0 is ignored") << "-1" << 4;
    QTest::newRow("above 100 is ignored") << "101" << 4;
    QTest::newRow("letters") << "abc" << 4;
    QTest::newRow("empty") << "" << 4;
    QTest::newRow("trailing blank") << "2 " << 4;
    QTest::newRow("decimal point") << "1.0" << 4;
  }

  void quietZone() {
    QFETCH(QString, Text);
    QFETCH(int, Quiet);
    SetText(Form->edtQuietZone, Text);
    QCOMPARE(Form->edtQuietZone->text(), Text);
    CheckShows("https://www.example.com", 0, Quiet);
    if (Quiet == 0) {
      // No quiet zone: the finder pattern's corner is the preview's top-left pixel.
      QCOMPARE(QColor(Preview().pixel(0, 0)), QColor(Qt::black));
    }
  }

  void emptyTextWithAutoAndFourDrawsNothing() {
    SetText(Form->edtText, "");
    QCOMPARE(Form->ModuleBitmap().Width(), 0);
    QCOMPARE(Form->ModuleBitmap().Height(), 0);
    CheckPreview(Preview(), QImage());
    // Another option encodes the empty text: a version-1 symbol.
    Form->cmbEncoding->setFocus();
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Down);  // "Numeric"
    QCOMPARE(Form->ModuleBitmap().Width(), 21 + 8);
    CheckShows("", 1, 4);
  }

  void previewGeometryInTheWindow_data() {
    QTest::addColumn<int>("ClientHeight");
    QTest::addColumn<QSize>("PreviewSize");
    QTest::newRow("624 x 624") << 639 << QSize(624, 624);
    QTest::newRow("624 x 900") << 915 << QSize(624, 900);
  }

  void previewGeometryInTheWindow() {
    QFETCH(int, ClientHeight);
    QFETCH(QSize, PreviewSize);
    Form->resize(942, ClientHeight);
    QCoreApplication::processEvents();
    const QImage Shown = Preview();
    QCOMPARE(Shown.size(), PreviewSize);
    CheckPreview(Shown, Form->ModuleBitmap().Image());
    // The square is the shorter side or one pixel less, anchored at the top-left corner.
    const int Side = ExpectedSquare(624, PreviewSize.height(), Form->ModuleBitmap().Width());
    QVERIFY(Side == 624 || Side == 623);
    QCOMPARE(test::DecodeImage(Shown), std::vector<std::string>{"https://www.example.com"});
  }

  void previewGeometry_data() {
    QTest::addColumn<QSize>("Area");
    QTest::addColumn<int>("BitmapSide");
    QTest::newRow("square") << QSize(624, 624) << 33;
    QTest::newRow("tall") << QSize(624, 900) << 29;
    QTest::newRow("wide") << QSize(900, 624) << 37;
    QTest::newRow("smaller than the bitmap") << QSize(20, 20) << 33;
    QTest::newRow("smaller and tall") << QSize(13, 40) << 29;
    QTest::newRow("side 0") << QSize(0, 40) << 29;
  }

  // The drawing rule alone, on any area, with a bitmap of every module distinct by colour.
  void previewGeometry() {
    QFETCH(QSize, Area);
    QFETCH(int, BitmapSide);
    TBitmap Bitmap;
    Bitmap.SetSize(BitmapSide, BitmapSide);
    for (int Y = 0; Y < BitmapSide; ++Y) {
      for (int X = 0; X < BitmapSide; ++X) {
        Bitmap.Canvas().SetPixel(X, Y, platform::RGB(X, Y, 100));
      }
    }
    TBitmap Target;
    Target.SetSize(std::max(Area.width(), 1), std::max(Area.height(), 1));
    Target.Canvas().Brush().SetColor(platform::clBlack);
    Target.Canvas().FillRect(platform::Rect(0, 0, Target.Width(), Target.Height()));
    DrawPreview(Target.Canvas(), Area.width(), Area.height(), Bitmap);
    if (Area.width() == 0) {
      QCOMPARE(Target.Canvas().Pixel(0, 0), platform::clBlack);  // nothing to draw on
      return;
    }
    CheckPreview(Target.Image(), Bitmap.Image());
  }

  void truncProductIsTheExactProductTruncated() {
    for (int Factor = 1; Factor <= 377; ++Factor) {
      for (int Side = 1; Side <= 1000; Side += 7) {
        const double Scale = static_cast<double>(Side) / Factor;
        const int Expected =
            static_cast<int>(static_cast<long double>(Factor) * static_cast<long double>(Scale));
        if (TruncProduct(Factor, Scale) != Expected) {
          QFAIL(qPrintable(QStringLiteral("%1 x %2 / %1").arg(Factor).arg(Side)));
        }
      }
    }
    // A quotient rounded down gives a product just under the side.
    QCOMPARE(TruncProduct(49, 624.0 / 49),
             static_cast<int>(49 * static_cast<long double>(624.0 / 49)));
  }

  void raizExe_data() {
    QTest::addColumn<QString>("ExeName");
    QTest::addColumn<QChar>("Separator");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("folder") << "/usr/local/bin/tavolux" << QChar('/') << "/usr/local/bin";
    QTest::newRow("root folder") << "/tavolux" << QChar('/') << "";
    QTest::newRow("dots and spaces")
        << "/home/ana/my tools.v2/tavolux.bin" << QChar('/') << "/home/ana/my tools.v2";
    QTest::newRow("windows folder") << "C:\\Tools\\app.exe" << QChar('\\') << "C:\\Tools";
    QTest::newRow("drive root") << "C:\\app.exe" << QChar('\\') << "C:";
    QTest::newRow("other separator is a character")
        << "C:\\a/b\\app.exe" << QChar('\\') << "C:\\a/b";
    QTest::newRow("no separator") << "tavolux" << QChar('/') << "";
  }

  void raizExe() {
    QFETCH(QString, ExeName);
    QFETCH(QChar, Separator);
    QFETCH(QString, Expected);
    QCOMPARE(DeriveRaizExe(ExeName, Separator), Expected);
  }

  void showingSetsRaizExe() {
    const QString Folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    RaizExe.clear();
    Form->hide();
    Form->show();
    QCOMPARE(RaizExe, Folder);
  }

  void links_data() {
    QTest::addColumn<QString>("Button");
    QTest::addColumn<QString>("Target");
    QTest::addColumn<QUrl>("Opened");
    const QString Web = QString::fromUtf16(settings::WEB_HOST);
    const QString Chat = QStringLiteral("https://%1/send?I=es&phone=%2")
                             .arg(QString::fromUtf16(settings::MESSAGING_HOST),
                                  QString::fromUtf16(settings::PHONE_NUMBER));
    QTest::newRow("software de hoteles") << "Buttonpdfhistoricos" << Web << QUrl("http://" + Web);
    QTest::newRow("software de restaurantes")
        << "Buttonabrirpdf" << Web + "/rb" << QUrl("http://" + Web + "/rb");
    QTest::newRow("whastapp ing. Quirvano") << "Buttonimprimirpdf" << Chat << QUrl(Chat);
  }

  void links() {
    QFETCH(QString, Button);
    QFETCH(QString, Target);
    QFETCH(QUrl, Opened);
    QVERIFY(Target.startsWith("www.") || Target.startsWith("https://"));
    auto* Control = Form->findChild<QAbstractButton*>(Button);
    QVERIFY(Control != nullptr);
    QTest::mouseClick(Control, Qt::LeftButton);
    QCOMPARE(Hooks->Urls, std::vector<QUrl>{Opened});
    QCOMPARE(platform::LinkUrl(Target), Opened);
    QVERIFY(Hooks->Folders.empty());
    QVERIFY(Hooks->Errors.empty());
    QVERIFY(Form->isVisible());
  }

  void linkTargetsHaveTheirForms() {
    QCOMPARE(HomePageTarget(), QString::fromUtf16(settings::WEB_HOST));
    QCOMPARE(RestaurantPageTarget(), HomePageTarget() + "/rb");
    QCOMPARE(ChatTarget(), "https://" + QString::fromUtf16(settings::MESSAGING_HOST) +
                               "/send?I=es&phone=" + QString::fromUtf16(settings::PHONE_NUMBER));
  }

  void escapeCloses_data() {
    QTest::addColumn<QString>("Focus");
    QTest::newRow("in the text") << "edtText";
    QTest::newRow("in the list") << "cmbEncoding";
    QTest::newRow("in the quiet zone") << "edtQuietZone";
  }

  void escapeCloses() {
    QFETCH(QString, Focus);
    auto* Control = Form->findChild<QWidget*>(Focus);
    Control->setFocus();
    QCOMPARE(QApplication::focusWidget(), Control);
    QTest::keyClick(Control, Qt::Key_Escape);
    QVERIFY(!Form->isVisible());
  }

  void escapeInAnOpenListOnlyClosesTheList() {
    Form->cmbEncoding->setFocus();
    Form->cmbEncoding->showPopup();
    QWidget* Popup = QApplication::activePopupWidget();
    QVERIFY(Popup != nullptr);
    QTest::keyClick(Popup, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(Form->isVisible());
    QCOMPARE(Form->cmbEncoding->currentIndex(), 0);
    // The next Esc closes the window.
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Escape);
    QVERIFY(!Form->isVisible());
  }
};

QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"

// SPDX-License-Identifier: MIT
// The window: its stored layout, resizing, live updates of the bitmap and the preview, the
// preview's geometry, the executable's folder, the link buttons and the Esc key.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "app/MainForm.h"
#include "app/Preview.h"
#include "app/Settings.h"
#include "app/platform/Align.h"
#include "app/platform/Controls.h"
#include "app/platform/Graphics.h"
#include "qrcode/QRCodeGenerator.h"
#include "tests/app/NumberRules.h"
#include "tests/app/WindowFixture.h"

using namespace tavolux;
using platform::TBitmap;

namespace {

constexpr QSize DESIGN_CLIENT(942, 639);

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

class TWindowTest : public test::TWindowFixture {
  Q_OBJECT

 private:
  // The bitmap matches the encoder's symbol of the window's inputs and the preview shows it.
  void CheckShows(const QString& Text, int Encoding, int Quiet) {
    const QImage Expected = test::ExpectedBitmap(Text, Encoding, Quiet);
    QCOMPARE(Form->ModuleBitmap().Image(), Expected);
    CheckPreview(Preview(), Expected);
  }

 private slots:
  void layout_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Parent");
    QTest::addColumn<QRect>("Place");  // a width of -1: sized to the caption
    QTest::addColumn<QString>("Caption");
    QTest::newRow("Panel2") << "Panel2"
                            << "ClientArea" << QRect(0, 0, 316, 639) << "";
    QTest::newRow("Panel1") << "Panel1"
                            << "Panel2" << QRect(1, 1, 314, 200) << "";
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QRect(8, 13, -1, -1)
                            << " Link or text to make the QR code from:";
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
                             << "Panel1" << QRect(4, 163, 306, 33)
                             << "Save the QR code as a JPEG picture";
    QTest::newRow("Panel4") << "Panel4"
                            << "Panel2" << QRect(1, 201, 314, 437) << "";
    QTest::newRow("Label5") << "Label5"
                            << "Panel4" << QRect(1, 420, 312, 16) << " Press Esc to quit ";
    QTest::newRow("Buttonimprimirpdf")
        << "Buttonimprimirpdf"
        << "Panel4" << QRect(4, 384, 306, 33) << "WhatsApp Ing. Quirvano";
    QTest::newRow("Buttonabrirpdf") << "Buttonabrirpdf"
                                    << "Panel4" << QRect(4, 345, 306, 33) << "Restaurant software";
    QTest::newRow("Buttonpdfhistoricos") << "Buttonpdfhistoricos"
                                         << "Panel4" << QRect(4, 306, 306, 33) << "Hotel software";
    QTest::newRow("cxImage1") << "cxImage1"
                              << "Panel4" << QRect(1, 1, 312, 302) << "";
    QTest::newRow("Panel3") << "Panel3"
                            << "ClientArea" << QRect(316, 0, 626, 639) << "";
    QTest::newRow("Label4") << "Label4"
                            << "Panel3" << QRect(1, 1, 624, 13) << "Preview";
    QTest::newRow("PaintBox1") << "PaintBox1"
                               << "Panel3" << QRect(1, 14, 624, 624) << "";
    // The readout, in the band between the quiet-zone row and Button1.
    QTest::newRow("lblReadout") << "lblReadout"
                                << "Panel1" << QRect(8, 114, 298, 46)
                                << "Version 2 · 25 × 25 modules · byte · 23 of 32 bytes · level L";
  }

  void layout() {
    QFETCH(QString, Name);
    QFETCH(QString, Parent);
    QFETCH(QRect, Place);
    QFETCH(QString, Caption);
    QCOMPARE(Form->ClientArea->size(), DESIGN_CLIENT);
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
      Shown = Label->text().remove(u'&');  // as shown: the mnemonic is an underline
    } else if (const auto* Button = qobject_cast<const QAbstractButton*>(Control)) {
      Shown = Button->text();
    } else if (const auto* Edit = qobject_cast<const QLineEdit*>(Control)) {
      Shown = Edit->text();
    } else if (const auto* Combo = qobject_cast<const QComboBox*>(Control)) {
      Shown = Combo->currentText();
    } else if (const auto* Note = dynamic_cast<const platform::TNoteLabel*>(Control)) {
      Shown = Note->Text();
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
    const QImage Logo = Form->cxImage1->Picture();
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

  // Tab goes through every control from the top of the left column down, then to the preview
  // (for its menu), and round; Shift+Tab goes back the same way.
  void focusAndTabOrder() {
    const QList<QWidget*> Chain = {Form->edtText,
                                   Form->cmbEncoding,
                                   Form->edtQuietZone,
                                   Form->Button1,
                                   Form->Buttonpdfhistoricos,
                                   Form->Buttonabrirpdf,
                                   Form->Buttonimprimirpdf,
                                   Form->PaintBox1};
    QCOMPARE(QApplication::focusWidget(), Form->edtText);
    for (qsizetype I = 1; I <= Chain.size(); ++I) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), Chain[I % Chain.size()]);
    }
    for (qsizetype I = Chain.size() - 1; I >= 0; --I) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), Chain[I]);
    }
    // A click on a button leaves the focus in the text box.
    Form->edtText->setFocus();
    QTest::mouseClick(Form->Buttonabrirpdf, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Form->edtText);
  }

  // A link reached with Tab opens with Space or Enter; the save button saves with either.
  void buttonsWorkFromTheKeyboard_data() {
    QTest::addColumn<int>("Key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
  }

  void buttonsWorkFromTheKeyboard() {
    QFETCH(int, Key);
    Form->Buttonpdfhistoricos->setFocus();
    QTest::keyClick(Form->Buttonpdfhistoricos, Qt::Key(Key));
    QCOMPARE(Hooks->Urls.size(), std::size_t{1});
    QCOMPARE(Hooks->Urls[0], QUrl(HomePageTarget()));
    Hooks->Answers.push_back(QStringLiteral("teclado"));
    Form->Button1->setFocus();
    QTest::keyClick(Form->Button1, Qt::Key(Key));
    QCOMPARE(Files(), QStringList{"teclado.jpg"});
  }

  // Alt and the underlined letter of a caption go to its control.
  void captionMnemonics_data() {
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Control");
    QTest::newRow("encoding") << "Label2"
                              << "cmbEncoding";
    QTest::newRow("quiet zone") << "Label3"
                                << "edtQuietZone";
  }

  void captionMnemonics() {
    QFETCH(QString, Caption);
    QFETCH(QString, Control);
    const auto* Label = Form->findChild<QLabel*>(Caption);
    const qsizetype At = Label->text().indexOf(u'&');
    QVERIFY2(At >= 0, qPrintable(Label->text()));
    const QChar Letter = Label->text()[At + 1].toUpper();
    Form->edtText->setFocus();
    QTest::keyClick(Form->windowHandle(), Qt::Key(Letter.unicode()), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Form->findChild<QWidget*>(Control));
  }

  void resizing_data() {
    QTest::addColumn<QSize>("Client");
    QTest::newRow("design size") << DESIGN_CLIENT;
    QTest::newRow("taller") << QSize(942, 915);
    QTest::newRow("wider and taller") << QSize(1200, 700);
    QTest::newRow("narrower and lower") << QSize(800, 420);
    QTest::newRow("narrow") << QSize(600, 500);
  }

  // From the design width up, the preview column keeps its width at the right edge and the left
  // column takes the rest; below it, the left column keeps its width and the preview gives way.
  // The left column has the inputs on top, the buttons and the Esc line at the bottom, and the
  // logo between.
  void resizing() {
    QFETCH(QSize, Client);
    ResizeClient(Client);
    QCoreApplication::processEvents();
    const int W = Client.width();
    const int H = Client.height();
    const int Right = W >= 942 ? 626 : W - 316;
    const int Left = W - Right;
    const int Links = H - 202;  // height of Panel4
    QCOMPARE(Form->Panel3->geometry(), QRect(Left, 0, Right, H));
    QCOMPARE(Form->PaintBox1->geometry(), QRect(1, 14, Right - 2, H - 15));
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
    ResizeClient(10, 10);
    QCOMPARE(Form->frameGeometry().size(), QSize(550, 320));
  }

  void initialSymbol() {
    CheckShows("https://www.example.com", 0, 4);
    const auto Found = test::DecodeImage(Preview());
    QCOMPARE(Found, std::vector<std::string>{"https://www.example.com"});
  }

  void typingReencodesAtOnce() {
    Type(Form->edtText, "HELLO TAVOLUX 2024");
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
    QVERIFY(Form->ModuleBitmap().Image() != test::ExpectedBitmap("https://www.example.com", 0, 4));
    QCOMPARE(test::DecodeImage(Preview()),
             std::vector<std::string>{"\xEF\xBB\xBFhttps://www.example.com"});
    QTest::keyClick(Form->cmbEncoding, Qt::Key_Home);  // back to "Auto"
    CheckShows("https://www.example.com", 0, 4);
  }

  void quietZone_data() { test::AddNumberRules(); }

  // The edit's text is read by the number rules; a number outside 0..100 is ignored by the fresh
  // front object, which keeps its own 4. Each text is pasted in one go over a quiet zone of 7, so
  // an ignored value shows as 4, not as the 7 of the update before.
  void quietZone() {
    QFETCH(QString, Text);
    QFETCH(int, Number);
    const int Quiet = Number >= 0 && Number <= 100 ? Number : 4;
    const int Side = test::ExpectedBitmap("https://www.example.com", 0, 0).width();
    Type(Form->edtQuietZone, QStringLiteral("7"));
    QCOMPARE(Form->ModuleBitmap().Width(), Side + 2 * 7);
    Paste(Form->edtQuietZone, Text);
    QCOMPARE(Form->edtQuietZone->text(), Text);
    CheckShows("https://www.example.com", 0, Quiet);
    if (Quiet == 0) {
      // No quiet zone: the finder pattern's corner is the preview's top-left pixel.
      QCOMPARE(QColor(Preview().pixel(0, 0)), QColor(Qt::black));
    }
  }

  void quietZoneNotUsed_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Why");  // empty: the width typed is the one used
    QTest::newRow("above 100") << "150"
                               << "outside 0 to 100";
    QTest::newRow("101") << "101"
                         << "outside 0 to 100";
    QTest::newRow("negative") << "-3"
                              << "outside 0 to 100";
    QTest::newRow("letters") << "abc"
                             << "not a number";
    QTest::newRow("decimal point") << "1.5"
                                   << "not a number";
    QTest::newRow("trailing blank") << "4 "
                                    << "not a number";
    QTest::newRow("in range") << "7"
                              << "";
    QTest::newRow("hundred") << "100"
                             << "";
    QTest::newRow("hexadecimal") << "$A"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  // A width that is not used still gives 4, and beside the field a sign says so; the readout's
  // first line and the field's description say why.
  void quietZoneNotUsed() {
    QFETCH(QString, Text);
    QFETCH(QString, Why);
    Type(Form->edtQuietZone, "150");
    Paste(Form->edtQuietZone, Text);
    const bool Unused = !Why.isEmpty();
    QCOMPARE(Form->lblQuietZoneNote->isVisible(), Unused);
    if (Unused) {
      CheckShows("https://www.example.com", 0, 4);
      const QString First = Form->lblReadout->Paragraphs().front().Text;
      QVERIFY2(First.contains(Why) && First.contains("not used"), qPrintable(First));
      QCOMPARE(Form->lblQuietZoneNote->toolTip(), First);
      QCOMPARE(Form->lblQuietZoneNote->accessibleName(), First);
      QCOMPARE(Form->edtQuietZone->accessibleDescription(), First);
      // Beside the field, whole, inside the input section.
      const QRect Sign = Form->lblQuietZoneNote->geometry();
      const QRect Field = Form->edtQuietZone->geometry();
      QVERIFY(Sign.left() > Field.right() && Sign.top() < Field.bottom() &&
              Sign.bottom() > Field.top());
      QVERIFY(Form->Panel1->rect().contains(Sign));
    } else {
      QVERIFY(!Form->lblReadout->Text().contains("not used"));
    }
  }

  // A long Wi-Fi payload under ISO-8859-1 leaves a character out: the warning is drawn in the
  // band, ahead of the payload's name and the figures, whatever their length.
  void theWarningStaysInSight_data() {
    QTest::addColumn<int>("Width");
    QTest::newRow("design size") << 942;
    QTest::newRow("narrowest") << 550;
  }

  void theWarningStaysInSight() {
    QFETCH(int, Width);
    ResizeClient(Width, 639);
    PickEncoding(3);
    Paste(Form->edtText,
          "WIFI:T:WPA;S:Oficina central de la planta baja;P:" + QString(60, u'x') + "€;;");
    const auto Lines = Form->lblReadout->VisibleLines();
    QVERIFY(!Lines.empty());
    QCOMPARE(Lines.front().Text, QString("1 character left out by this encoding"));
  }

  // At the smallest window, and at scale 2 on a 1600 x 1000 screen (run so by ctest), every
  // control of the left column can be brought into sight whole, and the preview keeps a size.
  void everyControlIsReachable_data() {
    QTest::addColumn<QSize>("Client");  // empty: as the window opens
    QTest::newRow("as opened") << QSize();
    QTest::newRow("smallest") << QSize(1, 1);
    QTest::newRow("narrowest, design height") << QSize(1, 639);
  }

  void everyControlIsReachable() {
    QFETCH(QSize, Client);
    if (!Client.isEmpty()) {
      ResizeClient(Client);
    }
    QCoreApplication::processEvents();
    QVERIFY(Form->PaintBox1->width() > 100 && Form->PaintBox1->height() > 100);
    const QList<QWidget*> Controls = {Form->Label1,
                                      Form->edtText,
                                      Form->Label2,
                                      Form->cmbEncoding,
                                      Form->Label3,
                                      Form->edtQuietZone,
                                      Form->lblReadout,
                                      Form->Button1,
                                      Form->Buttonpdfhistoricos,
                                      Form->Buttonabrirpdf,
                                      Form->Buttonimprimirpdf,
                                      Form->Label5};
    const QRect Area = Form->ClientArea->rect();
    for (QWidget* Control : Controls) {
      // Whole inside its section, and the sections inside the left column.
      const QRect Place = Control->geometry();
      QVERIFY2(Control->parentWidget()->rect().contains(Place), qPrintable(Control->objectName()));
      const QRect InColumn(Control->mapTo(Form->Panel2, QPoint(0, 0)), Control->size());
      QVERIFY2(Form->Panel2->rect().contains(InColumn), qPrintable(Control->objectName()));
      // A caption's text fits its width.
      if (const auto* Label = qobject_cast<const QLabel*>(Control)) {
        QVERIFY2(Label->sizeHint().width() <= Label->width() || Label->wordWrap(),
                 qPrintable(Control->objectName()));
      }
      // Reached with the keyboard (or, for a caption, with its control), it comes into sight.
      QWidget* Target = Control->focusPolicy() & Qt::TabFocus ? Control : Form->edtText;
      if (const auto* Label = qobject_cast<const QLabel*>(Control); Label && Label->buddy()) {
        Target = Label->buddy();
      }
      Target->setFocus();
      QCoreApplication::processEvents();
      if (Target == Control || Target == Form->edtText) {
        const QRect Shown(Target->mapTo(Form->ClientArea, QPoint(0, 0)), Target->size());
        QVERIFY2(Area.contains(Shown), qPrintable(Target->objectName()));
      }
    }
    // The label under the links is reached by scrolling to the bottom.
    if (Form->sbLeftColumn->isVisible()) {
      Form->sbLeftColumn->setValue(Form->sbLeftColumn->maximum());
      QCoreApplication::processEvents();
    }
    const QRect Last(Form->Label5->mapTo(Form->ClientArea, QPoint(0, 0)), Form->Label5->size());
    QVERIFY(Area.contains(Last));
  }

  void emptyTextWithAutoAndFourDrawsNothing() {
    Type(Form->edtText, "");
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
    ResizeClient(942, ClientHeight);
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
    QTest::newRow("software de hoteles") << "Buttonpdfhistoricos"
                                         << "https://" + Web << QUrl("https://" + Web);
    QTest::newRow("software de restaurantes")
        << "Buttonabrirpdf"
        << "https://" + Web + "/rb" << QUrl("https://" + Web + "/rb");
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
    QCOMPARE(HomePageTarget(), "https://" + QString::fromUtf16(settings::WEB_HOST));
    QCOMPARE(RestaurantPageTarget(), HomePageTarget() + "/rb");
    QCOMPARE(ChatTarget(), "https://" + QString::fromUtf16(settings::MESSAGING_HOST) +
                               "/send?I=es&phone=" + QString::fromUtf16(settings::PHONE_NUMBER));
  }

  void readout_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QString>("Figures");
    QTest::addColumn<QString>("Warning");  // characters left out; empty for none
    // Capacities at level L, ISO/IEC 18004 Table 7: version 1 holds 41 digits, 25 alphanumeric
    // characters or 17 bytes; version 2 holds 32 bytes; version 40 holds 7089 digits, 4296
    // characters or 2953 bytes.
    QTest::newRow("the initial link")
        << "https://www.example.com" << 0
        << "Version 2 · 25 × 25 modules · byte · 23 of 32 bytes · level L"
        << "";
    QTest::newRow("digits") << "0123456789" << 1
                            << "Version 1 · 21 × 21 modules · numeric · 10 of 41 digits · level L"
                            << "";
    QTest::newRow("alphanumeric") << "HELLO WORLD" << 2
                                  << "Version 1 · 21 × 21 modules · alphanumeric · 11 of 25 "
                                     "characters · level L"
                                  << "";
    // Auto picks UTF-8 with its three-byte mark for text beyond ISO-8859-1: 3 + 11 bytes.
    QTest::newRow("UTF-8 with its mark")
        << "ñandú €" << 0 << "Version 1 · 21 × 21 modules · byte · 14 of 17 bytes · level L"
        << "";
    QTest::newRow("a phone number under Numeric")
        << "Tlf. +34 600 123 456" << 1
        << "Version 1 · 21 × 21 modules · numeric · 11 of 41 digits · level L"
        << "9 characters left out by this encoding";
    QTest::newRow("one letter left out")
        << "12a34" << 1 << "Version 1 · 21 × 21 modules · numeric · 4 of 41 digits · level L"
        << "1 character left out by this encoding";
    QTest::newRow("3000 bytes") << QString(3000, u'a') << 0
                                << "Too long by 47 bytes: 3000 bytes, at most 2953 fit"
                                << "";
    QTest::newRow("one digit too many")
        << QString(7090, u'7') << 1 << "Too long by 1 digit: 7090 digits, at most 7089 fit"
        << "";
    QTest::newRow("one character too many")
        << QString(4297, u'A') << 2 << "Too long by 1 character: 4297 characters, at most 4296 fit"
        << "";
    QTest::newRow("nothing to encode") << "" << 0 << "Nothing to encode: type a text"
                                       << "";
  }

  // The readout under the inputs tells what the preview shows, from the same encoding.
  void readout() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(QString, Figures);
    QFETCH(QString, Warning);
    PickEncoding(Encoding);
    Paste(Form->edtText, Text);
    QCOMPARE(Form->edtText->text(), Text);
    using TParagraph = platform::TNoteLabel::TParagraph;
    const std::vector<TParagraph>& Shown = Form->lblReadout->Paragraphs();
    QCOMPARE(Shown.size(), Warning.isEmpty() ? std::size_t{1} : std::size_t{2});
    // The warning first, so that it stays in sight whatever follows.
    QCOMPARE(Shown.back().Text, Figures);
    const bool TooLong = Figures.startsWith("Too long");
    QCOMPARE(Shown.back().Color == platform::clBlack, !TooLong);
    if (!Warning.isEmpty()) {
      QCOMPARE(Shown[0].Text, Warning);
      QVERIFY(Shown[0].Color != platform::clBlack);
    }
    QCOMPARE(Form->lblReadout->toolTip(), Form->lblReadout->Text());
  }

  void readoutFitsTheBand_data() {
    QTest::addColumn<int>("Width");
    QTest::newRow("design size") << 942;
    QTest::newRow("wider") << 1400;
    QTest::newRow("narrower") << 800;
    QTest::newRow("narrow") << 700;
    QTest::newRow("narrowest") << 550;
  }

  // At every width the layout allows, the readout stays in its band and every line it draws fits
  // its width.
  void readoutFitsTheBand() {
    QFETCH(int, Width);
    PickEncoding(1);
    Paste(Form->edtText,
          "Tel: +34 600 123 456 and much more text than any band holds " + QString(400, u'7'));
    ResizeClient(Width, 639);
    QCoreApplication::processEvents();
    const QRect Band = Form->lblReadout->geometry();
    QVERIFY(Band.top() > Form->edtQuietZone->geometry().bottom());
    QVERIFY(Band.bottom() < Form->Button1->geometry().top() - 3);
    QVERIFY(Band.right() < std::max(Form->Panel1->width(), 0) || Band.width() == 0);
    const QFontMetrics Metrics = Form->lblReadout->fontMetrics();
    const auto Lines = Form->lblReadout->VisibleLines();
    QVERIFY(static_cast<int>(Lines.size()) * Metrics.lineSpacing() <= Band.height());
    for (const auto& Line : Lines) {
      QVERIFY2(Metrics.horizontalAdvance(Line.Text) <= Band.width(), qPrintable(Line.Text));
    }
    if (Band.width() >= 100) {
      QVERIFY(!Lines.empty());
    }
  }

  // Ctrl+S, as it arrives from the keyboard with the focus in an input, is the save button.
  void ctrlSSaves() {
    Hooks->Answers.push_back(QStringLiteral("atajo"));
    Form->edtText->setFocus();
    QTest::keyClick(Form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Hooks->Queries.size(), std::size_t{1});
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Files(), QStringList{"atajo.jpg"});
    QCOMPARE(test::DecodeImage(QImage(PathOf("atajo.jpg"))),
             std::vector<std::string>{"https://www.example.com"});
    QCOMPARE(Form->edtText->text(), QString("https://www.example.com"));  // not typed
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

  // Esc reaches an open list as a user's key does: through the window system to the popup's
  // window, where shortcuts are matched before any widget sees the key. Opened several times,
  // since the list's window is made on the first opening and reused after.
  void escapeInAnOpenListOnlyClosesTheList() {
    Form->cmbEncoding->setFocus();
    for (int Opening = 0; Opening < 3; ++Opening) {
      Form->cmbEncoding->showPopup();
      QWidget* Popup = QApplication::activePopupWidget();
      QVERIFY(Popup != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(Popup));
      QVERIFY(Popup->windowHandle() != nullptr);
      QTest::keyClick(Popup->windowHandle(), Qt::Key_Escape);
      QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
      QVERIFY2(Form->isVisible(), qPrintable(QStringLiteral("opening %1").arg(Opening + 1)));
      QCOMPARE(Form->cmbEncoding->currentIndex(), 0);
    }
    // With the list closed, Esc closes the window.
    QTest::keyClick(Form->windowHandle(), Qt::Key_Escape);
    QVERIFY(!Form->isVisible());
  }
};

QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"

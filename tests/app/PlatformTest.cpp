// SPDX-License-Identifier: MIT
// The platform layer under the window: string conversion, the bitmap and its canvas, links and
// folders, the picture control, the flat buttons and the error box for event handlers.

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>
#include <stdexcept>

#include "app/platform/Application.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "app/platform/Graphics.h"
#include "app/platform/Jpeg.h"
#include "app/platform/Shell.h"
#include "app/platform/SysUtils.h"
#include "tests/app/NumberRules.h"
#include "tests/app/TestHooks.h"

using namespace tavolux;
using namespace tavolux::platform;

namespace {

// A Width x Height bitmap whose pixel (x, y) has the colour RGB(x, y, 7): every pixel differs.
void FillGradient(TBitmap& Bitmap, int Width, int Height) {
  // The size comes first because pixels set outside the bitmap are ignored. X and Y each take one
  // colour byte, so the pixels stay distinct only up to 256 in each direction; the largest picture
  // here is 33 x 33.
  Bitmap.SetSize(Width, Height);
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      Bitmap.Canvas().SetPixel(X, Y, RGB(X, Y, 7));
    }
  }
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Tests of modal boxes queue a zero timer before the call
// that blocks: the box's own event loop fires it, and the timer reads the box and answers it. The
// results are compared after the call returns.
class TPlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void strToIntDef_data() { test::AddNumberRules(); }

  void strToIntDef() {
    QFETCH(QString, Text);
    QFETCH(int, Number);
    QCOMPARE(StrToIntDef(Text, test::NUMBER_DEFAULT), Number);
  }

  void defaultIsReturnedAsGiven() {
    // A negative default shows that it comes back untouched. The next line turns it round: the
    // text holds -77 and the default is 0, so the result can only come from parsing.
    QCOMPARE(StrToIntDef("x", -77), -77);
    QCOMPARE(StrToIntDef("-77", 0), -77);
  }

  void bitmapSizesSideBySide() {
    TBitmap Bitmap;
    QCOMPARE(Bitmap.Width(), 0);
    QCOMPARE(Bitmap.Height(), 0);
    Bitmap.SetWidth(5);  // 5 x 0: still empty
    QCOMPARE(Bitmap.Width(), 5);
    QCOMPARE(Bitmap.Height(), 0);
    // Setting one side keeps the other, so the width of 5 set above is still there. The pixel
    // checked next is the last one, (4, 2), which shows that the new area is white up to its
    // corner.
    Bitmap.SetHeight(3);
    QCOMPARE(Bitmap.Image().size(), QSize(5, 3));
    QCOMPARE(Bitmap.Canvas().Pixel(4, 2), clWhite);
  }

  void pixelsAndFillStayInside() {
    TBitmap Bitmap;
    Bitmap.SetSize(4, 3);
    Bitmap.Canvas().SetPixel(1, 2, clBlack);
    Bitmap.Canvas().SetPixel(-1, 0, clBlack);  // outside: ignored
    // Column 4 is the first one past a width of 4. Had either outside write been moved to the
    // nearest edge, it would show at (0, 0) or (3, 0), which are checked for white below.
    Bitmap.Canvas().SetPixel(4, 0, clBlack);
    QCOMPARE(Bitmap.Canvas().Pixel(1, 2), clBlack);
    QCOMPARE(Bitmap.Canvas().Pixel(0, 0), clWhite);
    QCOMPARE(Bitmap.Canvas().Pixel(3, 0), clWhite);

    Bitmap.Canvas().Brush().SetColor(RGB(1, 2, 3));
    Bitmap.Canvas().FillRect(Rect(-5, 1, 2, 99));  // clipped to x 0..1, y 1..2
    for (int Y = 0; Y < 3; ++Y) {
      for (int X = 0; X < 4; ++X) {
        // Rect takes left, top, right and bottom, and the last two are excluded: a right edge of 2
        // fills columns 0 and 1 and leaves column 2 white.
        const TColor Expected = X < 2 && Y >= 1 ? RGB(1, 2, 3) : clWhite;
        QCOMPARE(Bitmap.Canvas().Pixel(X, Y), Expected);
      }
    }
    // The colour order: 0x00BBGGRR in, exact RGB out.
    QCOMPARE(Bitmap.Image().pixel(0, 1), qRgb(1, 2, 3));
    // The plain number pins the byte order: 223 * 65536 + 251 * 256 + 255 = 14679039, with red in
    // the lowest byte.
    QCOMPARE(RGB(255, 251, 223), TColor{14679039});
  }

  void stretchDraw_data() {
    QTest::addColumn<QSize>("Source");
    QTest::addColumn<QRect>("Target");  // left, top, width, height
    QTest::newRow("enlarge by 3") << QSize(5, 4) << QRect(0, 0, 15, 12);
    // 23 pixels for 7 don't divide evenly, so the cells are 3 or 4 pixels wide: the first covers
    // four columns, the second three.
    QTest::newRow("enlarge unevenly") << QSize(7, 7) << QRect(2, 1, 23, 23);
    // With 33 pixels going into 20, columns 0, 1, 2 and 3 of the target take source columns 0, 1,
    // 3 and 4; source column 2 is dropped, not blended in.
    QTest::newRow("shrink drops pixels") << QSize(33, 33) << QRect(0, 0, 20, 20);
    // The cells are counted from the target's own corner, not from the visible part: canvas column
    // 4 lies 10 into the target, and 10 * 4 / 40 gives source column 1.
    QTest::newRow("partly outside") << QSize(4, 4) << QRect(-6, -2, 40, 40);
  }

  // Every target pixel inside the canvas takes the source pixel of its cell, nearest pixel:
  // x * source width / target width, rounded down. Nothing outside the target changes.
  void stretchDraw() {
    QFETCH(QSize, Source);
    QFETCH(QRect, Target);
    TBitmap Picture;
    FillGradient(Picture, Source.width(), Source.height());
    TBitmap Canvas;
    Canvas.SetSize(30, 30);
    // The edges are worked out as left + width and top + height because Rect excludes its right
    // and bottom, while QRect::right() and bottom() would give one less.
    Canvas.Canvas().StretchDraw(Rect(Target.left(), Target.top(), Target.left() + Target.width(),
                                     Target.top() + Target.height()),
                                Picture);
    for (int Y = 0; Y < 30; ++Y) {
      for (int X = 0; X < 30; ++X) {
        TColor Expected = clWhite;
        if (Target.contains(X, Y)) {
          // The product comes before the division, as dividing first would lose the fraction.
          // Inside the target the offset is never negative, so integer division rounds down.
          const int Sx = (X - Target.left()) * Source.width() / Target.width();
          const int Sy = (Y - Target.top()) * Source.height() / Target.height();
          Expected = RGB(Sx, Sy, 7);
        }
        QCOMPARE(Canvas.Canvas().Pixel(X, Y), Expected);
      }
    }
  }

  void copyRectCopiesExactly() {
    TBitmap Source;
    FillGradient(Source, 20, 10);
    TBitmap Copy;
    Copy.SetSize(20, 10);
    Copy.Canvas().CopyRect(Rect(0, 0, 20, 10), Source.Canvas(), Rect(0, 0, 20, 10));
    QCOMPARE(Copy.Image(), Source.Image());
    // A part of it elsewhere, same size.
    TBitmap Part;
    Part.SetSize(5, 5);
    // Columns 10 to 12 and rows 5 to 6 land on columns 1 to 3 and rows 1 to 2. The first and last
    // copied pixels are checked, then one just outside on each side, where the white must remain.
    Part.Canvas().CopyRect(Rect(1, 1, 4, 3), Source.Canvas(), Rect(10, 5, 13, 7));
    QCOMPARE(Part.Canvas().Pixel(1, 1), RGB(10, 5, 7));
    QCOMPARE(Part.Canvas().Pixel(3, 2), RGB(12, 6, 7));
    QCOMPARE(Part.Canvas().Pixel(0, 0), clWhite);
    QCOMPARE(Part.Canvas().Pixel(4, 2), clWhite);
  }

  void paintBoxDrawsThroughItsHandler() {
    TPaintBox Box(nullptr);
    Box.resize(40, 30);
    int Runs = 0;
    Box.SetOnPaint([&](QObject* Sender) {
      QCOMPARE(Sender, &Box);
      ++Runs;
      Box.Canvas().Brush().SetColor(RGB(9, 8, 7));
      Box.Canvas().FillRect(Rect(0, 0, 40, 30));
    });
    // Hidden, Repaint still runs the handler at once.
    Box.Repaint();
    // Counted before the grab below, which asks the widget to paint and isn't part of what Repaint
    // promises.
    QCOMPARE(Runs, 1);
    QCOMPARE(Box.Canvas().Image().size(), QSize(40, 30));
    QCOMPARE(Box.Canvas().Pixel(39, 29), RGB(9, 8, 7));
    // What the area shows is what the handler drew.
    const QImage Shown = Box.grab().toImage();
    QCOMPARE(Shown.size(), QSize(40, 30));
    QCOMPARE(QColor(Shown.pixel(20, 15)), QColor(9, 8, 7));
  }

  void linkUrl_data() {
    QTest::addColumn<QString>("Target");
    QTest::addColumn<QUrl>("Expected");
    QTest::newRow("bare host") << "www.example.com" << QUrl("http://www.example.com");
    QTest::newRow("host and path") << "www.example.com/rb" << QUrl("http://www.example.com/rb");
    QTest::newRow("host with port")
        << "www.example.com:8080/rb" << QUrl("http://www.example.com:8080/rb");
    QTest::newRow("with scheme") << "https://api.whatsapp.com/send?I=es&phone=15555550100"
                                 << QUrl("https://api.whatsapp.com/send?I=es&phone=15555550100");
  }

  void linkUrl() {
    QFETCH(QString, Target);
    QFETCH(QUrl, Expected);
    QCOMPARE(LinkUrl(Target), Expected);
    // The hooks have to exist before OpenLink runs: they record the address, and the test checks
    // that it arrives once and as a link, not as a folder.
    test::TPlatformHooks Hooks;
    OpenLink(Target);
    QCOMPARE(Hooks.Urls, std::vector<QUrl>{Expected});
    QVERIFY(Hooks.Folders.empty());
  }

  void openFolder_data() {
    QTest::addColumn<QString>("Folder");
    QTest::addColumn<QString>("Expected");
    const QString Separator = QDir::separator();
    QTest::newRow("folder") << "/home/ana/my qr"
                            << "/home/ana/my qr";
    // An empty folder name stands for the root, so it becomes a lone separator.
    QTest::newRow("root") << "" << Separator;
    // On Windows a bare C: means the current folder of that drive; the added separator makes it
    // the drive's root.
    QTest::newRow("drive") << "C:"
                           << "C:" + Separator;
    QTest::newRow("shell characters stay as they are") << "/tmp/a;b&c $(x)"
                                                       << "/tmp/a;b&c $(x)";
  }

  void openFolder() {
    QFETCH(QString, Folder);
    QFETCH(QString, Expected);
    test::TPlatformHooks Hooks;
    OpenFolder(Folder);
    QCOMPARE(Hooks.Folders, std::vector<QString>{Expected});
    QVERIFY(Hooks.Urls.empty());
  }

  void pictureShrinksInProportionAndNeverGrows_data() {
    QTest::addColumn<QSize>("Picture");
    QTest::addColumn<QRect>("Expected");  // in a control of 312 x 302
    // The width is the tighter side: 768 * 312 / 1408 is about 170, and the remaining height is
    // split, (302 - 170) / 2 = 66.
    QTest::newRow("logo at the design size") << QSize(1408, 768) << QRect(0, 66, 312, 170);
    // Here the height limits: 302 / 604 halves the picture to 50 x 302, and (312 - 50) / 2 = 131
    // centres it.
    QTest::newRow("tall picture") << QSize(100, 604) << QRect(131, 0, 50, 302);
    // It fits already, so it is only centred: (312 - 100) / 2 = 106 and (302 - 50) / 2 = 126.
    QTest::newRow("small picture stays small") << QSize(100, 50) << QRect(106, 126, 100, 50);
  }

  void pictureShrinksInProportionAndNeverGrows() {
    QFETCH(QSize, Picture);
    QFETCH(QRect, Expected);
    TPictureBox Box(nullptr);
    Box.resize(312, 302);
    QImage Image(Picture, QImage::Format_RGB32);
    Image.fill(Qt::red);
    Box.SetPicture(Image);
    QCOMPARE(Box.PictureRect(), Expected);
    // It paints there, and nowhere else.
    const QImage Shown = Box.grab().toImage();
    QCOMPARE(QColor(Shown.pixel(Expected.center())), QColor(Qt::red));
    // The pixel just left of the picture must not be red. A picture that starts at column 0 has no
    // such pixel, which the second condition allows for.
    QVERIFY(QColor(Shown.pixel(Expected.left() - 1, Expected.center().y())) != QColor(Qt::red) ||
            Expected.left() == 0);
  }

  // The logo shows without decoding the full picture: only the header is read until the pixels
  // are needed, and the copy made for the design size is drawn as it is.
  void pictureFromAFileIsReadWhenNeeded() {
    TPictureBox Box(nullptr);
    Box.resize(312, 302);
    Box.LoadPicture(":/tavolux/logo.png", ":/tavolux/logo-312x170.png");
    QCOMPARE(Box.PictureSize(), QSize(1408, 768));
    QCOMPARE(Box.PictureRect(), QRect(0, 66, 312, 170));
    // Only the picture's own rectangle is cut out, so the empty bands above and below don't count
    // in the comparison.
    const QImage AtDesignSize = Box.grab().toImage().copy(0, 66, 312, 170);
    // The copy is the full picture scaled down: the same drawing within a little blur.
    const QImage Full = Box.Picture();
    QCOMPARE(Full.size(), QSize(1408, 768));
    const QImage Scaled = Full.scaled(312, 170, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage Shown = AtDesignSize.convertToFormat(QImage::Format_ARGB32);
    long Difference = 0;
    for (int Y = 0; Y < 170; ++Y) {
      for (int X = 0; X < 312; ++X) {
        Difference += qAbs(qGray(Shown.pixel(X, Y)) - qGray(Scaled.pixel(X, Y)));
      }
    }
    // The mean grey difference per pixel, on a scale of 0 to 255, must stay below 8. Two different
    // ways of scaling never match exactly, so equality would be too strict.
    QVERIFY2(Difference / (312 * 170) < 8, "logo-312x170.png is not the logo scaled down");
    // Any other size is scaled from the full picture.
    Box.resize(624, 604);
    // Twice the control gives twice the room: 768 * 624 / 1408 is about 340, and (604 - 340) / 2 =
    // 132.
    QCOMPARE(Box.PictureRect(), QRect(0, 132, 624, 340));
    QVERIFY(!Box.grab().toImage().isNull());
  }

  void noteLabelKeepsToItsSize() {
    TNoteLabel Note(nullptr);
    // The height comes from the label's own font, so three lines fit and a fourth doesn't,
    // whatever font the machine has.
    Note.resize(150, 3 * Note.fontMetrics().lineSpacing() + 2);
    Note.SetParagraphs(
        {{QString("Version 40 · 177 × 177 modules · byte · 2953 of 2953 bytes"), clBlack},
         {QString("12345 characters left out by this encoding"), RGB(176, 64, 0)}});
    const auto Lines = Note.VisibleLines();
    QCOMPARE(Lines.size(), std::size_t{3});
    for (const auto& Line : Lines) {
      QVERIFY2(Note.fontMetrics().horizontalAdvance(Line.Text) <= 150, qPrintable(Line.Text));
    }
    QCOMPARE(Lines[0].Color, clBlack);
    // The third line holds the rest, cut short.
    QVERIFY2(Lines[2].Text.endsWith(u'…'), qPrintable(Lines[2].Text));
    // Since the visible text is cut, the tooltip must carry all of it.
    QCOMPARE(Note.toolTip(), Note.Text());
    // Wide enough, every paragraph gets its own line, in its own colour.
    Note.resize(1000, 100);
    const auto Wide = Note.VisibleLines();
    QCOMPARE(Wide.size(), std::size_t{2});
    QCOMPARE(Wide[1].Text, QString("12345 characters left out by this encoding"));
    QCOMPARE(Wide[1].Color, RGB(176, 64, 0));
    // No room, no lines.
    Note.resize(0, 100);
    QVERIFY(Note.VisibleLines().empty());
  }

  void flatButtonIsHotUnderThePointer() {
    TFlatButton Button("software de hoteles", nullptr);
    Button.resize(306, 33);
    QCOMPARE(Button.focusPolicy(), Qt::NoFocus);
    QCOMPARE(Button.HotColor(), RGB(255, 255, 0));
    // 232 is red 232 with no green or blue, as red is the lowest byte. The red count below depends
    // on this.
    QCOMPARE(Button.HotTextColor(), TColor{232});

    const auto CountCaptionRed = [](const QImage& Image) {
      int Count = 0;
      for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
          const QRgb P = Image.pixel(X, Y);
          // The limits are loose because smoothed letter edges mix with the background. The yellow
          // background itself isn't counted, as its green is 255.
          Count += qRed(P) > 150 && qGreen(P) < 90 && qBlue(P) < 90 ? 1 : 0;
        }
      }
      return Count;
    };
    // The cold picture is taken before any event, as the reference that the button must match
    // again, pixel for pixel, after the pointer leaves.
    const QImage Cold = Button.grab().toImage();
    QVERIFY(QColor(Cold.pixel(150, 3)) != QColor(255, 255, 0));
    QCOMPARE(CountCaptionRed(Cold), 0);

    // The events are sent by hand, so the result doesn't depend on where the real pointer is.
    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&Button, &Enter);
    QVERIFY(Button.Hot());
    const QImage Hot = Button.grab().toImage();
    QCOMPARE(QColor(Hot.pixel(150, 3)), QColor(255, 255, 0));
    QVERIFY(CountCaptionRed(Hot) > 20);

    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Button, &Leave);
    QVERIFY(!Button.Hot());
    QCOMPARE(Button.grab().toImage(), Cold);
  }

  void inputQueryDialog_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<bool>("Accepted");
    QTest::addColumn<QString>("Value");
    QTest::newRow("Enter takes the typed text") << int(Qt::Key_Return) << true << "nuevo";
    QTest::newRow("Esc keeps the value") << int(Qt::Key_Escape) << false << "qr";
  }

  // The real dialog: caption, prompt, the value selected so that typing replaces it, and at
  // most 255 characters.
  void inputQueryDialog() {
    QFETCH(int, Key);
    QFETCH(bool, Accepted);
    QFETCH(QString, Value);
    QString Title;
    QString Prompt;
    QString Selected;
    int MaxLength = 0;
    QTimer::singleShot(0, [&] {
      QWidget* Dialog = QApplication::activeModalWidget();
      // Without a dialog the captured values stay empty and the comparisons after the call fail,
      // instead of a null pointer being used here.
      if (Dialog == nullptr) {
        return;
      }
      Title = Dialog->windowTitle();
      Prompt = Dialog->findChild<QLabel*>()->text();
      auto* Edit = Dialog->findChild<QLineEdit*>();
      // Read before typing, because the first key replaces the selection.
      Selected = Edit->selectedText();
      MaxLength = Edit->maxLength();
      QTest::keyClicks(Edit, "nuevo");
      QTest::keyClick(Edit, static_cast<Qt::Key>(Key));
    });
    // Answer goes in as the value offered and comes out as the result. In the Esc row "nuevo" has
    // been typed by then, yet "qr" must remain.
    QString Answer = "qr";
    QCOMPARE(InputQuery("nombre del qr", "nombre:", Answer), Accepted);
    QCOMPARE(Answer, Value);
    QCOMPARE(Title, QString("nombre del qr"));
    QCOMPARE(Prompt, QString("nombre:"));
    QCOMPARE(Selected, QString("qr"));
    QCOMPARE(MaxLength, 255);
  }

  void errorBoxShowsTheMessage() {
    QString Shown;
    QTimer::singleShot(0, [&] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Shown = Box->text();
        Box->accept();
      }
    });
    ShowErrorBox("Cannot create file \"/x/qr.jpg\". Not a directory");
    // Zero-width spaces may break the path; they show nothing and screen readers skip them.
    QCOMPARE(Shown.remove(QChar(0x200B)),
             QString("Cannot create file \"/x/qr.jpg\". Not a directory"));
  }

  // A long path without blanks wraps inside the box instead of running past its right edge.
  void errorBoxWrapsALongPath_data() {
    QTest::addColumn<QString>("Path");
    // 250 letters without a slash: breaks between folders aren't enough here, the name itself has
    // to be broken. The other row has many short parts instead.
    QTest::newRow("long name") << "/home/ana/Imágenes/Tavolux/" + QString(250, u'n') + ".jpg";
    QTest::newRow("deep folders") << QString("/carpeta").repeated(60) + "/qr.jpg";
  }

  void errorBoxWrapsALongPath() {
    QFETCH(QString, Path);
    int Widest = 0;
    int Room = 0;
    bool Inside = false;
    QTimer::singleShot(0, [&] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Qt gives the text label of a message box this object name; it tells the label from the
        // others in the box.
        const auto* Label = Box->findChild<QLabel*>("qt_msgbox_label");
        // A wrapping label can't get narrower than its longest unbreakable piece, so a minimum
        // above the real width means that text is cut off.
        Widest = Label->minimumSizeHint().width();
        Room = Label->width();
        Inside = Box->screen()->availableGeometry().contains(Box->frameGeometry());
        Box->accept();
      }
    });
    ShowErrorBox("Cannot create file \"" + Path + "\". File name too long");
    QVERIFY2(Widest <= Room, qPrintable(QString("%1 > %2").arg(Widest).arg(Room)));
    // This also fails if no box came up: both widths would then be 0 and pass, but Inside would
    // still be false.
    QVERIFY(Inside);
  }

  // The question before quitting: Enter goes on, Esc stays.
  void confirmBox_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<bool>("Go");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
  }

  void confirmBox() {
    QFETCH(int, Key);
    QFETCH(bool, Go);
    QStringList Buttons;
    QTimer::singleShot(0, [&] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        for (const QAbstractButton* Button : Box->buttons()) {
          Buttons << Button->text();
        }
        QTest::keyClick(Box, Qt::Key(Key));
      }
    });
    QCOMPARE(Confirm("Quit", "Lose the text?", "&Quit", "&Stay"), Go);
    // The order of the buttons in a message box depends on the platform, so the captions are
    // sorted before they are compared.
    Buttons.sort();
    QCOMPARE(Buttons, (QStringList{"&Quit", "&Stay"}));
  }

  // The replace question: Enter answers No (nothing is replaced by accident), Esc Cancel.
  void questionBoxDefaultsToNo_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Answer");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(TAnswer::No);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(TAnswer::Cancel);
  }

  void questionBoxDefaultsToNo() {
    QFETCH(int, Key);
    QFETCH(int, Answer);
    QString Shown;
    QTimer::singleShot(0, [&] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // The text is copied before the key is sent, because the key closes the box.
        Shown = Box->text();
        QTest::keyClick(Box, static_cast<Qt::Key>(Key));
      }
    });
    QCOMPARE(int(AskYesNoCancel("Save JPEG", "qr.jpg already exists.")), Answer);
    QCOMPARE(Shown, QString("qr.jpg already exists."));
  }

  // The list of codes: the first is selected, the arrow keys move, Enter picks, Esc cancels.
  void pickItemDialog_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Picked");
    // The result is an index from 0, so one step down from the first item gives 1. Esc gives -1
    // even though the selection has moved.
    QTest::newRow("Enter on the second") << int(Qt::Key_Return) << 1;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << -1;
  }

  void pickItemDialog() {
    QFETCH(int, Key);
    QFETCH(int, Picked);
    QTimer::singleShot(0, [&] {
      if (QWidget* Dialog = QApplication::activeModalWidget()) {
        // The keys go to the widget that has the focus, so the test also needs the list to have it
        // from the start.
        QWidget* List = Dialog->focusWidget();
        QTest::keyClick(List, Qt::Key_Down);
        QTest::keyClick(List, static_cast<Qt::Key>(Key));
      }
    });
    QCOMPARE(PickItem("Read code", "Which one?", {"uno", "dos", "tres"}), Picked);
  }

  void flatButtonWrapsALongCaption() {
    // The rows that hold caption ink: one line when the button is wide, more when it is narrow.
    const auto InkRows = [](int Width) {
      TFlatButton Button("software de restaurantes", nullptr);
      Button.resize(Width, 60);
      const QImage Image = Button.grab().toImage();
      int First = -1;
      int Last = -1;
      // Two pixels on each side are left out so that a border isn't taken for ink.
      for (int Y = 2; Y < Image.height() - 2; ++Y) {
        for (int X = 2; X < Image.width() - 2; ++X) {
          if (qGray(Image.pixel(X, Y)) < 100) {
            First = First < 0 ? Y : First;
            Last = Y;
            break;
          }
        }
      }
      // Both rows are included: ink from row 20 to row 31 gives 12.
      return Last - First + 1;
    };
    const int LineHeight = QFontMetrics(QApplication::font()).height();
    QVERIFY(InkRows(306) <= LineHeight);
    // Ink taller than one line of the font can only come from a second line.
    QVERIFY(InkRows(80) > LineHeight);
  }

  void eventHandlerShowsTheErrorAndReturns() {
    test::TPlatformHooks Hooks;
    // The wrapper turns a function that throws into one that reports. The hooks catch the message,
    // so no box opens to block the test.
    auto Handler = EventHandler([] { throw EFCreateError("/x/qr.jpg", "Disk full."); });
    Handler();  // returns: the exception stops here
    QCOMPARE(Hooks.Errors, std::vector<QString>{"Cannot create file \"/x/qr.jpg\". Disk full."});
  }

  void jpegNeedsPixels() {
    TJPEGImage Jpeg;
    TBitmap Empty;
    Jpeg.Assign(Empty);
    // Assign accepts the empty bitmap; the error comes only when there is something to encode.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Jpeg.Compress());
  }

  void jpegCannotBeCreatedInAMissingFolder() {
    QTemporaryDir Dir;
    TBitmap Bitmap;
    Bitmap.SetSize(16, 16);
    TJPEGImage Jpeg;
    Jpeg.Assign(Bitmap);
    // The encoding is done and checked before saving, so the error that follows can only come from
    // the file.
    Jpeg.Compress();
    QCOMPARE(Jpeg.Data().at(0), std::uint8_t{0xFF});  // SOI
    QCOMPARE(Jpeg.Data().at(1), std::uint8_t{0xD8});
    const QString Path = Dir.filePath("missing/qr.jpg");
    try {
      Jpeg.SaveToFile(Path);
      // Reached only if SaveToFile returned; QFAIL records the failure and leaves the test without
      // throwing, so the catch below doesn't see it.
      QFAIL("no error for a missing folder");
    } catch (const EFCreateError& Error) {
      QVERIFY2(QString::fromUtf8(Error.what()).contains(Path), Error.what());
    }
    // The failed save must leave nothing behind: neither the missing folder nor a partial file.
    QVERIFY(QDir(Dir.path()).isEmpty());
  }
};

// Widgets need a QApplication, which this main creates. The moc file is included below it because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TPlatformTest)
#include "PlatformTest.moc"

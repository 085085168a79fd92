// SPDX-License-Identifier: MIT
// The symbol to the clipboard (Ctrl+C and the preview's menu) and to PNG, SVG and PDF files
// ("Save as..."), each read back the way another program would: the PNG by Qt and zbar, the SVG
// rendered by librsvg (rsvg-convert), the PDF by poppler (pdftoppm, pdfinfo).

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include "tests/app/WindowFixture.h"
#define TAVOLUX_REQUIRED_TOOL_NO_GTEST
#include "tests/support/RequiredTool.h"

// A missing Tool: the test is skipped on a developer's machine, and fails under CI
// (tests/support/RequiredTool.h).
#define MISSING_TOOL(Tool)                                          \
  do {                                                              \
    const std::string Note_ = tavolux::test::MissingToolNote(Tool); \
    if (tavolux::test::ToolsMustBePresent()) {                      \
      QFAIL(Note_.c_str());                                         \
    }                                                               \
    QSKIP(Note_.c_str());                                           \
  } while (false)

using namespace tavolux;

namespace {

// PNG and print: ten pixels per module at 254 dots per inch, one millimetre per module.
constexpr int PIXELS_PER_MODULE = 10;
constexpr int DOTS_PER_METRE = 10000;

const QString INITIAL_TEXT = QStringLiteral("https://www.example.com");

// Runs Program with Arguments; the standard output, or nothing when it fails or is missing.
std::optional<QByteArray> Run(const QString& Program, const QStringList& Arguments) {
  if (QStandardPaths::findExecutable(Program).isEmpty()) {
    return std::nullopt;
  }
  QProcess Process;
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(30000) || Process.exitStatus() != QProcess::NormalExit ||
      Process.exitCode() != 0) {
    return std::nullopt;
  }
  return Process.readAllStandardOutput();
}

}  // namespace

class TExportTest : public test::TWindowFixture {
  Q_OBJECT

 private:
  // Picture is Module scaled up by whole pixels: every module a solid block of Scale x Scale.
  static void CheckBlocks(const QImage& Picture, const QImage& Modules, int Scale) {
    QCOMPARE(Picture.width(), Modules.width() * Scale);
    QCOMPARE(Picture.height(), Modules.height() * Scale);
    const QImage Grey = Picture.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < Grey.height(); ++Y) {
      for (int X = 0; X < Grey.width(); ++X) {
        if (Grey.pixel(X, Y) != Modules.pixel(X / Scale, Y / Scale)) {
          QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(X).arg(Y)));
        }
      }
    }
  }

  // Opens the preview's menu as a right click does.
  void OpenMenu() {
    QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(50, 50),
                            Form->PaintBox1->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(Form->PaintBox1, &Event);
    QTRY_VERIFY(Form->PopupMenu1->isVisible());
  }

  // Chooses Action in the preview's menu, with the file dialog answering Answer.
  void SaveFromMenu(QAction* Action, const QString& Answer) {
    Hooks->FileAnswers.push_back(Answer);
    OpenMenu();
    Action->trigger();
    Form->PopupMenu1->hide();
  }

 private slots:
  void menuOfThePreview() {
    OpenMenu();
    QStringList Texts;
    for (const QAction* Action : Form->PopupMenu1->actions()) {
      if (!Action->isSeparator()) {
        Texts << Action->text();
      }
    }
    QCOMPARE(Texts, (QStringList{"Copy image", "Save as PNG…", "Save as SVG…", "Save as PDF…"}));
    QCOMPARE(Form->actCopyImage->shortcut(), QKeySequence(QKeySequence::Copy));
    Form->PopupMenu1->hide();
  }

  void copyPutsPngAndSvgOnTheClipboard_data() {
    QTest::addColumn<bool>("ByKey");
    QTest::newRow("Ctrl+C") << true;
    QTest::newRow("menu") << false;
  }

  void copyPutsPngAndSvgOnTheClipboard() {
    QFETCH(bool, ByKey);
    QGuiApplication::clipboard()->clear();
    if (ByKey) {
      Form->edtText->setFocus();
      Form->edtText->deselect();
      QTest::keyClick(Form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    } else {
      OpenMenu();
      Form->actCopyImage->trigger();
      Form->PopupMenu1->hide();
    }
    QVERIFY(Hooks->Errors.empty());
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(Data != nullptr);
    QVERIFY(Data->hasFormat("image/png"));
    QVERIFY(Data->hasFormat("image/svg+xml"));
    const QImage Png = QImage::fromData(Data->data("image/png"), "PNG");
    CheckBlocks(Png, test::ExpectedBitmap(INITIAL_TEXT, 0, 4), PIXELS_PER_MODULE);
    QCOMPARE(test::DecodeImage(Png), std::vector<std::string>{INITIAL_TEXT.toStdString()});
    const QByteArray Svg = Data->data("image/svg+xml");
    QVERIFY(Svg.contains("viewBox=\"0 0 33 33\""));
    QCOMPARE(Svg.count("<path"), 1);
  }

  // A code that carries nothing of the text (the option kept none of it) is not copied; the
  // message says why, as the readout does.
  void aCodeThatHoldsNothingIsNotCopied() {
    PickEncoding(1);
    Paste(Form->edtText, "abc");
    QVERIFY(Form->lblReadout->Text().contains("The code holds nothing"));
    QGuiApplication::clipboard()->setText("kept");
    Form->edtText->deselect();
    QTest::keyClick(Form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QVERIFY2(Hooks->Errors[0].contains("holds nothing"), qPrintable(Hooks->Errors[0]));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QVERIFY(Form->PreviewPng().isEmpty());
  }

  // With text selected in an edit, Ctrl+C copies that text, as edits do.
  void ctrlCInAnEditWithASelectionCopiesTheText() {
    Form->edtText->setFocus();
    Form->edtText->setSelection(8, 3);
    QTest::keyClick(Form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("www"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));
  }

  void savePng() {
    SaveFromMenu(Form->actSaveAsPng, PathOf("codigo.png"));
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Hooks->FileQueries.size(), std::size_t{1});
    QCOMPARE(Hooks->FileQueries[0].Folder, RaizExe);  // where the JPEG would go
    QCOMPARE(Hooks->FileQueries[0].Name, QString("qr.png"));
    QCOMPARE(Hooks->FileQueries[0].Suffix, QString("png"));
    QCOMPARE(Hooks->FileQueries[0].Caption, QString("Save as PNG"));
    const QImage Png(PathOf("codigo.png"), "PNG");
    CheckBlocks(Png, test::ExpectedBitmap(INITIAL_TEXT, 0, 4), PIXELS_PER_MODULE);
    QCOMPARE(Png.dotsPerMeterX(), DOTS_PER_METRE);
    QCOMPARE(Png.dotsPerMeterY(), DOTS_PER_METRE);
    QCOMPARE(test::DecodeImage(Png), std::vector<std::string>{INITIAL_TEXT.toStdString()});
    QCOMPARE(Files(), QStringList{"codigo.png"});
    QVERIFY(Hooks->Folders.empty());
  }

  void saveSvg() {
    SaveFromMenu(Form->actSaveAsSvg, PathOf("codigo.svg"));
    QVERIFY(Hooks->Errors.empty());
    QFile File(PathOf("codigo.svg"));
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Svg = File.readAll();
    QVERIFY(Svg.contains("viewBox=\"0 0 33 33\""));
    QCOMPARE(Svg.count("<path"), 1);
    QVERIFY(Svg.contains("crispEdges"));
    const auto Png = Run("rsvg-convert", {"-w", "330", "-h", "330", PathOf("codigo.svg")});
    if (!Png) {
      MISSING_TOOL("rsvg-convert (librsvg2-bin)");
    }
    const QImage Drawn = QImage::fromData(*Png, "PNG");
    QCOMPARE(Drawn.size(), QSize(330, 330));
    QCOMPARE(test::DecodeImage(Drawn), std::vector<std::string>{INITIAL_TEXT.toStdString()});
    // Modules drawn at whole pixels come out as solid blocks, without blurred edges.
    QImage Flat(Drawn.size(), QImage::Format_RGB32);
    Flat.fill(Qt::white);
    QPainter(&Flat).drawImage(0, 0, Drawn);
    CheckBlocks(Flat, test::ExpectedBitmap(INITIAL_TEXT, 0, 4), PIXELS_PER_MODULE);
  }

  void savePdf() {
    SaveFromMenu(Form->actSaveAsPdf, PathOf("codigo.pdf"));
    QVERIFY(Hooks->Errors.empty());
    const auto Info = Run("pdfinfo", {PathOf("codigo.pdf")});
    const auto Png = Run("pdftoppm", {"-r", "254", "-png", "-singlefile", PathOf("codigo.pdf")});
    if (!Info || !Png) {
      MISSING_TOOL("pdfinfo or pdftoppm (poppler-utils)");
    }
    const QString Text = QString::fromUtf8(*Info);
    QVERIFY2(QRegularExpression("Pages:\\s+1\n").match(Text).hasMatch(), qPrintable(Text));
    // One millimetre per module: 33 mm square, 93.54 points.
    const QRegularExpressionMatch Size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(Text);
    QVERIFY2(Size.hasMatch(), qPrintable(Text));
    QVERIFY(qAbs(Size.captured(1).toDouble() - 33 * 72 / 25.4) < 0.01);
    QVERIFY(qAbs(Size.captured(2).toDouble() - 33 * 72 / 25.4) < 0.01);
    const QImage Drawn = QImage::fromData(*Png, "PNG");
    QCOMPARE(Drawn.size(), QSize(330, 330));
    QCOMPARE(test::DecodeImage(Drawn), std::vector<std::string>{INITIAL_TEXT.toStdString()});
  }

  // The dialog opens where the JPEG would go: the user's pictures when the program's folder may
  // not be written.
  void saveAsStartsInThePicturesWhenTheProgramFolderIsReadOnly() {
    Hooks->ReadOnlyFolders << RaizExe;
    SaveFromMenu(Form->actSaveAsPng, PicturesSubfolder() + "/codigo.png");
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Hooks->FileQueries.size(), std::size_t{1});
    QCOMPARE(Hooks->FileQueries[0].Folder, QDir::toNativeSeparators(PicturesSubfolder()));
    QVERIFY(QFileInfo::exists(PicturesSubfolder() + "/codigo.png"));
  }

  void cancelWritesNothing() {
    SaveFromMenu(Form->actSaveAsPdf, QString());
    QCOMPARE(Hooks->FileQueries.size(), std::size_t{1});
    QVERIFY(Hooks->Errors.empty());
    QVERIFY(Files().isEmpty());
  }

  void aFailedWriteGivesTheSystemsReason() {
    const QString Path = PathOf("missing/codigo.png");
    SaveFromMenu(Form->actSaveAsPng, Path);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QVERIFY2(Hooks->Errors[0].startsWith("Cannot create file \"" + Path + "\". "),
             qPrintable(Hooks->Errors[0]));
    QVERIFY2(Hooks->Errors[0].contains("No such file or directory"), qPrintable(Hooks->Errors[0]));
  }

  void aBlankSymbolIsRefused_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Reason");
    QTest::newRow("too long") << QString(3000, u'a')
                              << "Too long by 47 bytes: 3000 bytes, at most 2953 fit";
    QTest::newRow("nothing to encode") << ""
                                       << "Nothing to encode: type a text";
  }

  void aBlankSymbolIsRefused() {
    QFETCH(QString, Text);
    QFETCH(QString, Reason);
    Paste(Form->edtText, Text);
    QGuiApplication::clipboard()->setText("kept");
    Form->edtText->deselect();
    QTest::keyClick(Form->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    for (QAction* Action : {Form->actSaveAsPng, Form->actSaveAsSvg, Form->actSaveAsPdf}) {
      SaveFromMenu(Action, PathOf("codigo"));
    }
    QCOMPARE(Hooks->Errors.size(), std::size_t{4});
    QCOMPARE(Hooks->Errors[0], "There is no QR code to copy.\n" + Reason);
    for (int I = 1; I < 4; ++I) {
      QCOMPARE(Hooks->Errors[I], "There is no QR code to save.\n" + Reason);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QVERIFY(Hooks->FileQueries.empty());
    QVERIFY(Files().isEmpty());
  }
};

QTEST_MAIN(TExportTest)
#include "ExportTest.moc"

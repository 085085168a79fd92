// SPDX-License-Identifier: MIT
// Saving the preview as a JPEG file through the save button, with the name dialog answered by the
// test and the file read back with libjpeg and zbar.

#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "app/MainForm.h"
#include "app/SaveJpeg.h"
#include "app/Settings.h"
#include "app/platform/Controls.h"
#include "tests/app/WindowFixture.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>

#include <csignal>
#endif

using namespace tavolux;

namespace {

// What a JPEG file holds, as libjpeg reads it.
struct TJpegFile {
  int Width = 0;
  int Height = 0;
  int Components = 0;
  J_COLOR_SPACE ColorSpace = JCS_UNKNOWN;
  std::array<std::pair<int, int>, 3> Sampling{};  // h, v per component
  std::array<int, 3> QuantTable{};                // table number per component
  bool Progressive = true;
  bool SawJFIF = false;
  int JFIFMajor = 0;
  int JFIFMinor = 0;
  int DensityUnit = -1;
  int XDensity = 0;
  int YDensity = 0;
  unsigned RestartInterval = 1;
  std::array<std::optional<std::array<unsigned, DCTSIZE2>>, NUM_QUANT_TBLS> Quant{};
  std::vector<int> FrameMarkers;  // the SOFn markers in the file
  QImage Grey;
};

struct TErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TErrorManager*>(Info->err)->Jump, 1);
}

// The start-of-frame markers of Data, walking the segments up to the first scan.
std::vector<int> FrameMarkers(const QByteArray& Data) {
  std::vector<int> Found;
  qsizetype I = 2;  // after SOI
  while (I + 4 <= Data.size() && static_cast<uchar>(Data[I]) == 0xFF) {
    const int Marker = static_cast<uchar>(Data[I + 1]);
    const int Length = static_cast<uchar>(Data[I + 2]) << 8 | static_cast<uchar>(Data[I + 3]);
    if (Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC) {
      Found.push_back(Marker);
    }
    if (Marker == 0xDA) {
      break;
    }
    I += 2 + Length;
  }
  return Found;
}

// Reads the header and the pixels (as grey) of Data into File. Returns false when libjpeg fails.
bool ReadHeaderAndPixels(const QByteArray& Data, jpeg_decompress_struct& Info,
                         TErrorManager& Manager, TJpegFile& File) {
  Info.err = jpeg_std_error(&Manager.Pub);
  Manager.Pub.error_exit = ErrorExit;
  if (setjmp(Manager.Jump) != 0) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, reinterpret_cast<const unsigned char*>(Data.constData()),
               static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&Info, TRUE);
  File.Width = static_cast<int>(Info.image_width);
  File.Height = static_cast<int>(Info.image_height);
  File.Components = Info.num_components;
  File.ColorSpace = Info.jpeg_color_space;
  for (int C = 0; C < 3 && C < Info.num_components; ++C) {
    File.Sampling[C] = {Info.comp_info[C].h_samp_factor, Info.comp_info[C].v_samp_factor};
    File.QuantTable[C] = Info.comp_info[C].quant_tbl_no;
  }
  File.Progressive = Info.progressive_mode != 0;
  File.SawJFIF = Info.saw_JFIF_marker != 0;
  File.JFIFMajor = Info.JFIF_major_version;
  File.JFIFMinor = Info.JFIF_minor_version;
  File.DensityUnit = Info.density_unit;
  File.XDensity = Info.X_density;
  File.YDensity = Info.Y_density;
  File.RestartInterval = Info.restart_interval;
  // Only a temporary QImage lives in this frame, and not across any libjpeg call.
  File.Grey = QImage(File.Width, File.Height, QImage::Format_Grayscale8);
  for (int T = 0; T < NUM_QUANT_TBLS; ++T) {
    if (const JQUANT_TBL* Table = Info.quant_tbl_ptrs[T]) {
      std::array<unsigned, DCTSIZE2> Values{};
      for (int K = 0; K < DCTSIZE2; ++K) {
        Values[K] = Table->quantval[K];
      }
      File.Quant[T] = Values;
    }
  }
  Info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&Info);
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Row = File.Grey.scanLine(static_cast<int>(Info.output_scanline));
    jpeg_read_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return true;
}

// Reads Path with libjpeg; nothing when it is not a JPEG file.
std::optional<TJpegFile> ReadJpeg(const QString& Path) {
  QFile In(Path);
  if (!In.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray Data = In.readAll();
  TJpegFile File;
  File.FrameMarkers = FrameMarkers(Data);
  jpeg_decompress_struct Info{};
  TErrorManager Manager{};
  if (!ReadHeaderAndPixels(Data, Info, Manager, File)) {
    return std::nullopt;
  }
  return File;
}

// libjpeg's own quantisation tables at quality 80, baseline: luminance, then chrominance.
std::array<std::array<unsigned, DCTSIZE2>, 2> LibjpegTablesAtQuality80() {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  Info.in_color_space = JCS_RGB;
  Info.input_components = 3;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 80, TRUE);
  std::array<std::array<unsigned, DCTSIZE2>, 2> Tables{};
  for (int T = 0; T < 2; ++T) {
    for (int K = 0; K < DCTSIZE2; ++K) {
      Tables[T][K] = Info.quant_tbl_ptrs[T]->quantval[K];
    }
  }
  jpeg_destroy_compress(&Info);
  return Tables;
}

std::vector<std::string> Decode(const TJpegFile& File) {
  return test::DecodeImage(File.Grey);
}

}  // namespace

class TSaveTest : public test::TWindowFixture {
  Q_OBJECT

 private:
  void SetText(const QString& Text) { Form->edtText->setText(Text); }

 private slots:
  void savesThePreviewAsBaselineJpeg() {
    Save(QStringLiteral("prueba"));
    QVERIFY2(Hooks->Errors.empty(), qPrintable(Hooks->Errors.empty() ? "" : Hooks->Errors[0]));
    QCOMPARE(Files(), QStringList{"prueba.jpg"});
    // The dialog as asked.
    QCOMPARE(Hooks->Queries.size(), std::size_t{1});
    QCOMPARE(Hooks->Queries[0].Caption, QString("Name of the QR code"));
    QCOMPARE(Hooks->Queries[0].Prompt, QString("Name:"));
    QCOMPARE(Hooks->Queries[0].Value, QString("qr"));
    // The folder is shown afterwards, and only it.
    QCOMPARE(Hooks->Folders, std::vector<QString>{RaizExe});
    QVERIFY(Hooks->Urls.empty());

    const std::optional<TJpegFile> File = ReadJpeg(PathOf("prueba.jpg"));
    QVERIFY(File.has_value());
    QCOMPARE(File->Width, 624);
    QCOMPARE(File->Height, 624);
    QCOMPARE(File->Components, 3);
    QCOMPARE(File->ColorSpace, JCS_YCbCr);
    QCOMPARE(File->Sampling[0], std::make_pair(2, 2));
    QCOMPARE(File->Sampling[1], std::make_pair(1, 1));
    QCOMPARE(File->Sampling[2], std::make_pair(1, 1));
    QVERIFY(!File->Progressive);
    QCOMPARE(File->FrameMarkers, std::vector<int>{0xC0});  // baseline DCT only
    QVERIFY(File->SawJFIF);
    QCOMPARE(File->JFIFMajor, 1);
    QCOMPARE(File->JFIFMinor, 1);
    QCOMPARE(File->DensityUnit, 0);
    QCOMPARE(File->XDensity, 1);
    QCOMPARE(File->YDensity, 1);
    QCOMPARE(File->RestartInterval, 0u);
    const auto Expected = LibjpegTablesAtQuality80();
    QCOMPARE(File->QuantTable, (std::array<int, 3>{0, 1, 1}));
    QVERIFY(File->Quant[0].has_value() && File->Quant[1].has_value());
    QCOMPARE(*File->Quant[0], Expected[0]);
    QCOMPARE(*File->Quant[1], Expected[1]);
    QVERIFY(!File->Quant[2].has_value() && !File->Quant[3].has_value());

    QCOMPARE(Decode(*File), std::vector<std::string>{"https://www.example.com"});
    // The preview's pixels, not the bare bitmap: the quiet zone in the corner, then the finder
    // pattern, each many pixels wide.
    QVERIFY(qGray(File->Grey.pixel(2, 2)) > 240);
    QVERIFY(qGray(File->Grey.pixel(80, 80)) < 20);  // inside the top-left finder pattern
  }

  void theNameIsUsedAsTyped_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("FileName");
    QTest::newRow("with its extension") << "x.jpg"
                                        << "x.jpg";
    QTest::newRow("extension in capitals") << "Foto.JPG"
                                           << "Foto.JPG";
    QTest::newRow("long extension") << "y.jpeg"
                                    << "y.jpeg";
    QTest::newRow("another extension") << "z.png"
                                       << "z.png.jpg";
#ifndef Q_OS_WIN
    QTest::newRow("colon") << "reunión 10:30"
                           << "reunión 10:30.jpg";
#endif
    QTest::newRow("blanks and accents") << " mi código "
                                        << " mi código .jpg";
    QTest::newRow("dots inside") << "a..b"
                                 << "a..b.jpg";
  }

  void theNameIsUsedAsTyped() {
    QFETCH(QString, Name);
    QFETCH(QString, FileName);
    Save(Name);
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Files(), QStringList{FileName});
    QVERIFY(ReadJpeg(PathOf(FileName)).has_value());
  }

  // A tall (or narrow) window saves the square that the symbol takes, without the white band
  // below (or beside) it.
  void aTallerWindowSavesTheSymbolsSquare_data() {
    QTest::addColumn<QSize>("Client");
    QTest::addColumn<int>("Side");
    QTest::newRow("taller") << QSize(942, 915) << 624;
    QTest::newRow("narrower") << QSize(800, 639) << 482;
  }

  void aTallerWindowSavesTheSymbolsSquare() {
    QFETCH(QSize, Client);
    QFETCH(int, Side);
    ResizeClient(Client);
    QCoreApplication::processEvents();
    SetText("TALLER");
    Save(QStringLiteral("alto"));
    const std::optional<TJpegFile> File = ReadJpeg(PathOf("alto.jpg"));
    QVERIFY(File.has_value());
    QCOMPARE(File->Width, Side);
    QCOMPARE(File->Height, Side);
    QCOMPARE(Decode(*File), std::vector<std::string>{"TALLER"});
  }

  void thePictureIsTakenBeforeTheDialog() {
    Hooks->OnQuery = [this] { SetText("CHANGED WHILE ASKING"); };
    Save(QStringLiteral("antes"));
    const std::optional<TJpegFile> File = ReadJpeg(PathOf("antes.jpg"));
    QVERIFY(File.has_value());
    QCOMPARE(Decode(*File), std::vector<std::string>{"https://www.example.com"});
  }

  void cancelWritesNothing() {
    Save(std::nullopt);
    QCOMPARE(Hooks->Queries.size(), std::size_t{1});
    QVERIFY(Files().isEmpty());
    QVERIFY(Hooks->Folders.empty());
    QVERIFY(Hooks->Errors.empty());
  }

  void aSecondSaveReplacesTheFirst() {
    SetText("FIRST");
    Save(QStringLiteral("qr"));
    SetText("SECOND");
    Hooks->QuestionAnswers.push_back(platform::TAnswer::Yes);
    Save(QStringLiteral("qr"));
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Hooks->Questions.size(), std::size_t{1});
    QVERIFY2(Hooks->Questions[0].contains(PathOf("qr.jpg")), qPrintable(Hooks->Questions[0]));
    QCOMPARE(Files(), QStringList{"qr.jpg"});  // no temporary file left behind
    const std::optional<TJpegFile> File = ReadJpeg(PathOf("qr.jpg"));
    QVERIFY(File.has_value());
    QCOMPARE(Decode(*File), std::vector<std::string>{"SECOND"});
    QCOMPARE(Hooks->Folders.size(), std::size_t{2});
  }

  // An existing picture is replaced only on Yes: No keeps it and asks for another name (which may
  // exist too), Cancel keeps it and saves nothing.
  void anExistingFileIsReplacedOnlyOnYes() {
    SetText("FIRST");
    Save(QStringLiteral("qr"));
    Save(QStringLiteral("otro"));
    SetText("SECOND");
    // No, then another existing name and No again, then a new name.
    Hooks->QuestionAnswers = {platform::TAnswer::No, platform::TAnswer::No};
    Hooks->Answers = {QStringLiteral("qr"), QStringLiteral("otro"), QStringLiteral("nuevo")};
    QTest::mouseClick(Form->Button1, Qt::LeftButton);
    QCOMPARE(Hooks->Questions.size(), std::size_t{2});
    QCOMPARE(Hooks->Queries.size(), std::size_t{5});
    QCOMPARE(Hooks->Queries[3].Value, QString("qr"));  // asked again with the name typed
    QCOMPARE(Files(), (QStringList{"nuevo.jpg", "otro.jpg", "qr.jpg"}));
    QCOMPARE(Decode(*ReadJpeg(PathOf("qr.jpg"))), std::vector<std::string>{"FIRST"});
    QCOMPARE(Decode(*ReadJpeg(PathOf("otro.jpg"))), std::vector<std::string>{"FIRST"});
    QCOMPARE(Decode(*ReadJpeg(PathOf("nuevo.jpg"))), std::vector<std::string>{"SECOND"});
    // Cancel saves nothing and asks no more.
    Hooks->QuestionAnswers = {platform::TAnswer::Cancel};
    Save(QStringLiteral("qr"));
    QCOMPARE(Hooks->Queries.size(), std::size_t{6});
    QCOMPARE(Decode(*ReadJpeg(PathOf("qr.jpg"))), std::vector<std::string>{"FIRST"});
    QCOMPARE(Hooks->Folders.size(), std::size_t{3});
    QVERIFY(Hooks->Errors.empty());
  }

  // After a save the readout says where the picture went, with the home folder as "~"; it goes
  // back to the figures after a few seconds, or at the next change, but stays until the next
  // change when no file manager showed the folder.
  void theSaveSaysWhereThePictureWent() {
    const QString Figures = Form->lblReadout->Text();
    Hooks->ReadOnlyFolders << RaizExe;
    Save(QStringLiteral("prueba"));
    QCOMPARE(Form->lblReadout->Text(),
             QDir::toNativeSeparators("Saved ~/Pictures/Tavolux/prueba.jpg"));
    QVERIFY(Form->tmrNotice->isActive());
    QVERIFY(Form->tmrNotice->interval() >= 3000 && Form->tmrNotice->interval() <= 10000);
    Form->tmrNotice->start(0);  // the few seconds, gone by
    QTRY_COMPARE(Form->lblReadout->Text(), Figures);

    Hooks->FolderOpens = false;
    Save(QStringLiteral("otra"));
    QCOMPARE(Form->lblReadout->Text(),
             QDir::toNativeSeparators("Saved ~/Pictures/Tavolux/otra.jpg"));
    QVERIFY(!Form->tmrNotice->isActive());
    QTest::keyClicks(Form->edtText, "x");
    QVERIFY(Form->lblReadout->Text() != Figures);
    QVERIFY(!Form->lblReadout->Text().startsWith("Saved"));
  }

  // An installed program (run from the folder it was built to be installed in) saves into the
  // user's pictures, even where it may write into its own folder.
  void anInstalledProgramSavesInThePictures() {
    RaizExe = QDir::toNativeSeparators(QString::fromUtf16(settings::INSTALL_BINDIR));
    QVERIFY(IsInstalledFolder(RaizExe));
    QVERIFY(!IsInstalledFolder(QDir::toNativeSeparators(Dir->path())));
    Save(QStringLiteral("instalado"));
    QVERIFY(Hooks->Errors.empty());
    QCOMPARE(Hooks->Folders, std::vector<QString>{QDir::toNativeSeparators(PicturesSubfolder())});
    QVERIFY(QFileInfo::exists(PicturesSubfolder() + "/instalado.jpg"));
    QVERIFY(!QFileInfo::exists(RaizExe + "/instalado.jpg"));
  }

  // The file system takes names of up to 255 bytes, ".jpg" included; a name that saved once must
  // save again over the first file, which a temporary name seven characters longer cannot.
  void aLongNameSavesAgain_data() {
    QTest::addColumn<int>("Length");
    QTest::newRow("245 characters") << 245;
    QTest::newRow("248 characters") << 248;
    QTest::newRow("251 characters") << 251;
  }

  void aLongNameSavesAgain() {
    QFETCH(int, Length);
    const QString Name(Length, u'n');
    SetText("FIRST");
    Save(Name);
    SetText("SECOND");
    Hooks->QuestionAnswers.push_back(platform::TAnswer::Yes);
    Save(Name);
    QVERIFY2(Hooks->Errors.empty(), qPrintable(Hooks->Errors.empty() ? "" : Hooks->Errors[0]));
    QCOMPARE(Files(), QStringList{Name + ".jpg"});
    const std::optional<TJpegFile> File = ReadJpeg(PathOf(Name + ".jpg"));
    QVERIFY(File.has_value());
    QCOMPARE(Decode(*File), std::vector<std::string>{"SECOND"});
  }

  void aBlankPreviewIsNotSaved_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Encoding");
    QTest::addColumn<QString>("Reason");
    QTest::newRow("3000 bytes") << QString(3000, u'a') << 0
                                << "Too long by 47 bytes: 3000 bytes, at most 2953 fit";
    QTest::newRow("7090 digits") << QString(7090, u'1') << 1
                                 << "Too long by 1 digit: 7090 digits, at most 7089 fit";
    QTest::newRow("nothing to encode") << "" << 0 << "Nothing to encode: type a text";
  }

  // Without a symbol the preview is blank: the error box says why, no name is asked and nothing
  // is written, by the button or by Ctrl+S.
  void aBlankPreviewIsNotSaved() {
    QFETCH(QString, Text);
    QFETCH(int, Encoding);
    QFETCH(QString, Reason);
    PickEncoding(Encoding);
    Paste(Form->edtText, Text);
    Save(QStringLiteral("qr"));
    Hooks->Answers.push_back(QStringLiteral("qr"));
    QTest::keyClick(Form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    const QString Message = "There is no QR code to save.\n" + Reason;
    QCOMPARE(Hooks->Errors, (std::vector<QString>{Message, Message}));
    QVERIFY(Hooks->Queries.empty());
    QVERIFY(Files().isEmpty());
    QVERIFY(!QFileInfo::exists(PicturesFolder()));
    QVERIFY(Hooks->Folders.empty());
  }

  // The program installed where the user may not write: the picture goes to the user's pictures,
  // into a folder of the program's own made when missing, and that folder is shown.
  void aReadOnlyProgramFolderSavesInThePictures() {
    Hooks->ReadOnlyFolders << RaizExe;
    SetText("FIRST");
    Save(QStringLiteral("qr"));
    SetText("SECOND");
    Save(QStringLiteral("otro"));
    QVERIFY2(Hooks->Errors.empty(), qPrintable(Hooks->Errors.empty() ? "" : Hooks->Errors[0]));
    QVERIFY(Files().isEmpty());
    const QString Folder = QDir::toNativeSeparators(PicturesSubfolder());
    QCOMPARE(Hooks->Folders, (std::vector<QString>{Folder, Folder}));
    QCOMPARE(QDir(PicturesSubfolder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"otro.jpg", "qr.jpg"}));
    QCOMPARE(test::DecodeImage(QImage(PicturesSubfolder() + "/qr.jpg")),
             std::vector<std::string>{"FIRST"});
    QCOMPARE(test::DecodeImage(QImage(PicturesSubfolder() + "/otro.jpg")),
             std::vector<std::string>{"SECOND"});
  }

  // The same with a folder on which writes really fail, for the superuser too.
  void aLockedProgramFolderSavesInThePictures() {
    const QString Program = PathOf("program");
    QVERIFY(QDir().mkpath(Program));
    if (!Lock(Program)) {
      QSKIP("this file system or process cannot make a folder immutable");
    }
    RaizExe = QDir::toNativeSeparators(Program);
    Save(QStringLiteral("qr"));
    QVERIFY2(Hooks->Errors.empty(), qPrintable(Hooks->Errors.empty() ? "" : Hooks->Errors[0]));
    QVERIFY(QDir(Program).isEmpty());
    QCOMPARE(Hooks->Folders, std::vector<QString>{QDir::toNativeSeparators(PicturesSubfolder())});
    QCOMPARE(test::DecodeImage(QImage(PicturesSubfolder() + "/qr.jpg")),
             std::vector<std::string>{"https://www.example.com"});
  }

  void neitherFolderTakesThePicture_data() {
    QTest::addColumn<bool>("LockedPictures");
    QTest::newRow("a file where the folder would be made") << false;
    QTest::newRow("a pictures folder that may not be written") << true;
  }

  // Only when neither folder can be written does the error box appear, with the system's reason.
  void neitherFolderTakesThePicture() {
    QFETCH(bool, LockedPictures);
    Hooks->ReadOnlyFolders << RaizExe;
    QVERIFY(QDir().mkpath(PicturesFolder()));
    if (LockedPictures) {
      QVERIFY(QDir().mkpath(PicturesSubfolder()));
      if (!Lock(PicturesSubfolder())) {
        QSKIP("this file system or process cannot make a folder immutable");
      }
    } else {
      QFile Blocker(PicturesSubfolder());
      QVERIFY(Blocker.open(QIODevice::WriteOnly));
    }
    Save(QStringLiteral("qr"));
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    const QString Path =
        QDir::toNativeSeparators(PicturesSubfolder()) + QDir::separator() + "qr.jpg";
    QVERIFY2(Hooks->Errors[0].startsWith("Cannot create file \"" + Path + "\". "),
             qPrintable(Hooks->Errors[0]));
    QVERIFY2(!Hooks->Errors[0].contains("Unknown error"), qPrintable(Hooks->Errors[0]));
    QVERIFY(Hooks->Folders.empty());
    QVERIFY(Files().isEmpty());
    QVERIFY(!QFileInfo::exists(PicturesSubfolder() + "/qr.jpg"));
  }

  void refusedNames_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Reason");  // a part of the message
    QTest::newRow("slash") << "a/b"
                           << "path separator";
    QTest::newRow("parent folder") << "../qr"
                                   << "path separator";
    QTest::newRow("backslash") << "a\\b"
                               << "path separator";
#ifdef Q_OS_WIN
    for (const char* C : {"<", ">", ":", "\"", "|", "?", "*"}) {
#else
    for (const char* C : {"<", ">", "\"", "|", "?", "*"}) {
#endif
      QTest::addRow("character %s", C) << QString("a%1b").arg(C) << QString("'%1'").arg(C);
    }
    QTest::newRow("control character 1") << QString(
                                                "a\x01"
                                                "b")
                                         << "control character";
    QTest::newRow("tab") << "a\tb"
                         << "control character";
    QTest::newRow("control character 31") << QString(
                                                 "a\x1f"
                                                 "b")
                                          << "control character";
    QTest::newRow("dot") << "."
                         << "\".\"";
    QTest::newRow("dot dot") << ".."
                             << "\"..\"";
    QTest::newRow("empty") << ""
                           << "empty";
  }

  void refusedNames() {
    QFETCH(QString, Name);
    QFETCH(QString, Reason);
    QVERIFY(!FileNameFault(Name).isEmpty());
    Save(Name);
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    const QString Path = RaizExe + QDir::separator() + Name + ".jpg";
    QVERIFY2(Hooks->Errors[0].contains(Path), qPrintable(Hooks->Errors[0]));
    QVERIFY2(Hooks->Errors[0].contains(Reason), qPrintable(Hooks->Errors[0]));
    QVERIFY(QDir(Dir->path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty());
    QVERIFY(Hooks->Folders.empty());
    QVERIFY(Hooks->Urls.empty());
    // The name is asked again, with the refused one to mend.
    QCOMPARE(Hooks->Queries.size(), std::size_t{2});
    QCOMPARE(Hooks->Queries[1].Value, Name);
  }

  // After the message the name is asked again, and the next one saves.
  void aRefusedNameIsAskedAgain() {
    Hooks->Answers.push_back(QString());
    Save(QStringLiteral("otro"));
    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QVERIFY2(Hooks->Errors[0].contains("empty"), qPrintable(Hooks->Errors[0]));
    QCOMPARE(Files(), QStringList{"otro.jpg"});
  }

  void acceptedNames_data() {
    QTest::addColumn<QString>("Name");
    QTest::newRow("plain") << "qr";
    QTest::newRow("three dots") << "...";
    QTest::newRow("delete character") << "a\x7f"
                                         "b";
    QTest::newRow("unicode") << "código ñ €";
    QTest::newRow("leading dot") << ".hidden";
#ifndef Q_OS_WIN
    QTest::newRow("colon") << "reunión 10:30";
#endif
  }

  void acceptedNames() {
    QFETCH(QString, Name);
    QCOMPARE(FileNameFault(Name), QString());
  }

  void programFolderThatIsNoFolder_data() {
    QTest::addColumn<QString>("Folder");  // within the temporary folder
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("missing subfolder") << "missing/deeper";
    // A file where the folder should be: nobody can create files in it, not even the superuser.
    QTest::newRow("file as folder") << "file";
  }

  // A program folder that takes no files, whatever the reason, sends the picture to the user's
  // pictures, as a read-only one does.
  void programFolderThatIsNoFolder() {
    QFETCH(QString, Folder);
    QFile Blocker(PathOf("file"));
    QVERIFY(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    RaizExe = QDir::toNativeSeparators(PathOf(Folder));
    SetText("ELSEWHERE");
    Save(QStringLiteral("qr"));
    QVERIFY2(Hooks->Errors.empty(), qPrintable(Hooks->Errors.empty() ? "" : Hooks->Errors[0]));
    QCOMPARE(Files(), QStringList{"file"});
    QVERIFY(!QFileInfo::exists(PathOf("missing")));
    QCOMPARE(Hooks->Folders, std::vector<QString>{QDir::toNativeSeparators(PicturesSubfolder())});
    QCOMPARE(test::DecodeImage(QImage(PicturesSubfolder() + "/qr.jpg")),
             std::vector<std::string>{"ELSEWHERE"});
  }

#ifdef Q_OS_LINUX
  // A write that fails part way (here: a file size limit, as a full disk would) leaves the
  // earlier file as it was and nothing else.
  void aFailedWriteKeepsTheEarlierFile() {
    SetText("KEEP ME");
    Save(QStringLiteral("qr"));
    QFile Earlier(PathOf("qr.jpg"));
    QVERIFY(Earlier.open(QIODevice::ReadOnly));
    const QByteArray Before = Earlier.readAll();
    Earlier.close();
    QVERIFY(Before.size() > 4096);

    SetText("LOST");
    rlimit Old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &Old), 0);
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Old;
    Small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &Small), 0);
    Hooks->QuestionAnswers.push_back(platform::TAnswer::Yes);
    Save(QStringLiteral("qr"));
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);

    QCOMPARE(Hooks->Errors.size(), std::size_t{1});
    QVERIFY2(Hooks->Errors[0].contains(PathOf("qr.jpg")), qPrintable(Hooks->Errors[0]));
    QCOMPARE(Hooks->Folders.size(), std::size_t{1});  // from the first save only
    QCOMPARE(Files(), QStringList{"qr.jpg"});
    QVERIFY(Earlier.open(QIODevice::ReadOnly));
    QCOMPARE(Earlier.readAll(), Before);
  }
#endif
};

QTEST_MAIN(TSaveTest)
#include "SaveTest.moc"

// SPDX-License-Identifier: MIT
// The symbol to the clipboard and to lossless files: PNG, SVG and PDF drawn from the modules
// themselves, not from the preview's pixels, since these pictures end up in print.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/MainForm.h"
#include "app/Readout.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "app/platform/SysUtils.h"
#include "files/AtomicFile.h"
#include "qrcode/QRCodeGenerator.h"
#include "render/JpegWriter.h"
#include "render/ModuleRows.h"
#include "render/PdfWriter.h"
#include "render/PngWriter.h"
#include "render/SvgWriter.h"

namespace tavolux {

namespace {

// Ten pixels per module at 254 dots per inch: each module prints 1 mm wide, a size that scans
// well from arm's length, and the picture is sharp on screen too.
constexpr int PIXELS_PER_MODULE = 10;
constexpr int DOTS_PER_INCH = 254;

render::TModuleRows ModuleRows(const qrcode::TQRCodeGenerator& QRCode) {
  return {QRCode.Rows(), QRCode.RowWords(), QRCode.RowBits(0)};
}

std::vector<std::uint8_t> Png(const render::TModuleRows& Rows) {
  return render::WritePng(Rows, {PIXELS_PER_MODULE, DOTS_PER_INCH});
}

std::vector<std::uint8_t> Svg(const render::TModuleRows& Rows) {
  const std::string Text = render::WriteSvg(Rows, {PIXELS_PER_MODULE});
  return {Text.begin(), Text.end()};
}

std::vector<std::uint8_t> Pdf(const render::TModuleRows& Rows) {
  return render::WritePdf(Rows);  // 1 mm per module, as the PNG prints
}

std::vector<std::uint8_t> Jpeg(const render::TModuleRows& Rows) {
  render::TJpegOptions Options;
  Options.Scale = PIXELS_PER_MODULE;
  return render::WriteJpeg(Rows, Options);
}

QByteArray Bytes(const std::vector<std::uint8_t>& Data) {
  return {reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size())};
}

}  // namespace

void TForm1::actCopyImageExecute(QObject* /*Sender*/) {
  if (const QString Reason = NoSymbolReason(); !Reason.isEmpty()) {
    throw std::runtime_error(tr("There is no QR code to copy.\n%1").arg(Reason).toStdString());
  }
  // A symbol whose encoding kept none of the text carries nothing: copying it would hand out a
  // code that reads as empty.
  const std::u16string Text = FQRCode->Data();
  if (!Text.empty() && FQRCode->Description().FilteredOut >= static_cast<int>(Text.size())) {
    const TReadout Readout =
        ReadoutOf(FQRCode->Description(), Text, static_cast<int>(FQRCode->Encoding()), FLevel);
    throw std::runtime_error(tr("The QR code holds nothing, so it is not copied.\n%1")
                                 .arg(Readout.Warning)
                                 .toStdString());
  }
  const render::TModuleRows Rows = ModuleRows(*FQRCode);
  auto Data = std::make_unique<QMimeData>();
  const QByteArray PngData = Bytes(Png(Rows));
  Data->setData(QStringLiteral("image/png"), PngData);
  Data->setData(QStringLiteral("image/svg+xml"), Bytes(Svg(Rows)));
  // The same picture for programs that take images in another form; the PNG above is what is
  // handed out as image/png.
  Data->setImageData(QImage::fromData(PngData, "PNG"));
  QApplication::clipboard()->setMimeData(Data.release());
  MarkKept();
}

void TForm1::SaveSymbolAs(const QString& Caption, const std::vector<TPictureFormat>& Formats) {
  if (const QString Reason = NoSymbolReason(); !Reason.isEmpty()) {
    throw std::runtime_error(tr("There is no QR code to save.\n%1").arg(Reason).toStdString());
  }
  // The symbol is taken before the name is asked, as the save button does.
  const qrcode::TQRCodeGenerator Symbol = *FQRCode;
  const QString Folder = JpegFolder();
  if (Folder != RaizExe) {
    // Best effort: the dialog opens in the user's pictures when that folder cannot be made.
    std::error_code Ignored;
    std::filesystem::create_directories(QDir::fromNativeSeparators(Folder).toStdU16String(),
                                        Ignored);
  }
  QStringList Filters;
  for (const TPictureFormat& Format : Formats) {
    Filters << Format.Filter;
  }
  const QString Suffix = Formats.front().Suffixes.front();
  QStringList Known;
  for (const TPictureFormat& Each : Formats) {
    for (const QString& Extension : Each.Suffixes) {
      Known << QStringLiteral(".") + Extension;
    }
  }
  // The name's extension chooses the format; a name without one gets the first format's. An
  // extension of another format is refused, and the name asked again: the file is always what
  // its name says.
  QString Path;
  QString Proposed = QStringLiteral("qr.") + Suffix;
  QString Start = Folder;
  const TPictureFormat* Format = nullptr;
  while (Format == nullptr) {
    Path = platform::PromptForSaveFileName(Caption, Start, Proposed,
                                           Filters.join(QStringLiteral(";;")), Suffix);
    if (Path.isEmpty()) {
      return;  // cancelled
    }
    const QFileInfo Info(Path);
    if (Info.suffix().isEmpty()) {
      Path += QStringLiteral(".") + Suffix;
    }
    const QString Chosen = QFileInfo(Path).suffix().toLower();
    for (const TPictureFormat& Each : Formats) {
      if (Each.Suffixes.contains(Chosen)) {
        Format = &Each;
      }
    }
    if (Format == nullptr) {
      platform::ShowMessage(Caption,
                            tr("%1 cannot be saved as a .%2 file. Use a name that ends in %3.")
                                .arg(QDir::toNativeSeparators(Info.fileName()), Info.suffix(),
                                     Known.join(QStringLiteral(", "))));
      Proposed = Info.completeBaseName() + QStringLiteral(".") + Suffix;
      Start = Info.absolutePath();
    }
  }
  const std::vector<std::uint8_t> Data = Format->Write(ModuleRows(Symbol));
  try {
    files::WriteFileAtomic(QDir::fromNativeSeparators(Path).toStdU16String(), Data);
  } catch (const files::TFileError& Error) {
    throw platform::EFCreateError(Path, platform::SystemErrorText(Error.Error()));
  }
  MarkKept();
  RememberPictureFolder(Path);
  ShowSavedNotice(Path, false);
}

void TForm1::actSaveAsPngExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as PNG"), {{tr("PNG pictures (*.png)"), {QStringLiteral("png")}, Png}});
}

void TForm1::actSaveAsSvgExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as SVG"), {{tr("SVG drawings (*.svg)"), {QStringLiteral("svg")}, Svg}});
}

void TForm1::actSaveAsPdfExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as PDF"), {{tr("PDF documents (*.pdf)"), {QStringLiteral("pdf")}, Pdf}});
}

void TForm1::actSaveAsExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as"), {{tr("PNG pictures (*.png)"), {QStringLiteral("png")}, Png},
                               {tr("SVG drawings (*.svg)"), {QStringLiteral("svg")}, Svg},
                               {tr("PDF documents (*.pdf)"), {QStringLiteral("pdf")}, Pdf},
                               {tr("JPEG pictures (*.jpg *.jpeg)"),
                                {QStringLiteral("jpg"), QStringLiteral("jpeg")},
                                Jpeg}});
}

QByteArray TForm1::PreviewPng() const {
  if (!NoSymbolReason().isEmpty() || FQRCode->Rows() == 0) {
    return {};
  }
  // Nor is a symbol that carries nothing of the text dragged out.
  if (const std::u16string Text = FQRCode->Data();
      !Text.empty() && FQRCode->Description().FilteredOut >= static_cast<int>(Text.size())) {
    return {};
  }
  // The whole pixels that each module takes in the preview, as the paint rule scales it.
  const int Shorter = std::min(PaintBox1->width(), PaintBox1->height());
  const int Scale = std::max(Shorter / FQRCode->Rows(), 1);
  return Bytes(render::WritePng(ModuleRows(*FQRCode), {Scale, DOTS_PER_INCH}));
}

}  // namespace tavolux

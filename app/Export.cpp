// SPDX-License-Identifier: MIT
// The symbol to the clipboard and to lossless files: PNG, SVG and PDF drawn from the modules
// themselves, not from the preview's pixels, since these pictures end up in print.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/MainForm.h"
#include "app/platform/Dialogs.h"
#include "app/platform/SysUtils.h"
#include "qrcode/QRCodeGenerator.h"
#include "render/AtomicFile.h"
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

QByteArray Bytes(const std::vector<std::uint8_t>& Data) {
  return {reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size())};
}

}  // namespace

void TForm1::actCopyImageExecute(QObject* /*Sender*/) {
  if (const QString Reason = NoSymbolReason(); !Reason.isEmpty()) {
    throw std::runtime_error(tr("There is no QR code to copy.\n%1").arg(Reason).toStdString());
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
}

void TForm1::SaveSymbolAs(const QString& Caption, const QString& Filter, const QString& Suffix,
                          std::vector<std::uint8_t> (*Write)(const render::TModuleRows&)) {
  if (const QString Reason = NoSymbolReason(); !Reason.isEmpty()) {
    throw std::runtime_error(tr("There is no QR code to save.\n%1").arg(Reason).toStdString());
  }
  // The picture is made before the name is asked, as the save button does.
  const std::vector<std::uint8_t> Data = Write(ModuleRows(*FQRCode));
  const QString Folder = JpegFolder();
  if (Folder != RaizExe) {
    // Best effort: the dialog opens in the user's pictures when that folder cannot be made.
    std::error_code Ignored;
    std::filesystem::create_directories(QDir::fromNativeSeparators(Folder).toStdU16String(),
                                        Ignored);
  }
  const QString Path = platform::PromptForSaveFileName(
      Caption, Folder, QStringLiteral("qr.") + Suffix, Filter, Suffix);
  if (Path.isEmpty()) {
    return;  // cancelled
  }
  try {
    render::WriteFileAtomic(QDir::fromNativeSeparators(Path).toStdU16String(), Data);
  } catch (const render::TFileError& Error) {
    throw platform::EFCreateError(Path, QString::fromLocal8Bit(Error.Reason()));
  }
}

void TForm1::actSaveAsPngExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as PNG"), tr("PNG pictures (*.png)"), QStringLiteral("png"), Png);
}

void TForm1::actSaveAsSvgExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as SVG"), tr("SVG drawings (*.svg)"), QStringLiteral("svg"), Svg);
}

void TForm1::actSaveAsPdfExecute(QObject* /*Sender*/) {
  SaveSymbolAs(tr("Save as PDF"), tr("PDF documents (*.pdf)"), QStringLiteral("pdf"), Pdf);
}

}  // namespace tavolux

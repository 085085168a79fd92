// SPDX-License-Identifier: MIT
#include "app/SaveJpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/MainForm.h"
#include "app/platform/Controls.h"
#include "app/platform/Dialogs.h"
#include "app/platform/Graphics.h"
#include "app/platform/Jpeg.h"
#include "app/platform/Shell.h"
#include "app/platform/SysUtils.h"

namespace tavolux {

namespace {

constexpr int JPEG_QUALITY = 80;

}  // namespace

QString FileNameFault(const QString& Name) {
  const auto Translate = [](const char* Source) {
    return QCoreApplication::translate("tavolux::FileNameFault", Source);
  };
  if (Name.isEmpty()) {
    return Translate(QT_TRANSLATE_NOOP("tavolux::FileNameFault", "A file name may not be empty."));
  }
  if (Name == u"." || Name == u"..") {
    return Translate(QT_TRANSLATE_NOOP("tavolux::FileNameFault", "A file name may not be \"%1\"."))
        .arg(Name);
  }
  for (const QChar C : Name) {
    if (C == u'/' || C == u'\\') {
      return Translate(QT_TRANSLATE_NOOP("tavolux::FileNameFault",
                                         "A file name may not hold a path separator ('%1')."))
          .arg(C);
    }
    if (C.unicode() < 0x20) {
      return Translate(QT_TRANSLATE_NOOP("tavolux::FileNameFault",
                                         "A file name may not hold a control character (code %1)."))
          .arg(C.unicode());
    }
    if (QStringView(u"<>:\"|?*").contains(C)) {
      return Translate(QT_TRANSLATE_NOOP("tavolux::FileNameFault",
                                         "A file name may not hold the character '%1'."))
          .arg(C);
    }
  }
  return {};
}

void TForm1::Button1Click(QObject* /*Sender*/) {
  // A blank preview is no picture of a symbol: say why instead of saving an all-white file.
  if (const QString Reason = NoSymbolReason(); !Reason.isEmpty()) {
    throw std::runtime_error(tr("There is no QR code to save.\n%1").arg(Reason).toStdString());
  }
  // The picture is taken, and compressed, before the name is asked: what happens meanwhile does
  // not change the file.
  platform::TBitmap Bitmap;
  Bitmap.SetWidth(PaintBox1->width());
  Bitmap.SetHeight(PaintBox1->height());
  const platform::TRect Area = platform::Rect(0, 0, Bitmap.Width(), Bitmap.Height());
  Bitmap.Canvas().CopyRect(Area, PaintBox1->Canvas(), Area);
  platform::TJPEGImage JPG;
  JPG.Assign(Bitmap);
  JPG.SetCompressionQuality(JPEG_QUALITY);
  JPG.Compress();

  const QString Folder = JpegFolder();
  QString Name = QStringLiteral("qr");
  QString xxx;
  for (;;) {
    if (!platform::InputQuery(tr("nombre del qr"), tr("nombre:"), Name)) {
      return;  // Cancel saves nothing
    }
    xxx = Folder + QDir::separator() + Name + QStringLiteral(".jpg");
    if (const QString Fault = FileNameFault(Name); !Fault.isEmpty()) {
      throw platform::EFCreateError(xxx, Fault);
    }
    const QFileInfo Existing(xxx);
    if (!Existing.exists() && !Existing.isSymLink()) {
      break;
    }
    // An existing file is replaced only when the user says so; No asks for another name.
    const platform::TAnswer Answer = platform::AskYesNoCancel(
        tr("Save JPEG"),
        tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(xxx)));
    if (Answer == platform::TAnswer::Yes) {
      break;
    }
    if (Answer == platform::TAnswer::Cancel) {
      return;
    }
  }
  if (Folder != RaizExe) {
    // The program's folder may not be written: the user's pictures take the file, in a folder
    // of its own made when missing.
    std::error_code Error;
    std::filesystem::create_directories(QDir::fromNativeSeparators(Folder).toStdU16String(), Error);
    if (Error) {
      throw platform::EFCreateError(xxx, QString::fromLocal8Bit(Error.message()));
    }
  }
  JPG.SaveToFile(xxx);
  ShowSavedNotice(xxx, platform::OpenFolder(Folder));
}

}  // namespace tavolux

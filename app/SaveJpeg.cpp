// SPDX-License-Identifier: MIT
#include "app/SaveJpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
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
    // Characters that Windows refuses in names; elsewhere they are refused too, for names that
    // travel (a memory stick, a shared folder), except ':', which times and titles need and every
    // other system takes.
#ifdef Q_OS_WIN
    constexpr QStringView REFUSED = u"<>:\"|?*";
#else
    constexpr QStringView REFUSED = u"<>\"|?*";
#endif
    if (REFUSED.contains(C)) {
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
  // not change the file. It is the square of the preview's shorter side, where the symbol is
  // drawn: a tall or wide window adds no white band.
  const int Side = std::min(PaintBox1->width(), PaintBox1->height());
  platform::TBitmap Bitmap;
  Bitmap.SetWidth(Side);
  Bitmap.SetHeight(Side);
  const platform::TRect Area = platform::Rect(0, 0, Side, Side);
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
    // A name that already ends in the extension keeps it as it is.
    const bool HasExtension = Name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
                              Name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
    xxx = Folder + QDir::separator() + Name + (HasExtension ? QString() : QStringLiteral(".jpg"));
    // A name that cannot be a file's is said why, and asked again.
    if (const QString Fault = FileNameFault(Name); !Fault.isEmpty()) {
      platform::ShowErrorBox(QString::fromUtf8(platform::EFCreateError(xxx, Fault).what()));
      continue;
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
      // Outside Windows the system's error numbers are errno values.
#ifdef Q_OS_WIN
      const bool Errno = Error.category() == std::generic_category();
#else
      const bool Errno =
          Error.category() == std::generic_category() || Error.category() == std::system_category();
#endif
      throw platform::EFCreateError(xxx, Errno ? platform::SystemErrorText(Error.value())
                                               : QString::fromLocal8Bit(Error.message()));
    }
  }
  JPG.SaveToFile(xxx);
  MarkKept();
  RememberPictureFolder(xxx);
  ShowSavedNotice(xxx, platform::OpenFolder(Folder));
}

}  // namespace tavolux

#include "app/SaveJpeg.h"

#include <QDir>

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
  if (Name == u"." || Name == u"..") {
    return QStringLiteral("A file name may not be \"%1\".").arg(Name);
  }
  for (const QChar C : Name) {
    if (C == u'/' || C == u'\\') {
      return QStringLiteral("A file name may not hold a path separator ('%1').").arg(C);
    }
    if (C.unicode() < 0x20) {
      return QStringLiteral("A file name may not hold a control character (code %1).")
          .arg(C.unicode());
    }
    if (QStringView(u"<>:\"|?*").contains(C)) {
      return QStringLiteral("A file name may not hold the character '%1'.").arg(C);
    }
  }
  return {};
}

void TForm1::Button1Click(QObject* /*Sender*/) {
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

  QString xxx = QStringLiteral("qr");
  if (!platform::InputQuery(QStringLiteral("nombre del qr"), QStringLiteral("nombre:"), xxx)) {
    return;  // Cancel saves nothing
  }
  const QString Fault = FileNameFault(xxx);
  xxx = RaizExe + QDir::separator() + xxx + QStringLiteral(".jpg");
  if (!Fault.isEmpty()) {
    throw platform::EFCreateError(xxx, Fault);
  }
  JPG.SaveToFile(xxx);
  platform::OpenFolder(RaizExe);
}

}  // namespace tavolux

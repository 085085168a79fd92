#include "app/platform/Jpeg.h"

#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

#include "app/platform/Graphics.h"
#include "app/platform/SysUtils.h"
#include "render/JpegWriter.h"

namespace tavolux::platform {

namespace {

// Hands libjpeg one row of Pixels (Format_RGB32) as RGB samples.
void RgbRow(const void* Context, int Row, std::uint8_t* Samples) noexcept {
  const auto& Pixels = *static_cast<const QImage*>(Context);
  const auto* In = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Row));
  for (int X = 0; X < Pixels.width(); ++X) {
    Samples[3 * X] = static_cast<std::uint8_t>(qRed(In[X]));
    Samples[3 * X + 1] = static_cast<std::uint8_t>(qGreen(In[X]));
    Samples[3 * X + 2] = static_cast<std::uint8_t>(qBlue(In[X]));
  }
}

}  // namespace

void TJPEGImage::Assign(const TBitmap& Source) {
  FPixels = Source.Image().convertToFormat(QImage::Format_RGB32);
  FData.clear();
}

void TJPEGImage::SetCompressionQuality(int NewQuality) {
  FCompressionQuality = std::clamp(NewQuality, 1, 100);
}

void TJPEGImage::Compress() {
  if (FPixels.isNull()) {
    throw std::runtime_error("Cannot compress an empty picture as JPEG");
  }
  render::TJpegPicture Picture;
  Picture.Width = FPixels.width();
  Picture.Height = FPixels.height();
  Picture.Components = 3;
  Picture.Quality = FCompressionQuality;
  Picture.Source = RgbRow;
  Picture.Context = &FPixels;
  try {
    FData = render::CompressJpeg(Picture);
  } catch (const std::invalid_argument& Error) {
    // Too large for JPEG: reported as the library's failures are.
    throw std::runtime_error(Error.what());
  }
}

void TJPEGImage::SaveToFile(const QString& Path) {
  if (FData.empty()) {
    Compress();
  }
  // QSaveFile writes to a temporary file in Path's folder and renames it over Path on commit;
  // a failed or abandoned write removes the temporary file.
  QSaveFile File(Path);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw EFCreateError(Path, File.errorString());
  }
  // A short write is retried, so that a full disk shows as the system's reason on the next try.
  const auto* Bytes = reinterpret_cast<const char*>(FData.data());
  auto Remaining = static_cast<qint64>(FData.size());
  while (Remaining > 0) {
    const qint64 Written = File.write(Bytes, Remaining);
    if (Written <= 0) {
      const QString Reason = File.errorString();
      File.cancelWriting();
      throw EFCreateError(Path, Reason);
    }
    Bytes += Written;
    Remaining -= Written;
  }
  if (!File.commit()) {
    throw EFCreateError(Path, File.errorString());
  }
}

}  // namespace tavolux::platform

// SPDX-License-Identifier: MIT
#include "app/platform/Jpeg.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/platform/Graphics.h"
#include "app/platform/SysUtils.h"
#include "files/AtomicFile.h"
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
  // The temporary file has a short name of its own, so any name that the file system takes can
  // be saved, and saved again.
  try {
    files::WriteFileAtomic(std::filesystem::path(Path.toStdU16String()), FData);
  } catch (const files::TFileError& Error) {
    throw EFCreateError(Path, SystemErrorText(Error.Error()));
  }
}

}  // namespace tavolux::platform

#include "app/platform/Jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <QSaveFile>
#include <algorithm>
#include <csetjmp>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/platform/Graphics.h"
#include "app/platform/SysUtils.h"

namespace tavolux::platform {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back to
// the compressing routine, which frees the library's state and throws.
struct TErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr Info) {
  auto* Manager = reinterpret_cast<TErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, Manager->Message);
  std::longjmp(Manager->Jump, 1);
}

// Compresses Pixels (Format_RGB32) into a buffer that libjpeg allocates with malloc; the caller
// frees it. Row has room for one row of RGB samples. This frame holds nothing with a destructor
// and the library's state lives in the caller's Info, so jumping back here is safe. Returns false
// with Manager.Message set when libjpeg fails.
bool CompressRgb(const QImage& Pixels, int Quality, std::uint8_t* Row, unsigned char** Buffer,
                 unsigned long* Size, jpeg_compress_struct& Info, TErrorManager& Manager) {
  Info.err = jpeg_std_error(&Manager.Pub);
  Manager.Pub.error_exit = ErrorExit;
  if (setjmp(Manager.Jump) != 0) {
    jpeg_destroy_compress(&Info);
    return false;
  }
  jpeg_create_compress(&Info);
  jpeg_mem_dest(&Info, Buffer, Size);

  Info.image_width = static_cast<JDIMENSION>(Pixels.width());
  Info.image_height = static_cast<JDIMENSION>(Pixels.height());
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  // force_baseline: quantisation values are limited to 1..255, as baseline JPEG needs.
  jpeg_set_quality(&Info, Quality, TRUE);
  // These are libjpeg's defaults already; they are what the file promises, so say so here.
  Info.write_JFIF_header = TRUE;
  Info.JFIF_major_version = 1;
  Info.JFIF_minor_version = 1;
  Info.density_unit = 0;  // no unit: the densities give the pixel aspect, 1:1
  Info.X_density = 1;
  Info.Y_density = 1;
  Info.comp_info[0].h_samp_factor = 2;  // luminance 2 x 2 against each chroma component: 4:2:0
  Info.comp_info[0].v_samp_factor = 2;
  for (int Component = 1; Component < 3; ++Component) {
    Info.comp_info[Component].h_samp_factor = 1;
    Info.comp_info[Component].v_samp_factor = 1;
  }

  jpeg_start_compress(&Info, TRUE);
  JSAMPROW Rows[1] = {Row};
  while (Info.next_scanline < Info.image_height) {
    const auto* In =
        reinterpret_cast<const QRgb*>(Pixels.constScanLine(static_cast<int>(Info.next_scanline)));
    for (int X = 0; X < Pixels.width(); ++X) {
      Row[3 * X] = static_cast<std::uint8_t>(qRed(In[X]));
      Row[3 * X + 1] = static_cast<std::uint8_t>(qGreen(In[X]));
      Row[3 * X + 2] = static_cast<std::uint8_t>(qBlue(In[X]));
    }
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  return true;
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
  std::vector<std::uint8_t> Row(static_cast<std::size_t>(FPixels.width()) * 3);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  jpeg_compress_struct Info{};
  TErrorManager Manager{};
  const bool Done =
      CompressRgb(FPixels, FCompressionQuality, Row.data(), &Buffer, &Size, Info, Manager);
  // The buffer belongs to us on either outcome.
  const std::unique_ptr<unsigned char, decltype(&std::free)> Owned(Buffer, &std::free);
  if (!Done) {
    throw std::runtime_error(std::string("JPEG error: ") + Manager.Message);
  }
  FData.assign(Buffer, Buffer + Size);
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

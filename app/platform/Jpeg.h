// SPDX-License-Identifier: MIT
#pragma once

// A JPEG picture made with libjpeg through its IJG interface.

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace tavolux::platform {

class TBitmap;

class TJPEGImage {
 public:
  static constexpr int DEFAULT_QUALITY = 75;

  // Takes a copy of Source's pixels; any earlier compressed data is dropped.
  void Assign(const TBitmap& Source);

  // Quality 1..100 of the next compression, through jpeg_set_quality with the values limited to
  // the baseline range. Values outside 1..100 are clamped.
  int CompressionQuality() const { return FCompressionQuality; }
  void SetCompressionQuality(int NewQuality);

  // Compresses the pixels: a baseline JFIF 1.01 file of 24-bit colour, YCbCr with the luminance
  // sampled 2 x 2 against each chroma component (4:2:0), pixel aspect 1:1 without a density unit,
  // and libjpeg's defaults for everything else (standard Huffman tables, no restart markers).
  // Throws std::runtime_error with libjpeg's message when the library fails, or when there are no
  // pixels (a picture with a side of 0 cannot be a JPEG file).
  void Compress();

  // The compressed file; empty before Compress.
  const std::vector<std::uint8_t>& Data() const { return FData; }

  // Writes the compressed file to Path (compressing first when needed), creating it or replacing
  // an existing one. The data goes to a temporary file with a short name of its own in the same
  // folder (so any name that the file system takes can be saved, and saved again), which is
  // renamed over Path only when complete: on any failure an earlier file at Path stays as it was
  // and no partial file is left. Throws EFCreateError naming Path and the system's reason.
  void SaveToFile(const QString& Path);

 private:
  QImage FPixels;
  int FCompressionQuality = DEFAULT_QUALITY;
  std::vector<std::uint8_t> FData;
};

}  // namespace tavolux::platform

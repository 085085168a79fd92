// SPDX-License-Identifier: MIT
#pragma once

// The bitmap and its drawing surface: single-pixel writes, fills, nearest-pixel stretching and
// copying, all on 32-bit pixels in memory so that black and white come out exact.

#include <QImage>
#include <QRgb>
#include <cstdint>

namespace tavolux::platform {

// A colour as the window's code spells it: 0x00BBGGRR, so 14679039 is RGB(255, 251, 223).
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGB(int Red, int Green, int Blue) {
  return static_cast<TColor>(Red) | static_cast<TColor>(Green) << 8 |
         static_cast<TColor>(Blue) << 16;
}

// The opaque 32-bit pixel value of Color (0xFFRRGGBB, QImage::Format_RGB32).
constexpr QRgb ToRgb32(TColor Color) {
  return 0xFF000000u | (Color & 0xFFu) << 16 | (Color & 0xFF00u) | (Color >> 16 & 0xFFu);
}

// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int Left, int Top, int Right, int Bottom) {
  return TRect{Left, Top, Right, Bottom};
}

class TBrush {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor NewColor) { FColor = NewColor; }

 private:
  TColor FColor = clWhite;
};

class TBitmap;

// The drawing surface of a picture held in memory. It draws on the image it was made for and
// never outlives it; pixels outside the image are left alone.
class TCanvas {
 public:
  explicit TCanvas(QImage& Image) : FImage(Image) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush& Brush() { return FBrush; }

  // The colour of one pixel; clWhite outside the image.
  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);

  // Fills Target with the brush's colour.
  void FillRect(const TRect& Target);

  // Draws Source scaled into Target. Every target pixel takes the colour of one source pixel
  // (nearest pixel, no smoothing), so a source pixel becomes a solid block; where Target is
  // smaller than Source, source pixels are dropped.
  void StretchDraw(const TRect& Target, const TBitmap& Source);

  // Copies SourceRect of Source into Target, scaled by the same rule as StretchDraw when the
  // sizes differ.
  void CopyRect(const TRect& Target, const TCanvas& Source, const TRect& SourceRect);

  const QImage& Image() const { return FImage; }

 private:
  QImage& FImage;
  TBrush FBrush;
};

// A picture in memory, created empty (0 x 0). Pixels are 32-bit RGB.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Each resizes the picture (negative sizes count as 0). A picture whose size changes becomes
  // all white; setting the size it already has keeps its pixels.
  void SetSize(int NewWidth, int NewHeight);
  void SetWidth(int NewWidth) { SetSize(NewWidth, FHeight); }
  void SetHeight(int NewHeight) { SetSize(FWidth, NewHeight); }

  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

  // The pixels of row Y (0 at the top), Width() of them, each a value of ToRgb32. Y must lie in
  // 0 .. Height() - 1 (so the picture is not empty). Writing a whole row at a time is the fast way
  // to fill a picture.
  QRgb* ScanLine(int Y) { return reinterpret_cast<QRgb*>(FImage.scanLine(Y)); }
  const QRgb* ScanLine(int Y) const {
    return reinterpret_cast<const QRgb*>(FImage.constScanLine(Y));
  }

  const QImage& Image() const { return FImage; }

 private:
  int FWidth = 0;
  int FHeight = 0;
  // Null while either side is 0.
  QImage FImage;
  TCanvas FCanvas{FImage};
};

// The picture in the PNG file Path (a resource path too), read as PNG only: letting Qt guess the
// format would load and ask every image plugin first, which costs more at start-up than the
// pictures read here. Null when the file cannot be read.
QImage ReadPng(const QString& Path);

}  // namespace tavolux::platform

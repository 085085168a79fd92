// SPDX-License-Identifier: MIT
#include "app/platform/Graphics.h"

#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavolux::platform {

namespace {

// Copies SourceRect of Source into Target of Destination, each target pixel taking the source
// pixel whose cell its own cell falls in: source index = offset * source size / target size,
// rounded down. Only target pixels inside Destination are written; source pixels outside Source
// read as white.
void StretchCopy(QImage& Destination, const TRect& Target, const QImage& Source,
                 const TRect& SourceRect) {
  const int TargetWidth = Target.Width();
  const int TargetHeight = Target.Height();
  const int SourceWidth = SourceRect.Width();
  const int SourceHeight = SourceRect.Height();
  if (TargetWidth <= 0 || TargetHeight <= 0 || SourceWidth <= 0 || SourceHeight <= 0 ||
      Destination.isNull()) {
    return;
  }
  const int X0 = std::max(Target.Left, 0);
  const int X1 = std::min(Target.Right, Destination.width());
  const int Y0 = std::max(Target.Top, 0);
  const int Y1 = std::min(Target.Bottom, Destination.height());
  if (X0 >= X1 || Y0 >= Y1) {
    return;
  }
  // The source column of every target column, worked out once for all rows.
  std::vector<int> SourceX(static_cast<std::size_t>(X1 - X0));
  for (int X = X0; X < X1; ++X) {
    SourceX[static_cast<std::size_t>(X - X0)] =
        SourceRect.Left +
        static_cast<int>(static_cast<std::int64_t>(X - Target.Left) * SourceWidth / TargetWidth);
  }
  const QRgb White = ToRgb32(clWhite);
  for (int Y = Y0; Y < Y1; ++Y) {
    const int Sy = SourceRect.Top + static_cast<int>(static_cast<std::int64_t>(Y - Target.Top) *
                                                     SourceHeight / TargetHeight);
    auto* Out = reinterpret_cast<QRgb*>(Destination.scanLine(Y));
    const bool RowInside = Sy >= 0 && Sy < Source.height();
    const auto* In = RowInside ? reinterpret_cast<const QRgb*>(Source.constScanLine(Sy)) : nullptr;
    for (int X = X0; X < X1; ++X) {
      const int Sx = SourceX[static_cast<std::size_t>(X - X0)];
      Out[X] = In != nullptr && Sx >= 0 && Sx < Source.width() ? In[Sx] | 0xFF000000u : White;
    }
  }
}

}  // namespace

TColor TCanvas::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FImage.width() || Y >= FImage.height()) {
    return clWhite;
  }
  const QRgb Value = FImage.pixel(X, Y);
  return RGB(qRed(Value), qGreen(Value), qBlue(Value));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (X < 0 || Y < 0 || X >= FImage.width() || Y >= FImage.height()) {
    return;
  }
  reinterpret_cast<QRgb*>(FImage.scanLine(Y))[X] = ToRgb32(Color);
}

void TCanvas::FillRect(const TRect& Target) {
  const int X0 = std::max(Target.Left, 0);
  const int X1 = std::min(Target.Right, FImage.width());
  const int Y0 = std::max(Target.Top, 0);
  const int Y1 = std::min(Target.Bottom, FImage.height());
  const QRgb Value = ToRgb32(FBrush.Color());
  for (int Y = Y0; Y < Y1; ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(FImage.scanLine(Y));
    std::fill(Line + X0, Line + std::max(X0, X1), Value);
  }
}

void TCanvas::StretchDraw(const TRect& Target, const TBitmap& Source) {
  StretchCopy(FImage, Target, Source.Image(), Rect(0, 0, Source.Width(), Source.Height()));
}

void TCanvas::CopyRect(const TRect& Target, const TCanvas& Source, const TRect& SourceRect) {
  if (&Source == this) {
    // Read from a snapshot so that overlapping rectangles copy what was there before.
    const QImage Snapshot = FImage.copy();
    StretchCopy(FImage, Target, Snapshot, SourceRect);
    return;
  }
  StretchCopy(FImage, Target, Source.FImage, SourceRect);
}

QImage ReadPng(const QString& Path) {
  QImageReader Reader(Path, "png");
  Reader.setAutoDetectImageFormat(false);
  return Reader.read();
}

void TBitmap::SetSize(int NewWidth, int NewHeight) {
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  if (NewWidth == FWidth && NewHeight == FHeight) {
    return;
  }
  FWidth = NewWidth;
  FHeight = NewHeight;
  if (FWidth == 0 || FHeight == 0) {
    FImage = QImage();
    return;
  }
  FImage = QImage(FWidth, FHeight, QImage::Format_RGB32);
  FImage.fill(ToRgb32(clWhite));
}

}  // namespace tavolux::platform

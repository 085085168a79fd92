// SPDX-License-Identifier: MIT
#include "app/platform/Capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cstdint>
#include <utility>

namespace tavolux::platform {

namespace {

// Runs each request through a function slot: a filled slot answers in place of the built-in code,
// an empty one, as at the start, lets it run. The built-in code captures the screens one by one.
// For scanning it flattens the picture onto white, turns it grey and passes on rows without
// padding.
TGrabScreensFunc& GrabScreensFunc() {
  static TGrabScreensFunc Func;
  return Func;
}

TScanPictureFunc& ScanPictureFunc() {
  static TScanPictureFunc Func;
  return Func;
}

}  // namespace

std::vector<QImage> GrabScreens() {
  if (const TGrabScreensFunc& Func = GrabScreensFunc()) {
    return Func();
  }
  std::vector<QImage> Pictures;
  for (QScreen* Screen : QGuiApplication::screens()) {
    const QImage Picture = Screen->grabWindow(0).toImage();
    if (!Picture.isNull()) {
      Pictures.push_back(Picture);
    }
  }
  return Pictures;
}

scan::TScanResult ScanPicture(const QImage& Picture) {
  if (const TScanPictureFunc& Func = ScanPictureFunc()) {
    return Func(Picture);
  }
  // A transparent background reads as white, as it shows in most viewers.
  QImage Opaque(Picture.size(), QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill has to come before the drawing.
  Opaque.fill(Qt::white);
  {
    QPainter Painter(&Opaque);
    Painter.drawImage(0, 0, Picture);
  }
  const QImage Grey = Opaque.convertToFormat(QImage::Format_Grayscale8);
  std::vector<std::uint8_t> Pixels;
  Pixels.reserve(static_cast<std::size_t>(Grey.width()) * static_cast<std::size_t>(Grey.height()));
  for (int Y = 0; Y < Grey.height(); ++Y) {
    // QImage pads its lines to a multiple of four bytes: a grey picture 5 pixels wide has 8 bytes
    // a line, of which only 5 are copied.
    const uchar* Line = Grey.constScanLine(Y);
    Pixels.insert(Pixels.end(), Line, Line + Grey.width());
  }
  return scan::ScanGrey(Pixels, Grey.width(), Grey.height());
}

TGrabScreensFunc SetGrabScreensFunc(TGrabScreensFunc Func) {
  return std::exchange(GrabScreensFunc(), std::move(Func));
}

TScanPictureFunc SetScanPictureFunc(TScanPictureFunc Func) {
  return std::exchange(ScanPictureFunc(), std::move(Func));
}

}  // namespace tavolux::platform

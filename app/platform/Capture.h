// SPDX-License-Identifier: MIT
#pragma once

// Pictures for reading codes: the screens as they look now, and the QR codes in a picture (zbar,
// loaded on demand). Both go through replaceable functions so that tests can stand in for the
// screens and for a system without zbar.

#include <QImage>
#include <functional>
#include <vector>

#include "scan/ZbarScanner.h"

namespace tavolux::platform {

// A picture of every screen, in the order the system lists them; a screen that cannot be
// captured is left out.
std::vector<QImage> GrabScreens();

// Every QR code in Picture (converted to 8-bit grey first), as zbar reads it.
scan::TScanResult ScanPicture(const QImage& Picture);

using TGrabScreensFunc = std::function<std::vector<QImage>()>;
using TScanPictureFunc = std::function<scan::TScanResult(const QImage& Picture)>;

// Replace what GrabScreens and ScanPicture do; an empty function restores the real one. Each
// returns the function it replaces.
TGrabScreensFunc SetGrabScreensFunc(TGrabScreensFunc Func);
TScanPictureFunc SetScanPictureFunc(TScanPictureFunc Func);

}  // namespace tavolux::platform

// SPDX-License-Identifier: MIT
#pragma once

// Saving the preview as a JPEG file next to the executable.

#include <QString>

namespace tavolux {

// Why Name cannot be used as the name of the saved picture, or empty when it can. A name is a
// file name only: it may hold no path separator ('/' or '\'), none of the characters that
// Windows keeps out of file names ('<', '>', ':', '"', '|', '?', '*' and the control characters
// 0 to 31), and it may not be empty, "." or "..". The same rule holds on every platform.
QString FileNameFault(const QString& Name);

}  // namespace tavolux

// SPDX-License-Identifier: MIT
#pragma once

// Reading a QR code back into the window: the text and the encoding option that give the bytes
// the code carries.

#include <QString>
#include <string>

#include "qrcode/Mode.h"

namespace tavolux {

struct TReadText {
  QString Text;
  qrcode::TQRCodeEncoding Encoding = qrcode::TQRCodeEncoding::qrAuto;
};

// The text and option whose bytes are exactly Bytes, the data a code carries: Auto when Auto
// gives them (every text of ISO-8859-1 characters, and UTF-8 with its byte-order mark when the
// text needs characters beyond ISO-8859-1); UTF-8 with or without the mark for other UTF-8 data;
// ISO-8859-1, one character a byte, for data that is not UTF-8.
TReadText TextOfBytes(const std::string& Bytes);

// The start of Text for a list of codes: at most Most characters on one line, line breaks shown
// as a symbol, an ellipsis when cut.
QString TextStart(const QString& Text, int Most = 60);

}  // namespace tavolux

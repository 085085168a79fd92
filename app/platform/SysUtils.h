// SPDX-License-Identifier: MIT
#pragma once

// String conversion and the file error of the platform layer.

#include <QString>
#include <stdexcept>

namespace tavolux::platform {

// The integer that Text spells, else Default. Text may start with blanks (spaces only) and one
// sign, '+' or '-'; then come decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or
// "0X"; nothing may follow. A decimal number must lie within the 32-bit signed range once signed.
// A hexadecimal number has at most 32 significant bits, read as a two's-complement pattern
// before the sign applies: "$FFFFFFFF" is -1 and "-$A" is -10. Empty text, a lone sign or
// prefix, a trailing blank, a decimal point or any other character gives Default.
int StrToIntDef(const QString& Text, int Default);

// The system's reason for the error number Error (errno), in the language of the program's
// messages: the common reasons a file cannot be written are translated with the program's own
// texts, so that a Spanish sentence carries a Spanish reason whatever the system's locale; any
// other is the system's own text.
QString SystemErrorText(int Error);

// A file that could not be created or written. The message names the path and the reason.
class EFCreateError : public std::runtime_error {
 public:
  EFCreateError(const QString& Path, const QString& Reason);
};

}  // namespace tavolux::platform

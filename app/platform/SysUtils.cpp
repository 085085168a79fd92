// SPDX-License-Identifier: MIT
#include "app/platform/SysUtils.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tavolux::platform {

namespace {

// The value of a hexadecimal digit, or nothing.
std::optional<std::uint32_t> HexDigit(char16_t C) {
  if (C >= u'0' && C <= u'9') {
    return C - u'0';
  }
  if (C >= u'A' && C <= u'F') {
    return C - u'A' + 10;
  }
  if (C >= u'a' && C <= u'f') {
    return C - u'a' + 10;
  }
  return std::nullopt;
}

}  // namespace

int StrToIntDef(const QString& Text, int Default) {
  const qsizetype Length = Text.size();
  qsizetype I = 0;
  // The code unit at Index, or 0 past the end.
  const auto At = [&](qsizetype Index) -> char16_t {
    return Index < Length ? Text[Index].unicode() : u'\0';
  };

  while (At(I) == u' ') {
    ++I;
  }
  bool Negative = false;
  if (At(I) == u'-') {
    Negative = true;
    ++I;
  } else if (At(I) == u'+') {
    ++I;
  }

  const bool ZeroX = At(I) == u'0' && (At(I + 1) == u'x' || At(I + 1) == u'X');
  const bool Hex = ZeroX || At(I) == u'$' || At(I) == u'x' || At(I) == u'X';
  bool Empty = true;
  std::uint32_t Bits = 0;  // the magnitude, or the 32-bit pattern of a hexadecimal number
  if (Hex) {
    I += ZeroX ? 2 : 1;
    for (std::optional<std::uint32_t> Digit; (Digit = HexDigit(At(I))); ++I) {
      // Checked before the shift, which would push the top four bits out. Leading zeros cost
      // nothing: "$000000001" is 1, while "$100000000" fails at its ninth digit, when Bits is
      // 0x10000000.
      if (Bits > 0x0FFFFFFFu) {
        return Default;  // a 33rd significant bit
      }
      Bits = Bits << 4 | *Digit;
      Empty = false;
    }
  } else {
    // The largest magnitude allowed: 2^31 - 1, or 2^31 with a minus sign.
    const std::uint32_t Limit = Negative ? 0x80000000u : 0x7FFFFFFFu;
    for (; At(I) >= u'0' && At(I) <= u'9'; ++I) {
      const std::uint32_t Digit = At(I) - u'0';
      // Tests Bits * 10 + Digit > Limit without wrapping. At the last digit of "2147483648" Bits
      // is 214748364: unsigned, the bound (2147483647 - 8) / 10 is 214748363 and Default results;
      // after a minus it is 214748364 and the number passes.
      if (Bits > (Limit - Digit) / 10) {
        return Default;
      }
      Bits = Bits * 10 + Digit;
      Empty = false;
    }
  }
  // Empty catches a lone sign or prefix, I != Length anything left after the digits: "12 " stops
  // at 2 of 3.
  if (Empty || I != Length) {
    return Default;
  }
  // Two's-complement negation of the 32-bit pattern, then its signed reading.
  if (Negative) {
    // Done unsigned, where wrapping is defined: 0x0000000A becomes 0xFFFFFFF6 (-10), and
    // 0x80000000 stays itself, the smallest int.
    Bits = ~Bits + 1u;
  }
  return static_cast<int>(Bits);
}

QString SystemErrorText(int Error) {
  struct TReason {
    int Error;
    const char* Text;
  };
  // QT_TRANSLATE_NOOP only marks a text for the translation tools. The lookup happens below on
  // each call, and its context string must match the one used here or no translation is found.
  static const TReason REASONS[] = {
      {EACCES, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Permission denied")},
      {EPERM, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Operation not permitted")},
      {ENOENT, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "No such file or directory")},
      {ENOSPC, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "No space left on device")},
      {ENAMETOOLONG, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "File name too long")},
      {EROFS, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Read-only file system")},
      {EEXIST, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "File exists")},
      {EISDIR, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Is a directory")},
      {ENOTDIR, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Not a directory")},
      {EIO, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Input/output error")},
      {EMFILE, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Too many open files")},
      {EFBIG, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "File too large")},
      {EBUSY, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Device or resource busy")},
      {ENOMEM, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Cannot allocate memory")},
      {EINVAL, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Invalid argument")},
      {EXDEV, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Invalid cross-device link")},
#ifdef ELOOP
      {ELOOP,
       QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Too many levels of symbolic links")},
#endif
#ifdef EDQUOT
      {EDQUOT, QT_TRANSLATE_NOOP("tavolux::platform::SystemError", "Disk quota exceeded")},
#endif
  };
  for (const TReason& Reason : REASONS) {
    if (Reason.Error == Error) {
      return QCoreApplication::translate("tavolux::platform::SystemError", Reason.Text);
    }
  }
  // strerror answers in the locale's encoding, so the bytes are decoded as such.
  return QString::fromLocal8Bit(std::strerror(Error));
}

// The two-argument arg() fills both places in one pass, so a "%2" inside Path is not taken for a
// placeholder. what() holds the message as UTF-8.
EFCreateError::EFCreateError(const QString& Path, const QString& Reason)
    : std::runtime_error(QCoreApplication::translate("tavolux::platform::EFCreateError",
                                                     "Cannot create file \"%1\". %2")
                             .arg(Path, Reason)
                             .toStdString()) {}

}  // namespace tavolux::platform

// SPDX-License-Identifier: MIT
#include "app/Readout.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "qrcode/Content.h"
#include "qrcode/Unicode.h"

namespace tavolux {

namespace {

using qrcode::TMode;

// The text in the user's language; sources are marked where they stand for Qt Linguist.
QString Translate(const char* Source, int Count = -1) {
  return QCoreApplication::translate("tavolux::Readout", Source, nullptr, Count);
}

// Why there is no symbol: the text needs more than version 40 holds in its mode.
QString TooLong(TMode Mode, int Used, int Most) {
  const int Over = std::max(Used - Most, 1);
  QString Text;
  switch (Mode) {
    case TMode::qmNumeric:
      Text = Translate(QT_TRANSLATE_N_NOOP("tavolux::Readout",
                                           "Too long by %n digit(s): %1 digits, at most %2 fit"),
                       Over);
      break;
    case TMode::qmAlphanumeric:
      Text = Translate(
          QT_TRANSLATE_N_NOOP("tavolux::Readout",
                              "Too long by %n character(s): %1 characters, at most %2 fit"),
          Over);
      break;
    default:
      Text = Translate(QT_TRANSLATE_N_NOOP("tavolux::Readout",
                                           "Too long by %n byte(s): %1 bytes, at most %2 fit"),
                       Over);
      break;
  }
  return Text.arg(Used).arg(Most);
}

QString Figures(const qrcode::TDescription& D) {
  QString Text;
  switch (D.Mode) {
    case TMode::qmNumeric:
      Text = Translate(QT_TRANSLATE_NOOP(
          "tavolux::Readout", "Version %1 · %2 × %2 modules · numeric · %3 of %4 digits"));
      break;
    case TMode::qmAlphanumeric:
      Text = Translate(QT_TRANSLATE_NOOP(
          "tavolux::Readout", "Version %1 · %2 × %2 modules · alphanumeric · %3 of %4 characters"));
      break;
    default:
      Text = Translate(QT_TRANSLATE_NOOP("tavolux::Readout",
                                         "Version %1 · %2 × %2 modules · byte · %3 of %4 bytes"));
      break;
  }
  return Text.arg(D.Version).arg(D.Side).arg(D.Used).arg(D.Capacity);
}

// The most characters that the readout names one by one.
constexpr std::size_t MOST_NAMED = 8;

// "a", "ä", "😀" for the readout; a control or blank character by its code.
QString Named(char32_t C) {
  const QString Text = QString::fromUcs4(&C, 1);
  if (C < 0x21 || (C >= 0x7F && C <= 0xA0) || !QChar::isPrint(C)) {
    return QString::fromStdString(qrcode::CodePointName(C));
  }
  return QStringLiteral("“%1”").arg(Text);
}

}  // namespace

TReadout ReadoutOf(const qrcode::TDescription& Description, const std::u16string& Text,
                   int EncodeOptions, int Level) {
  TReadout Readout;
  if (Description.Mode == TMode::qmTerminator) {
    Readout.Figures =
        Translate(QT_TRANSLATE_NOOP("tavolux::Readout", "Nothing to encode: type a text"));
    Readout.Blank = true;
    return Readout;
  }
  if (Description.Version == 0) {
    Readout.Figures = TooLong(Description.Mode, Description.Used, Description.MaxCapacity);
    Readout.Blank = true;
    Readout.TooLong = true;
  } else {
    Readout.Figures = Figures(Description) + QStringLiteral(" · ") +
                      Translate(QT_TRANSLATE_NOOP("tavolux::Readout", "level %1"))
                          .arg(QString(QChar(u"LMQH"[std::clamp(Level, 0, 3)])));
    // The designator that names UTF-8 (a payload made in its dialog), by its name in any language.
    if (Description.Eci) {
      Readout.Figures += QStringLiteral(" · ECI UTF-8");
    }
  }
  if (Description.FilteredOut == 0) {
    return Readout;
  }
  if (Description.FilteredOut >= static_cast<int>(Text.size())) {
    // The option kept nothing: the symbol carries no data at all.
    const std::u32string Out = qrcode::LeftOut(Text, EncodeOptions).Characters;
    QStringList Names;
    for (std::size_t I = 0; I < Out.size() && I < MOST_NAMED; ++I) {
      Names << Named(Out[I]);
    }
    if (Out.size() > MOST_NAMED) {
      Names << QStringLiteral("…");
    }
    Readout.Warning =
        Translate(QT_TRANSLATE_NOOP("tavolux::Readout",
                                    "The code holds nothing: this encoding cannot hold %1"))
            .arg(Names.join(QStringLiteral(", ")));
    return Readout;
  }
  Readout.Warning = Translate(
      QT_TRANSLATE_N_NOOP("tavolux::Readout", "%n character(s) left out by this encoding"),
      qrcode::LeftOut(Text, EncodeOptions).Count);
  return Readout;
}

}  // namespace tavolux

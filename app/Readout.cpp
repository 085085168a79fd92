// SPDX-License-Identifier: MIT
#include "app/Readout.h"

#include <QCoreApplication>
#include <algorithm>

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

}  // namespace

TReadout ReadoutOf(const qrcode::TDescription& Description) {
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
    Readout.Figures = Figures(Description);
  }
  if (Description.FilteredOut > 0) {
    Readout.Warning = Translate(
        QT_TRANSLATE_N_NOOP("tavolux::Readout", "%n character(s) left out by this encoding"),
        Description.FilteredOut);
  }
  return Readout;
}

}  // namespace tavolux

// SPDX-License-Identifier: MIT
#include "app/platform/Application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "app/platform/Dialogs.h"

namespace tavolux::platform {

void HandleException(const std::exception& Error) {
  ShowErrorBox(QString::fromUtf8(Error.what()));
}

bool LoadTranslations(const QLocale& Locale) {
  // Kept for the program's life; replaced whole when another locale is loaded.
  static std::unique_ptr<QTranslator> Own;
  static std::unique_ptr<QTranslator> Qt;
  for (std::unique_ptr<QTranslator>* Old : {&Own, &Qt}) {
    if (*Old) {
      QCoreApplication::removeTranslator(Old->get());
      Old->reset();
    }
  }
  auto NewOwn = std::make_unique<QTranslator>();
  const QString Folder = QStringLiteral(":/tavolux/i18n");
  const bool Found = NewOwn->load(Locale, QStringLiteral("tavolux"), QStringLiteral("_"), Folder);
  // Without a translation of its own, a language gets the English sources with their plural
  // forms ("1 byte", "2 bytes"), which only the English file spells out.
  if ((Found || NewOwn->load(QStringLiteral("tavolux_en"), Folder)) &&
      QCoreApplication::installTranslator(NewOwn.get())) {
    Own = std::move(NewOwn);
  }
  auto NewQt = std::make_unique<QTranslator>();
  if (NewQt->load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(NewQt.get())) {
    Qt = std::move(NewQt);
  }
  return Found;
}

QString ExeName() {
  return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

TApplication::TApplication(int& Argc, char** Argv) : FApplication(Argc, Argv) {}

TApplication::~TApplication() {
  while (!FForms.empty()) {
    FForms.pop_back();
  }
}

void TApplication::Initialize(const QString& Title, const QString& Version,
                              const QString& DesktopName, const QIcon& Icon) {
  QApplication::setApplicationName(Title);
  QApplication::setApplicationVersion(Version);
  QGuiApplication::setDesktopFileName(DesktopName);
  QApplication::setWindowIcon(Icon);
  LoadTranslations(QLocale::system());
}

int TApplication::Run() {
  if (!FForms.empty()) {
    FForms.front()->show();
  }
  return QApplication::exec();
}

}  // namespace tavolux::platform

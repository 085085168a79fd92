#include "app/platform/Application.h"

#include <QDir>

#include "app/platform/Dialogs.h"

namespace tavolux::platform {

void HandleException(const std::exception& Error) {
  ShowErrorBox(QString::fromUtf8(Error.what()));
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
}

int TApplication::Run() {
  if (!FForms.empty()) {
    FForms.front()->show();
  }
  return QApplication::exec();
}

}  // namespace tavolux::platform

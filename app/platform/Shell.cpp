// SPDX-License-Identifier: MIT
#include "app/platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <utility>

namespace tavolux::platform {

namespace {

TUrlOpenerFunc& UrlOpenerFunc() {
  static TUrlOpenerFunc Func;
  return Func;
}

TFolderOpenerFunc& FolderOpenerFunc() {
  static TFolderOpenerFunc Func;
  return Func;
}

// Folder as a path that names a folder by itself: a root needs its separator.
QString FolderPath(const QString& Folder) {
  if (Folder.isEmpty() || (Folder.size() == 2 && Folder[1] == u':')) {
    return Folder + QDir::separator();
  }
  return Folder;
}

}  // namespace

QUrl LinkUrl(const QString& Target) {
  // Only "scheme://" counts as a scheme, so that a host with a port ("www.example.com:8080") is
  // not read as the scheme "www.example.com".
  if (Target.contains(QStringLiteral("://"))) {
    return QUrl(Target, QUrl::TolerantMode);
  }
  return QUrl(QStringLiteral("http://") + Target, QUrl::TolerantMode);
}

void OpenLink(const QString& Target) {
  const QUrl Url = LinkUrl(Target);
  if (const TUrlOpenerFunc& Func = UrlOpenerFunc()) {
    Func(Url);
  } else {
    QDesktopServices::openUrl(Url);
  }
}

bool OpenFolder(const QString& Folder) {
  const QString Path = FolderPath(Folder);
  if (const TFolderOpenerFunc& Func = FolderOpenerFunc()) {
    return Func(Path);
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(Path)));
}

TUrlOpenerFunc SetUrlOpenerFunc(TUrlOpenerFunc Func) {
  return std::exchange(UrlOpenerFunc(), std::move(Func));
}

TFolderOpenerFunc SetFolderOpenerFunc(TFolderOpenerFunc Func) {
  return std::exchange(FolderOpenerFunc(), std::move(Func));
}

}  // namespace tavolux::platform

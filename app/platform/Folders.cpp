// SPDX-License-Identifier: MIT
#include "app/platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#ifdef Q_OS_WIN
// Off by default, Qt looks at the read-only attribute alone on NTFS; the folders that matter here
// (Program Files) are closed to users by their access lists.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace tavolux::platform {

namespace {

TFolderWritableFunc& FolderWritableFunc() {
  static TFolderWritableFunc Func;
  return Func;
}

}  // namespace

bool SystemFolderWritable(const QString& Folder) {
  QString Path = QDir::fromNativeSeparators(Folder);
  if (Path.isEmpty() || (Path.size() == 2 && Path[1] == u':')) {
    Path += u'/';
  }
  // QFileInfo asks the system (access() with W_OK, or the Windows access check), not the mode
  // bits alone.
#ifdef Q_OS_WIN
  ++qt_ntfs_permission_lookup;
#endif
  const QFileInfo Info(Path);
  const bool Writable = Info.isDir() && Info.isWritable();
#ifdef Q_OS_WIN
  --qt_ntfs_permission_lookup;
#endif
  return Writable;
}

bool FolderWritable(const QString& Folder) {
  const TFolderWritableFunc& Func = FolderWritableFunc();
  return Func ? Func(Folder) : SystemFolderWritable(Folder);
}

QString PicturesFolder() {
  return QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

TFolderWritableFunc SetFolderWritableFunc(TFolderWritableFunc Func) {
  return std::exchange(FolderWritableFunc(), std::move(Func));
}

}  // namespace tavolux::platform

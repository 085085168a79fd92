// SPDX-License-Identifier: MIT
#pragma once

// Where pictures may be written: whether a folder takes new files, and the user's own folder for
// pictures. The writability test goes through a replaceable function so that tests can stand in
// for a folder the user may not write (the tests may run as the superuser, whom permission bits
// do not stop).

#include <QString>
#include <functional>

namespace tavolux::platform {

// Whether Folder exists and the user may create files in it: the system's own access test, which
// also knows read-only mounts and locked folders. An empty path or a bare drive ("C:") stands for
// that root folder.
bool FolderWritable(const QString& Folder);
// The system's access test itself, whatever replaces FolderWritable.
bool SystemFolderWritable(const QString& Folder);

// The user's folder for pictures (XDG_PICTURES_DIR, ~/Pictures, the Pictures library), with the
// platform's separators; empty when the system names none.
QString PicturesFolder();

using TFolderWritableFunc = std::function<bool(const QString& Folder)>;

// Replaces what FolderWritable does; an empty function restores the system's test. Returns the
// function it replaces.
TFolderWritableFunc SetFolderWritableFunc(TFolderWritableFunc Func);

}  // namespace tavolux::platform

// SPDX-License-Identifier: MIT
#pragma once

// Handing things to the desktop: web links to the default browser, folders to the file manager.
// Both go through replaceable functions so that tests can capture what would have been opened.

#include <QString>
#include <QUrl>
#include <functional>

namespace tavolux::platform {

// The address that Target stands for: Target itself when it has a scheme ("https://..."), else
// Target as an http address (so "www.example.com/rb" is http://www.example.com/rb), as the Windows
// shell reads a bare "www." name.
QUrl LinkUrl(const QString& Target);

// Opens Target (see LinkUrl) with its default handler. A target that nothing can open is not
// reported.
void OpenLink(const QString& Target);

// Shows Folder in the desktop's file manager. The path is handed over as a file address, never
// as part of a command line. An empty path or a bare drive ("C:") stands for that root folder.
// Returns whether a file manager took the folder.
bool OpenFolder(const QString& Folder);

using TUrlOpenerFunc = std::function<void(const QUrl& Url)>;
using TFolderOpenerFunc = std::function<bool(const QString& Folder)>;

// Replace what OpenLink and OpenFolder do after they have formed their address or path; an empty
// function restores the desktop's handler. Each returns the function it replaces.
TUrlOpenerFunc SetUrlOpenerFunc(TUrlOpenerFunc Func);
TFolderOpenerFunc SetFolderOpenerFunc(TFolderOpenerFunc Func);

}  // namespace tavolux::platform

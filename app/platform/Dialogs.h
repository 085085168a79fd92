// SPDX-License-Identifier: MIT
#pragma once

// The modal dialogs of the platform layer: asking for one line of text, and the standard error
// box. Each goes through a replaceable function so that tests can answer or capture it.

#include <QString>
#include <functional>

namespace tavolux::platform {

// Asks for one line of text in a modal dialog with the caption Caption, the prompt Prompt and an
// edit that holds Value, selected, and takes at most 255 characters. On OK (also Enter) Value
// becomes the edit's text and the result is true; on Cancel (also Esc) or closing the dialog,
// Value stays and the result is false.
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);

// Shows Message in the standard error box, modal, with an OK button.
void ShowErrorBox(const QString& Message);

// Asks where to save a file in the standard file dialog, modal, with the caption Caption, opened
// in Folder with Name proposed and Filter ("PNG pictures (*.png)") as its one filter; a name typed
// without an extension gets Suffix ("png"). Returns the full path chosen, or an empty text when
// the user cancels. The dialog asks before replacing an existing file.
QString PromptForSaveFileName(const QString& Caption, const QString& Folder, const QString& Name,
                              const QString& Filter, const QString& Suffix);

using TInputQueryFunc =
    std::function<bool(const QString& Caption, const QString& Prompt, QString& Value)>;
using TErrorBoxFunc = std::function<void(const QString& Message)>;
using TSaveFileNameFunc =
    std::function<QString(const QString& Caption, const QString& Folder, const QString& Name,
                          const QString& Filter, const QString& Suffix)>;

// Replace what InputQuery, ShowErrorBox and PromptForSaveFileName do; an empty function restores
// the real dialog. Each returns the function it replaces.
TInputQueryFunc SetInputQueryFunc(TInputQueryFunc Func);
TErrorBoxFunc SetErrorBoxFunc(TErrorBoxFunc Func);
TSaveFileNameFunc SetSaveFileNameFunc(TSaveFileNameFunc Func);

}  // namespace tavolux::platform

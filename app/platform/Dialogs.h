// SPDX-License-Identifier: MIT
#pragma once

// The modal dialogs of the platform layer: asking for one line of text, and the standard error
// box. Each goes through a replaceable function so that tests can answer or capture it.

#include <QString>
#include <QStringList>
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
// in Folder with Name proposed and the filters of Filter ("PNG pictures (*.png)", several joined
// by ";;"); a name typed without an extension gets Suffix ("png"), or the first extension of the
// filter the user picks. Returns the full path chosen, or an empty text when the user cancels. The
// dialog asks before replacing an existing file.
QString PromptForSaveFileName(const QString& Caption, const QString& Folder, const QString& Name,
                              const QString& Filter, const QString& Suffix);

// Asks a question in a modal message box with Yes, No and Cancel buttons (No the default, so that
// Enter never replaces a file by accident). Esc or closing the box answers Cancel.
enum class TAnswer { Yes, No, Cancel };
TAnswer AskYesNoCancel(const QString& Caption, const QString& Question);

// Asks Question in a modal message box with two buttons: Go (the default, Enter) and Stay (Esc,
// or closing the box). Their captions may hold mnemonics. Returns true for Go.
bool Confirm(const QString& Caption, const QString& Question, const QString& Go,
             const QString& Stay);

// Shows Message in a modal information box with an OK button.
void ShowMessage(const QString& Caption, const QString& Message);

// Lets the user pick one of Items in a modal list with the caption Caption and the prompt Prompt,
// the first item selected. Returns the index picked (OK, Enter, or a double click), or -1 on
// Cancel, Esc or closing the dialog.
int PickItem(const QString& Caption, const QString& Prompt, const QStringList& Items);

// Asks for an existing file to open in the standard file dialog, modal, opened in Folder with
// Filter ("Pictures (*.png *.jpg)"). Returns the full path chosen, or an empty text on Cancel.
QString PromptForOpenFileName(const QString& Caption, const QString& Folder, const QString& Filter);

using TInputQueryFunc =
    std::function<bool(const QString& Caption, const QString& Prompt, QString& Value)>;
using TErrorBoxFunc = std::function<void(const QString& Message)>;
using TSaveFileNameFunc =
    std::function<QString(const QString& Caption, const QString& Folder, const QString& Name,
                          const QString& Filter, const QString& Suffix)>;

using TQuestionFunc = std::function<TAnswer(const QString& Caption, const QString& Question)>;
using TMessageFunc = std::function<void(const QString& Caption, const QString& Message)>;
using TConfirmFunc = std::function<bool(const QString& Caption, const QString& Question)>;
using TPickItemFunc =
    std::function<int(const QString& Caption, const QString& Prompt, const QStringList& Items)>;
using TOpenFileNameFunc =
    std::function<QString(const QString& Caption, const QString& Folder, const QString& Filter)>;

// Replace what InputQuery, ShowErrorBox, PromptForSaveFileName, AskYesNoCancel, ShowMessage,
// PickItem, PromptForOpenFileName and Confirm do; an empty function restores
// the real dialog. Each returns the function it replaces.
TInputQueryFunc SetInputQueryFunc(TInputQueryFunc Func);
TErrorBoxFunc SetErrorBoxFunc(TErrorBoxFunc Func);
TSaveFileNameFunc SetSaveFileNameFunc(TSaveFileNameFunc Func);
TQuestionFunc SetQuestionFunc(TQuestionFunc Func);
TMessageFunc SetMessageFunc(TMessageFunc Func);
TConfirmFunc SetConfirmFunc(TConfirmFunc Func);
TPickItemFunc SetPickItemFunc(TPickItemFunc Func);
TOpenFileNameFunc SetOpenFileNameFunc(TOpenFileNameFunc Func);

}  // namespace tavolux::platform

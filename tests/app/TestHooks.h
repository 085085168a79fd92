// SPDX-License-Identifier: MIT
#pragma once

// What the window's tests put in place of the dialogs and the desktop: answers for the name and
// file dialogs, folders that count as not writable, and records of error boxes, opened links and
// opened folders.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/Dialogs.h"
#include "app/platform/Folders.h"
#include "app/platform/Shell.h"
#include "tests/support/ZbarDecode.h"

namespace tavolux::test {

// Replaces the dialogs and openers while it lives; restores them when it goes.
class TPlatformHooks {
 public:
  struct TQuery {
    QString Caption;
    QString Prompt;
    QString Value;  // the text the dialog was opened with
  };
  struct TFileQuery {
    QString Caption;
    QString Folder;
    QString Name;
    QString Filter;
    QString Suffix;
  };

  TPlatformHooks() {
    FInputQuery = platform::SetInputQueryFunc(
        [this](const QString& Caption, const QString& Prompt, QString& Value) {
          Queries.push_back({Caption, Prompt, Value});
          if (OnQuery) {
            OnQuery();
          }
          if (Answers.empty()) {
            return false;
          }
          const std::optional<QString> Answer = Answers.front();
          Answers.pop_front();
          if (!Answer) {
            return false;
          }
          Value = *Answer;
          return true;
        });
    FErrorBox =
        platform::SetErrorBoxFunc([this](const QString& Message) { Errors.push_back(Message); });
    FUrlOpener = platform::SetUrlOpenerFunc([this](const QUrl& Url) { Urls.push_back(Url); });
    FFolderOpener = platform::SetFolderOpenerFunc([this](const QString& Folder) {
      Folders.push_back(Folder);
      return FolderOpens;
    });
    FSaveFileName = platform::SetSaveFileNameFunc(
        [this](const QString& Caption, const QString& Folder, const QString& Name,
               const QString& Filter, const QString& Suffix) {
          FileQueries.push_back({Caption, Folder, Name, Filter, Suffix});
          if (FileAnswers.empty()) {
            return QString();
          }
          const QString Answer = FileAnswers.front();
          FileAnswers.pop_front();
          return Answer;
        });
    FQuestion = platform::SetQuestionFunc([this](const QString& Caption, const QString& Question) {
      Questions.push_back(Caption + "\n" + Question);
      if (QuestionAnswers.empty()) {
        return platform::TAnswer::Cancel;
      }
      const platform::TAnswer Answer = QuestionAnswers.front();
      QuestionAnswers.pop_front();
      return Answer;
    });
    FMessage = platform::SetMessageFunc([this](const QString& Caption, const QString& Message) {
      Messages.push_back(Caption + "\n" + Message);
    });
    FPickItem = platform::SetPickItemFunc(
        [this](const QString& /*Caption*/, const QString& /*Prompt*/, const QStringList& Items) {
          Picks.push_back(Items);
          if (PickAnswers.empty()) {
            return -1;
          }
          const int Answer = PickAnswers.front();
          PickAnswers.pop_front();
          return Answer;
        });
    FOpenFileName = platform::SetOpenFileNameFunc(
        [this](const QString& /*Caption*/, const QString& Folder, const QString& /*Filter*/) {
          OpenFolders.push_back(Folder);
          if (OpenAnswers.empty()) {
            return QString();
          }
          const QString Answer = OpenAnswers.front();
          OpenAnswers.pop_front();
          return Answer;
        });
    FConfirm = platform::SetConfirmFunc([this](const QString& Caption, const QString& Question) {
      Confirms.push_back(Caption + "\n" + Question);
      if (ConfirmAnswers.empty()) {
        return false;
      }
      const bool Answer = ConfirmAnswers.front();
      ConfirmAnswers.pop_front();
      return Answer;
    });
    FFolderWritable = platform::SetFolderWritableFunc([this](const QString& Folder) {
      if (ReadOnlyFolders.contains(Folder)) {
        return false;
      }
      return platform::SystemFolderWritable(Folder);
    });
  }

  ~TPlatformHooks() {
    platform::SetInputQueryFunc(std::move(FInputQuery));
    platform::SetErrorBoxFunc(std::move(FErrorBox));
    platform::SetUrlOpenerFunc(std::move(FUrlOpener));
    platform::SetFolderOpenerFunc(std::move(FFolderOpener));
    platform::SetSaveFileNameFunc(std::move(FSaveFileName));
    platform::SetFolderWritableFunc(std::move(FFolderWritable));
    platform::SetQuestionFunc(std::move(FQuestion));
    platform::SetMessageFunc(std::move(FMessage));
    platform::SetPickItemFunc(std::move(FPickItem));
    platform::SetOpenFileNameFunc(std::move(FOpenFileName));
    platform::SetConfirmFunc(std::move(FConfirm));
  }

  TPlatformHooks(const TPlatformHooks&) = delete;
  TPlatformHooks& operator=(const TPlatformHooks&) = delete;

  // The answers of the name dialog, in order: a text for OK, nothing for Cancel. When they run
  // out the dialog is cancelled.
  std::deque<std::optional<QString>> Answers;
  // Runs while the dialog is open, before it answers.
  std::function<void()> OnQuery;

  // The answers of the file dialog, in order: a full path, or an empty text for Cancel. When they
  // run out the dialog is cancelled.
  std::deque<QString> FileAnswers;
  // Folders that count as not writable, as for a user without the right to write there.
  QStringList ReadOnlyFolders;

  // The answers of the Yes/No/Cancel box, in order; when they run out it answers Cancel.
  std::deque<platform::TAnswer> QuestionAnswers;
  // The answers of the list picker, in order (an index, or -1 for Cancel); then Cancel.
  std::deque<int> PickAnswers;
  // The answers of the open-file dialog, in order (a full path, or empty for Cancel); then Cancel.
  std::deque<QString> OpenAnswers;
  // The answers of the two-button question (true: go on, false: stay), in order; then stay.
  std::deque<bool> ConfirmAnswers;
  // Whether a file manager takes the folders the program asks it to show.
  bool FolderOpens = true;

  std::vector<TQuery> Queries;
  std::vector<QString> Questions;  // caption, a line break, the question
  std::vector<QString> Messages;   // caption, a line break, the message
  std::vector<QStringList> Picks;
  std::vector<QString> Confirms;     // caption, a line break, the question
  std::vector<QString> OpenFolders;  // where the open-file dialog started
  std::vector<TFileQuery> FileQueries;
  std::vector<QString> Errors;
  std::vector<QUrl> Urls;
  std::vector<QString> Folders;

 private:
  platform::TInputQueryFunc FInputQuery;
  platform::TErrorBoxFunc FErrorBox;
  platform::TUrlOpenerFunc FUrlOpener;
  platform::TFolderOpenerFunc FFolderOpener;
  platform::TSaveFileNameFunc FSaveFileName;
  platform::TFolderWritableFunc FFolderWritable;
  platform::TQuestionFunc FQuestion;
  platform::TMessageFunc FMessage;
  platform::TPickItemFunc FPickItem;
  platform::TOpenFileNameFunc FOpenFileName;
  platform::TConfirmFunc FConfirm;
};

// Every QR symbol that zbar finds in Image, as raw bytes.
inline std::vector<std::string> DecodeImage(const QImage& Image) {
  const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<std::uint8_t> Pixels;
  Pixels.reserve(static_cast<std::size_t>(Grey.width()) * Grey.height());
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* Line = Grey.constScanLine(Y);
    Pixels.insert(Pixels.end(), Line, Line + Grey.width());
  }
  return DecodeGrey(Pixels, Grey.width(), Grey.height());
}

}  // namespace tavolux::test

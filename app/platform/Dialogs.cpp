// SPDX-License-Identifier: MIT
#include "app/platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace tavolux::platform {

namespace {

constexpr int MAX_INPUT_LENGTH = 255;

TInputQueryFunc& InputQueryFunc() {
  static TInputQueryFunc Func;
  return Func;
}

TErrorBoxFunc& ErrorBoxFunc() {
  static TErrorBoxFunc Func;
  return Func;
}

TSaveFileNameFunc& SaveFileNameFunc() {
  static TSaveFileNameFunc Func;
  return Func;
}

// Places Dialog at the centre of the screen that shows the active window.
void CentreOnScreen(QWidget& Dialog) {
  Dialog.adjustSize();
  const QWidget* Active = QApplication::activeWindow();
  const QScreen* Screen = Active != nullptr ? Active->screen() : QGuiApplication::primaryScreen();
  if (Screen != nullptr) {
    Dialog.move(Screen->availableGeometry().center() - Dialog.rect().center());
  }
}

bool RealInputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  QDialog Dialog(QApplication::activeWindow());
  Dialog.setWindowTitle(Caption);
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Label = new QLabel(Prompt, &Dialog);
  Label->setTextFormat(Qt::PlainText);
  auto* Edit = new QLineEdit(&Dialog);
  Edit->setMaxLength(MAX_INPUT_LENGTH);
  Edit->setText(Value);
  Edit->selectAll();
  Edit->setMinimumWidth(Edit->fontMetrics().averageCharWidth() * 40);
  Label->setBuddy(Edit);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  Layout->addWidget(Label);
  Layout->addWidget(Edit);
  Layout->addWidget(Buttons);
  CentreOnScreen(Dialog);
  Edit->setFocus();
  if (Dialog.exec() != QDialog::Accepted) {
    return false;
  }
  Value = Edit->text();
  return true;
}

void RealShowErrorBox(const QString& Message) {
  QMessageBox Box(QMessageBox::Critical, QApplication::applicationName(), Message, QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

QString RealPromptForSaveFileName(const QString& Caption, const QString& Folder,
                                  const QString& Name, const QString& Filter,
                                  const QString& Suffix) {
  QFileDialog Dialog(QApplication::activeWindow(), Caption, Folder, Filter);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setDefaultSuffix(Suffix);
  Dialog.selectFile(Name);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return QDir::toNativeSeparators(Dialog.selectedFiles().front());
}

}  // namespace

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  const TInputQueryFunc& Func = InputQueryFunc();
  return Func ? Func(Caption, Prompt, Value) : RealInputQuery(Caption, Prompt, Value);
}

void ShowErrorBox(const QString& Message) {
  const TErrorBoxFunc& Func = ErrorBoxFunc();
  if (Func) {
    Func(Message);
  } else {
    RealShowErrorBox(Message);
  }
}

QString PromptForSaveFileName(const QString& Caption, const QString& Folder, const QString& Name,
                              const QString& Filter, const QString& Suffix) {
  const TSaveFileNameFunc& Func = SaveFileNameFunc();
  return Func ? Func(Caption, Folder, Name, Filter, Suffix)
              : RealPromptForSaveFileName(Caption, Folder, Name, Filter, Suffix);
}

TInputQueryFunc SetInputQueryFunc(TInputQueryFunc Func) {
  return std::exchange(InputQueryFunc(), std::move(Func));
}

TErrorBoxFunc SetErrorBoxFunc(TErrorBoxFunc Func) {
  return std::exchange(ErrorBoxFunc(), std::move(Func));
}

TSaveFileNameFunc SetSaveFileNameFunc(TSaveFileNameFunc Func) {
  return std::exchange(SaveFileNameFunc(), std::move(Func));
}

}  // namespace tavolux::platform

// SPDX-License-Identifier: MIT
#include "app/platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace tavolux::platform {

namespace {

// Shows the modal dialogs, each behind a function slot that starts out empty. A public function
// looks at its slot first and calls the replacement found there, or else the matching function
// whose name starts with Real. Those build their dialog on the stack with the active window as
// parent, block in exec() and turn the outcome into a plain value; cancelling gives false, -1, an
// empty text or Cancel. The setters swap a slot's content and return the old one, so that a caller
// can put it back afterwards.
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

TQuestionFunc& QuestionFunc() {
  static TQuestionFunc Func;
  return Func;
}

TMessageFunc& MessageFunc() {
  static TMessageFunc Func;
  return Func;
}

TPickItemFunc& PickItemFunc() {
  static TPickItemFunc Func;
  return Func;
}

TConfirmFunc& ConfirmFunc() {
  static TConfirmFunc Func;
  return Func;
}

TOpenFileNameFunc& OpenFileNameFunc() {
  static TOpenFileNameFunc Func;
  return Func;
}

// Places Dialog at the centre of the screen that shows the active window.
void CentreOnScreen(QWidget& Dialog) {
  // The size must be final before the centre is taken. With a free area of 1920 x 1040 at the
  // origin and a dialog of 400 x 150, the centres are (959, 519) and (199, 74), so the dialog
  // moves to (760, 445).
  Dialog.adjustSize();
  const QWidget* Active = QApplication::activeWindow();
  const QScreen* Screen = Active != nullptr ? Active->screen() : QGuiApplication::primaryScreen();
  if (Screen != nullptr) {
    Dialog.move(Screen->availableGeometry().center() - Dialog.rect().center());
  }
}

bool RealInputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  // Dialog owns the layout and the widgets made below, which are deleted with it on return; they
  // need no delete of their own.
  QDialog Dialog(QApplication::activeWindow());
  Dialog.setWindowTitle(Caption);
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Label = new QLabel(Prompt, &Dialog);
  // Plain text keeps a prompt that contains angle brackets from being read as markup.
  Label->setTextFormat(Qt::PlainText);
  auto* Edit = new QLineEdit(&Dialog);
  // The limit applies to the proposed text too: a Value of 300 characters appears cut to 255, and
  // OK then returns the cut text.
  Edit->setMaxLength(MAX_INPUT_LENGTH);
  Edit->setText(Value);
  Edit->selectAll();
  Edit->setMinimumWidth(Edit->fontMetrics().averageCharWidth() * 40);
  // A mnemonic in the prompt moves the focus to its buddy, here the edit.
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
  // The only write to Value, reached after OK alone, so that cancelling leaves the caller's text
  // untouched.
  Value = Edit->text();
  return true;
}

// Message with a break opportunity (a zero-width space) after every path separator and inside
// every run of more than 40 characters without a blank: a message box wraps at blanks only, so a
// long path would be cut at the box's right edge.
QString Breakable(const QString& Message) {
  constexpr int MOST_RUN = 40;
  constexpr QChar ZERO_WIDTH_SPACE(0x200B);
  QString Out;
  // Leaves room for one added character in eight; a text with more separators just makes the
  // string grow.
  Out.reserve(Message.size() + Message.size() / 8);
  int Run = 0;
  for (const QChar C : Message) {
    Out += C;
    if (C.isSpace()) {
      Run = 0;
      continue;
    }
    ++Run;
    // The count restarts after each break, so 90 characters without blank or separator get breaks
    // after the 40th and the 80th. A separator gets its break at once, however short the run.
    if (C == u'/' || C == u'\\' || Run >= MOST_RUN) {
      Out += ZERO_WIDTH_SPACE;
      Run = 0;
    }
  }
  return Out;
}

void RealShowErrorBox(const QString& Message) {
  QMessageBox Box(QMessageBox::Critical, QApplication::applicationName(), Breakable(Message),
                  QMessageBox::Ok, QApplication::activeWindow());
  Box.exec();
}

bool RealConfirm(const QString& Caption, const QString& Question, const QString& Go,
                 const QString& Stay) {
  QMessageBox Box(QMessageBox::Question, Caption, Question, QMessageBox::NoButton,
                  QApplication::activeWindow());
  QPushButton* GoButton = Box.addButton(Go, QMessageBox::AcceptRole);
  QPushButton* StayButton = Box.addButton(Stay, QMessageBox::RejectRole);
  Box.setDefaultButton(GoButton);
  // Ties Esc and the close button to Stay, so both end in false below.
  Box.setEscapeButton(StayButton);
  Box.exec();
  // The buttons are custom ones, so the answer comes from the button clicked and not from the
  // value of exec().
  return Box.clickedButton() == GoButton;
}

QString RealPromptForSaveFileName(const QString& Caption, const QString& Folder,
                                  const QString& Name, const QString& Filter,
                                  const QString& Suffix) {
  QFileDialog Dialog(QApplication::activeWindow(), Caption, Folder, Filter);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  // Holds until the user picks another filter; the handler below then replaces it.
  Dialog.setDefaultSuffix(Suffix);
  Dialog.selectFile(Name);
  // With several types, a name typed without an extension takes the one of the type picked.
  QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&Dialog](const QString& F) {
    const qsizetype Star = F.indexOf(QStringLiteral("*."));
    if (Star >= 0) {
      // In "PNG pictures (*.png)" Star is 14 and End is 19, so 3 characters from position 16 are
      // taken: png. For "(*.jpg *.jpeg)" the blank ends the search and jpg is used. If neither
      // blank nor bracket follows, the rest of the text is taken; a filter without "*." leaves the
      // suffix as it was.
      const qsizetype End = F.indexOf(QRegularExpression(QStringLiteral("[ )]")), Star);
      Dialog.setDefaultSuffix(F.mid(Star + 2, End < 0 ? -1 : End - Star - 2));
    }
  });
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return {};
  }
  // Qt works with forward slashes; the caller gets the separators of the platform, backslashes on
  // Windows.
  return QDir::toNativeSeparators(Dialog.selectedFiles().front());
}

TAnswer RealAskYesNoCancel(const QString& Caption, const QString& Question) {
  QMessageBox Box(QMessageBox::Question, Caption, Question,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  Box.setDefaultButton(QMessageBox::No);
  Box.setEscapeButton(QMessageBox::Cancel);
  switch (Box.exec()) {
    case QMessageBox::Yes:
      return TAnswer::Yes;
    case QMessageBox::No:
      return TAnswer::No;
    // Whatever is not a clear Yes or No counts as Cancel, including Esc and closing the box.
    default:
      return TAnswer::Cancel;
  }
}

void RealShowMessage(const QString& Caption, const QString& Message) {
  QMessageBox Box(QMessageBox::Information, Caption, Breakable(Message), QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

int RealPickItem(const QString& Caption, const QString& Prompt, const QStringList& Items) {
  QDialog Dialog(QApplication::activeWindow());
  Dialog.setWindowTitle(Caption);
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Label = new QLabel(Prompt, &Dialog);
  Label->setTextFormat(Qt::PlainText);
  Label->setWordWrap(true);
  auto* List = new QListWidget(&Dialog);
  List->addItems(Items);
  // With no Items there is no row 0 to select, so currentRow() stays at -1 and OK gives the same
  // result as Cancel.
  List->setCurrentRow(0);
  Label->setBuddy(List);
  List->setAccessibleName(Prompt);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  // Lets a double click or Enter on an item close the dialog as OK does, without a detour to the
  // button.
  QObject::connect(List, &QListWidget::itemActivated, &Dialog, &QDialog::accept);
  Layout->addWidget(Label);
  Layout->addWidget(List);
  Layout->addWidget(Buttons);
  // The width comes from the font, about 60 average characters, while the height is the one the
  // layout asks for.
  Dialog.resize(Dialog.fontMetrics().averageCharWidth() * 60, Dialog.sizeHint().height());
  List->setFocus();
  if (Dialog.exec() != QDialog::Accepted) {
    return -1;
  }
  return List->currentRow();
}

QString RealPromptForOpenFileName(const QString& Caption, const QString& Folder,
                                  const QString& Filter) {
  QFileDialog Dialog(QApplication::activeWindow(), Caption, Folder, Filter);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Lets the user choose a single file that exists already, so the first entry below is the whole
  // selection.
  Dialog.setFileMode(QFileDialog::ExistingFile);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return QDir::toNativeSeparators(Dialog.selectedFiles().front());
}

}  // namespace

TAnswer AskYesNoCancel(const QString& Caption, const QString& Question) {
  const TQuestionFunc& Func = QuestionFunc();
  return Func ? Func(Caption, Question) : RealAskYesNoCancel(Caption, Question);
}

bool Confirm(const QString& Caption, const QString& Question, const QString& Go,
             const QString& Stay) {
  const TConfirmFunc& Func = ConfirmFunc();
  // A replacement gets the caption and the question only; the button captions Go and Stay are not
  // passed on to it.
  return Func ? Func(Caption, Question) : RealConfirm(Caption, Question, Go, Stay);
}

TConfirmFunc SetConfirmFunc(TConfirmFunc Func) {
  // The move leaves the new function in the slot and hands the old one out; an empty result means
  // that the real dialog was in use.
  return std::exchange(ConfirmFunc(), std::move(Func));
}

void ShowMessage(const QString& Caption, const QString& Message) {
  if (const TMessageFunc& Func = MessageFunc()) {
    Func(Caption, Message);
  } else {
    RealShowMessage(Caption, Message);
  }
}

int PickItem(const QString& Caption, const QString& Prompt, const QStringList& Items) {
  const TPickItemFunc& Func = PickItemFunc();
  // The replacement's index is passed on without a range check, so it must itself keep to -1 or a
  // valid position in Items.
  return Func ? Func(Caption, Prompt, Items) : RealPickItem(Caption, Prompt, Items);
}

QString PromptForOpenFileName(const QString& Caption, const QString& Folder,
                              const QString& Filter) {
  const TOpenFileNameFunc& Func = OpenFileNameFunc();
  return Func ? Func(Caption, Folder, Filter) : RealPromptForOpenFileName(Caption, Folder, Filter);
}

TQuestionFunc SetQuestionFunc(TQuestionFunc Func) {
  return std::exchange(QuestionFunc(), std::move(Func));
}

TMessageFunc SetMessageFunc(TMessageFunc Func) {
  return std::exchange(MessageFunc(), std::move(Func));
}

TPickItemFunc SetPickItemFunc(TPickItemFunc Func) {
  return std::exchange(PickItemFunc(), std::move(Func));
}

TOpenFileNameFunc SetOpenFileNameFunc(TOpenFileNameFunc Func) {
  return std::exchange(OpenFileNameFunc(), std::move(Func));
}

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  const TInputQueryFunc& Func = InputQueryFunc();
  // A replacement writes to the caller's Value directly. The limit of 255 characters and the rule
  // that Value stays unchanged on false are kept by the real dialog alone, so a replacement has to
  // see to them itself.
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
  // Suffix is only handed over: a name returned by a replacement goes to the caller as it is, with
  // no extension added and no question about an existing file.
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

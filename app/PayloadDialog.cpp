// SPDX-License-Identifier: MIT
#include "app/PayloadDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "payload/Arguments.h"
#include "payload/Revise.h"

namespace tavolux {

namespace {

using payload::TPayloadKind;
using payload::TProblem;

// Must match the context literal in every QT_TRANSLATE_NOOP below, since a string marked under one
// context is not found under another. It is also the context that tr() uses inside the class.
constexpr char CONTEXT[] = "tavolux::TPayloadDialog";

// Looks the string up when called, so tables can hold plain source strings. Without a translation,
// Qt gives back the source string itself.
QString Translate(const char* Source) {
  return QCoreApplication::translate(CONTEXT, Source);
}

// The length is passed along, so a zero byte inside the text does not cut it short. Bytes that are
// not valid UTF-8 become replacement characters.
QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The payload library's field labels, marked here for translation.
[[maybe_unused]] constexpr const char* LABELS[] = {
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Network name (SSID)"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Password"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Security"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Hidden network"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Name"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Phone"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "E-mail"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Organisation"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Job title"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Web page"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Address"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Note"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Title"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Starts"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Ends"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Place"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Description"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "To"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Subject"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Message"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Phone number"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Latitude"),
    QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Longitude"),
};

// The security words of the table with their names for people.
struct TSecurityChoice {
  // The value sent to the payload library and kept as the combo box item's data; Title is only
  // shown.
  const char* Word;
  const char* Title;
};
// The first entry is what a new form starts with and what an unknown word falls back to, so the
// order matters beyond looks.
constexpr TSecurityChoice SECURITY[] = {
    {"wpa", QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "WPA/WPA2")},
    {"wpa3", QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "WPA3")},
    {"wep", QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "WEP")},
    {"none", QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "None (open network)")},
};

// Keys whose values may hold line breaks.
bool MultiLine(std::string_view Key) {
  // These keys get a QPlainTextEdit in the constructor, because a QLineEdit holds a single line.
  return Key == "address" || Key == "note" || Key == "description" || Key == "body" ||
         Key == "message" || Key == "location";
}

// The copy provides the zero-terminated string that Translate needs. A label absent from LABELS is
// not picked up for translation and shows in its source wording.
QString Label(const payload::TKeyInfo& Info) {
  const std::string Source(Info.Label);
  return Translate(Source.c_str());
}

// The fields as the user typed them for the last text a dialog gave, so that Edit shows them as
// typed: 18:00+05:00 stays so, although the text holds it in UTC.
struct TTyped {
  // The composed text that these values produced. The constructor compares it with its Original to
  // decide whether the values still belong to the text being edited.
  QString Text;
  TPayloadKind Kind;
  std::map<std::string, QString> Values;
};

// One record shared by all dialogs of the process: the constructor reads it, and accepting a
// dialog overwrites it. Only the latest accepted form is remembered.
std::optional<TTyped>& LastTyped() {
  static std::optional<TTyped> Typed;
  return Typed;
}

// An empty result means there is no wording here for the problem; FieldsChanged then shows the
// library's own message instead.
QString ProblemText(TProblem Problem, std::string_view Field) {
  switch (Problem) {
    case TProblem::Conflict:
      if (Field == "password") {
        return Translate(QT_TRANSLATE_NOOP(
            "tavolux::TPayloadDialog",
            "an open network has no password: choose its security, or leave the password empty"));
      }
      if (Field == "end") {
        return Translate(QT_TRANSLATE_NOOP(
            "tavolux::TPayloadDialog",
            "give a time zone (Z or +01:00) at both the start and the end, or at neither"));
      }
      return Translate(
          QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "does not go with the other fields"));
    case TProblem::Empty:
    case TProblem::MissingKey:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "required"));
    case TProblem::NotUtf8:
    case TProblem::BadCharacter:
      return Translate(
          QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "holds a character it cannot take"));
    case TProblem::BadValue:
    case TProblem::BadFormat:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "not in the right form"));
    case TProblem::OutOfRange:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "out of range"));
    case TProblem::EndBeforeStart:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "ends before it starts"));
    // Any other problem goes without a translated wording, so a new one still reaches the user
    // through the library's message.
    default:
      return {};
  }
}

}  // namespace

QString KindCaption(TPayloadKind Kind) {
  switch (Kind) {
    case TPayloadKind::Wifi:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Wi-Fi network"));
    case TPayloadKind::Contact:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Contact"));
    case TPayloadKind::Event:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Event"));
    case TPayloadKind::Email:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "E-mail"));
    case TPayloadKind::Sms:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "SMS"));
    case TPayloadKind::Phone:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Phone call"));
    case TPayloadKind::Geo:
      return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "Location"));
  }
  // Reached only by a value that is none of the cases. Without a default label above, a compiler
  // can warn when a new kind is not handled.
  return {};
}

// Tries the payload's alternatives one after another; whatever is left at the end is taken as a
// location.
QString PayloadSummary(const payload::TPayload& Payload) {
  const QString Title = KindCaption(payload::KindOf(Payload));
  if (const auto* Wifi = std::get_if<payload::TWifi>(&Payload)) {
    // In the order of TWifiSecurity.
    const QString Securities[] = {QStringLiteral("WPA"), QStringLiteral("WPA3"),
                                  QStringLiteral("WEP"),
                                  Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "open"))};
    // The enum's number is the index, so the array must keep the enum's order and gain an entry
    // for each value added; otherwise this reads past its end.
    const QString Security = Securities[static_cast<int>(Wifi->Security)];
    // One arg() call with all three values fills the places in a single pass, so a network name
    // that itself contains %3 is shown as it is.
    QString Text = QStringLiteral("%1 “%2”, %3").arg(Title, FromUtf8(Wifi->Ssid), Security);
    if (Wifi->Hidden) {
      Text +=
          QStringLiteral(", ") + Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "hidden"));
    }
    return Text;
  }
  if (const auto* Contact = std::get_if<payload::TContact>(&Payload)) {
    return QStringLiteral("%1 “%2”").arg(Title, FromUtf8(Contact->Name));
  }
  if (const auto* Event = std::get_if<payload::TEvent>(&Payload)) {
    // A start of 2026-12-24T18:00Z becomes 2026-12-24 18:00Z here and 2026-12-24 18:00 UTC below.
    // A time without the Z is shown with no zone.
    QString When = FromUtf8(payload::FormatIsoDateTime(Event->Start)).replace(u'T', u' ');
    if (When.endsWith(u'Z')) {
      When.chop(1);
      When += QStringLiteral(" UTC");
    }
    return QStringLiteral("%1 “%2”, %3").arg(Title, FromUtf8(Event->Summary), When);
  }
  // The rest name the address or number they go to.
  const auto To = [&Title](const std::string& Whom) {
    return Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", "%1 to %2"))
        .arg(Title, FromUtf8(Whom));
  };
  if (const auto* Email = std::get_if<payload::TEmail>(&Payload)) {
    // Every recipient is named: a copy to another address must not ride along unseen.
    QString Text = To(Email->To);
    if (!Email->Cc.empty()) {
      // Here arg() works on the new piece alone, before it is appended, so a percent sign in an
      // address already in Text is left untouched.
      Text += Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", ", copy to %1"))
                  .arg(FromUtf8(Email->Cc));
    }
    if (!Email->Bcc.empty()) {
      Text += Translate(QT_TRANSLATE_NOOP("tavolux::TPayloadDialog", ", blind copy to %1"))
                  .arg(FromUtf8(Email->Bcc));
    }
    return Text;
  }
  if (const auto* Sms = std::get_if<payload::TSms>(&Payload)) {
    return To(Sms->Number);
  }
  if (const auto* Phone = std::get_if<payload::TPhone>(&Payload)) {
    return To(Phone->Number);
  }
  // std::get throws std::bad_variant_access for any other alternative, so a new payload type needs
  // its own branch above this line.
  const auto& Geo = std::get<payload::TGeo>(Payload);
  return QStringLiteral("%1 %2, %3").arg(Title, FromUtf8(Geo.Latitude), FromUtf8(Geo.Longitude));
}

// Builds one row per key of the kind's table, then the problem label and buttons, then fills the
// fields, and only at the end lets changes reach OnText.
TPayloadDialog::TPayloadDialog(TPayloadKind Kind, const payload::TPayload* Start,
                               std::function<void(const QString& Text)> OnText, QWidget* Parent,
                               const QString& Original)
    : QDialog(Parent), FKind(Kind), FOnText(std::move(OnText)) {
  // Original counts only together with Start. For a new payload FOriginal stays empty, which makes
  // FieldsChanged compose instead of revise.
  if (Start != nullptr) {
    FOriginal = Original;
  }
  setObjectName(QStringLiteral("PayloadDialog"));
  setWindowTitle(Start != nullptr ? tr("Edit %1").arg(KindCaption(Kind)) : KindCaption(Kind));
  auto* Layout = new QVBoxLayout(this);
  auto* Form = new QFormLayout;
  Layout->addLayout(Form);
  const int Wide = fontMetrics().averageCharWidth() * 44;
  for (const payload::TKeyInfo& Info : payload::KindInfo(Kind).Keys) {
    const std::string Key(Info.Key);
    const QString Caption = Label(Info);
    QWidget* Field = nullptr;
    if (Key == "security") {
      auto* Box = new QComboBox(this);
      for (const TSecurityChoice& Choice : SECURITY) {
        // The word travels as item data, so reading and setting the choice does not depend on the
        // translated title.
        Box->addItem(Translate(Choice.Title), QString::fromLatin1(Choice.Word));
      }
      // Connected after the items are added: the first addItem changes the current index, and
      // FieldsChanged would then use FProblems and FButtons while they are still null.
      connect(Box, &QComboBox::currentIndexChanged, this, &TPayloadDialog::FieldsChanged);
      Field = Box;
    } else if (Key == "hidden") {
      auto* Box = new QCheckBox(this);
      connect(Box, &QCheckBox::toggled, this, &TPayloadDialog::FieldsChanged);
      Field = Box;
    } else if (MultiLine(Key)) {
      auto* Edit = new QPlainTextEdit(this);
      // Tab moves on to the next field, as in the single-line ones, instead of typing a tab.
      Edit->setTabChangesFocus(true);
      Edit->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
      Edit->setMinimumWidth(Wide);
      connect(Edit, &QPlainTextEdit::textChanged, this, &TPayloadDialog::FieldsChanged);
      Field = Edit;
    } else {
      auto* Edit = new QLineEdit(this);
      Edit->setMinimumWidth(Wide);
      if (Key == "start" || Key == "end") {
        // A placeholder is not a value: text() stays empty, and the key is left out of the
        // arguments.
        Edit->setPlaceholderText(QStringLiteral("2026-12-24 18:00"));
      }
      connect(Edit, &QLineEdit::textChanged, this, &TPayloadDialog::FieldsChanged);
      Field = Edit;
    }
    // The key doubles as the object name, so a field can also be found with findChild.
    Field->setObjectName(QString::fromStdString(Key));
    Field->setAccessibleName(Caption);
    if (Info.Requirement == payload::TRequirement::Required) {
      Field->setAccessibleDescription(tr("Required"));
    }
    // A mnemonic per label would clash across a long form; the labels are buddies for readers.
    auto* Text = new QLabel(
        Caption + (Info.Requirement == payload::TRequirement::Required ? QStringLiteral(" *:")
                                                                       : QStringLiteral(":")),
        this);
    Text->setBuddy(Field);
    Form->addRow(Text, Field);
    // The map only points to the widgets; the dialog is their parent and deletes them.
    FFields.emplace(Key, Field);
  }
  FProblems = new QLabel(this);
  FProblems->setObjectName(QStringLiteral("Problems"));
  FProblems->setWordWrap(true);
  // Keeps Qt from taking a message that looks like markup for rich text.
  FProblems->setTextFormat(Qt::PlainText);
  FProblems->setStyleSheet(QStringLiteral("color: rgb(176, 64, 0)"));
  Layout->addWidget(FProblems);
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Layout->addWidget(FButtons);
  const std::optional<TTyped>& Typed = LastTyped();
  // The typed values are reused only if this kind and exactly this text came from the last
  // accepted dialog. If the text has changed since, they would no longer describe it, and the
  // fields are filled from Start.
  if (Start != nullptr && Typed && Typed->Kind == Kind && !FOriginal.isEmpty() &&
      Typed->Text == FOriginal) {
    SetValues(Typed->Values);
  } else if (Start != nullptr) {
    Fill(*Start);
  }
  // Needed even when filling has already triggered it: an empty new form sends no change signal,
  // yet OK and the problem label must match its state. FOpen is still false, so OnText does not
  // run.
  FieldsChanged();
  FOpen = true;
  // Saves the fields on acceptance, beside the text they gave. With no valid text there is nothing
  // to match later, so the earlier record stays.
  connect(this, &QDialog::accepted, this, [this] {
    if (!FText.isEmpty()) {
      LastTyped() = TTyped{FText, FKind, Values()};
    }
  });
}

// Gives null for a key the kind does not have. Fill and SetValues rely on this: qobject_cast of
// null is null, so such a key is skipped.
QWidget* TPayloadDialog::Field(const std::string& Key) const {
  const auto Found = FFields.find(Key);
  return Found != FFields.end() ? Found->second : nullptr;
}

// Goes through the library's key and value pairs, the same form FieldsChanged sends back. Each
// setter may trigger FieldsChanged on a half-filled form, which is harmless to the window while
// FOpen is false.
void TPayloadDialog::Fill(const payload::TPayload& Payload) {
  for (const auto& [Key, Value] : payload::ToArguments(Payload)) {
    QWidget* Widget = Field(Key);
    const QString Text = FromUtf8(Value);
    if (auto* Edit = qobject_cast<QLineEdit*>(Widget)) {
      Edit->setText(Text);
    } else if (auto* Area = qobject_cast<QPlainTextEdit*>(Widget)) {
      Area->setPlainText(Text);
    } else if (auto* Box = qobject_cast<QComboBox*>(Widget)) {
      // findData gives -1 for a word not in the list, and max turns that into 0, the first entry.
      // The words are stored in lower case, hence toLower.
      Box->setCurrentIndex(std::max(Box->findData(Text.toLower()), 0));
    } else if (auto* Check = qobject_cast<QCheckBox*>(Widget)) {
      Check->setChecked(Text == u"yes" || Text == u"true");
    }
  }
}

// Holds an entry for every field, empty ones included. A combo box or check box yields a word even
// if untouched, so security and hidden are always passed on.
std::map<std::string, QString> TPayloadDialog::Values() const {
  std::map<std::string, QString> Out;
  for (const auto& [Key, Widget] : FFields) {
    QString Value;
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Widget)) {
      Value = Edit->text();
    } else if (const auto* Area = qobject_cast<const QPlainTextEdit*>(Widget)) {
      Value = Area->toPlainText();
    } else if (const auto* Box = qobject_cast<const QComboBox*>(Widget)) {
      Value = Box->currentData().toString();
    } else if (const auto* Check = qobject_cast<const QCheckBox*>(Widget)) {
      Value = Check->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    }
    Out.emplace(Key, Value);
  }
  return Out;
}

// The inverse of Values: it gets back exactly the strings that method wrote, so unlike Fill it
// needs no lower-casing and no second word for a ticked box.
void TPayloadDialog::SetValues(const std::map<std::string, QString>& Values) {
  for (const auto& [Key, Text] : Values) {
    QWidget* Widget = Field(Key);
    if (auto* Edit = qobject_cast<QLineEdit*>(Widget)) {
      Edit->setText(Text);
    } else if (auto* Area = qobject_cast<QPlainTextEdit*>(Widget)) {
      Area->setPlainText(Text);
    } else if (auto* Box = qobject_cast<QComboBox*>(Widget)) {
      Box->setCurrentIndex(std::max(Box->findData(Text), 0));
    } else if (auto* Check = qobject_cast<QCheckBox*>(Widget)) {
      Check->setChecked(Text == u"yes");
    }
  }
}

// Runs on every change of a field: fields become key=value arguments, these a payload, and that
// the text. It leaves the label, the OK button and FText in agreement.
void TPayloadDialog::FieldsChanged() {
  std::vector<std::string> Arguments;
  const std::map<std::string, QString> Typed = Values();
  // Walks the library's table rather than the map, so the arguments follow the table's order and
  // not the alphabet.
  for (const payload::TKeyInfo& Info : payload::KindInfo(FKind).Keys) {
    const std::string Key(Info.Key);
    const auto Found = Typed.find(Key);
    // An empty field is left out altogether, so the library sees a missing key, not an empty
    // value. With Casa typed, the field ssid gives ssid=Casa.
    if (Found != Typed.end() && !Found->second.isEmpty()) {
      Arguments.push_back(Key + '=' + Found->second.toStdString());
    }
  }
  const payload::TResult<payload::TPayload> Fields =
      payload::FromArguments(payload::KindName(FKind), Arguments);
  const std::string Original = FOriginal.toStdString();
  // Errors from reading the arguments are carried into this result, so from here on Composed alone
  // tells whether the fields are valid, whichever step failed.
  const payload::TResult<std::string> Composed =
      !Fields               ? payload::TResult<std::string>(Fields.Errors())
      : FOriginal.isEmpty() ? payload::Compose(Fields.Value())
                            : payload::Revise(Original, Fields.Value());
  QStringList Lines;
  for (const payload::TPayloadError& Error : Composed.Errors()) {
    QString Caption;
    for (const payload::TKeyInfo& Info : payload::KindInfo(FKind).Keys) {
      if (Info.Key == Error.Field) {
        Caption = Label(Info);
      }
    }
    const QString Problem = ProblemText(Error.Problem, Error.Field);
    // A caption Starts with BadFormat gives "Starts: not in the right form". If the error names no
    // key of this kind, or has no wording here, the library's message stands alone.
    Lines << (Caption.isEmpty() || Problem.isEmpty() ? FromUtf8(Error.Message)
                                                     : Caption + QStringLiteral(": ") + Problem);
  }
  ShowProblems(Lines.join(u'\n'));
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(Composed.Ok());
  FText = Composed.Ok() ? FromUtf8(Composed.Value()) : QString();
  // Calling an empty std::function would throw, hence the test of FOnText. FText is already set,
  // so the callback may read Text().
  if (Composed.Ok() && FOnText && FOpen) {
    FOnText(FText);
  }
}

void TPayloadDialog::ShowProblems(const QString& Text) {
  // Compared before setText overwrites the old text. The accessible name is empty only before the
  // first call, which therefore sets it even when there are no problems.
  const bool Changed = Text != FProblems->text() || FProblems->accessibleName().isEmpty();
  FProblems->setText(Text);
  FProblems->setVisible(!Text.isEmpty());
  if (!Changed) {
    return;
  }
  // What a screen reader says of the label is the problems themselves, announced as they change:
  // the two setters tell the accessibility bus (NameChanged, DescriptionChanged) once each.
  FProblems->setAccessibleName(Text.isEmpty() ? tr("No problems") : Text);
  FProblems->setAccessibleDescription(Text);
}

// The label is the only store of the problems; hiding it when it is empty does not affect what is
// read here.
QString TPayloadDialog::Problems() const {
  return FProblems->text();
}

}  // namespace tavolux

// SPDX-License-Identifier: MIT
#pragma once

// The "New ..." and "Edit ..." dialogs of the Code menu: one form per payload kind (Wi-Fi network,
// contact, event, e-mail, SMS, phone call, location) with a labelled field per key of the payload
// library's table, checked as the user types.

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "payload/Payload.h"

class QDialogButtonBox;
class QLabel;

namespace tavolux {

// The kind's name for people, in the user's language: "Wi-Fi network", "Contact", ...
QString KindCaption(payload::TPayloadKind Kind);

// What the readout says of a payload, in the user's language: Wi-Fi network "Casa", WPA.
QString PayloadSummary(const payload::TPayload& Payload);

class TPayloadDialog final : public QDialog {
  Q_OBJECT

 public:
  // A form for Kind, filled from Start when given (its kind must be Kind). OnText runs with the
  // text each time a change of the fields makes a valid payload, so that the window can follow;
  // never while the dialog opens. Original is the text that Start was read from: the fields'
  // text is then Original revised (payload::Revise), so that whatever the form cannot show (a
  // second phone, an RRULE, TYPE= parameters, a field order) stays, and unchanged fields give
  // Original byte for byte. Without it the fields are composed anew.
  TPayloadDialog(payload::TPayloadKind Kind, const payload::TPayload* Start,
                 std::function<void(const QString& Text)> OnText, QWidget* Parent,
                 const QString& Original = {});

  payload::TPayloadKind Kind() const { return FKind; }

  // The field of Key ("ssid", "start"): a QLineEdit, QPlainTextEdit, QComboBox or QCheckBox.
  QWidget* Field(const std::string& Key) const;

  // The composed text of the fields, or empty while they make no valid payload.
  const QString& Text() const { return FText; }
  // What is wrong with the fields, one line each; empty when nothing is.
  QString Problems() const;

 private:
  // Reads the fields, composes, shows the problems and enables OK accordingly.
  void FieldsChanged();
  void Fill(const payload::TPayload& Payload);
  // Each field's value as the form holds it, by key.
  std::map<std::string, QString> Values() const;
  void SetValues(const std::map<std::string, QString>& Values);
  // Shows the problems and tells screen readers of a change.
  void ShowProblems(const QString& Text);

  payload::TPayloadKind FKind;
  std::map<std::string, QWidget*> FFields;
  std::function<void(const QString&)> FOnText;
  QLabel* FProblems = nullptr;
  QDialogButtonBox* FButtons = nullptr;
  QString FText;
  QString FOriginal;
  // False while the constructor fills the fields: opening the dialog changes nothing.
  bool FOpen = false;
};

}  // namespace tavolux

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
  // composed text each time the fields make a valid payload, so that the window can follow.
  TPayloadDialog(payload::TPayloadKind Kind, const payload::TPayload* Start,
                 std::function<void(const QString& Text)> OnText, QWidget* Parent);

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

  payload::TPayloadKind FKind;
  std::map<std::string, QWidget*> FFields;
  std::function<void(const QString&)> FOnText;
  QLabel* FProblems = nullptr;
  QDialogButtonBox* FButtons = nullptr;
  QString FText;
};

}  // namespace tavolux

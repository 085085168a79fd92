// SPDX-License-Identifier: MIT
#include "payload/Phone.h"

#include <cstddef>
#include <optional>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// Checks phone numbers, rewrites them for tel: or for dialling, and composes and parses tel:
// texts. CheckPhoneNumber holds the rule the others lean on: TelNumber and DialNumber report
// nothing, so a number has to pass it before they are called. Validate applies it to a phone
// payload, and Compose and ParsePhone both run Validate before TelNumber.
constexpr std::string_view MARKER = "tel:";

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
bool IsSeparator(char C) {
  return C == '-' || C == '.' || C == '(' || C == ')';
}

}  // namespace

void CheckPhoneNumber(std::vector<TPayloadError>& Errors, std::string_view Field,
                      std::string_view Number) {
  // A number of spaces alone counts as empty. First is also the one place where '+' may stand: "
  // +34" passes and "3+4" does not.
  const std::size_t First = Number.find_first_not_of(' ');
  if (First == std::string_view::npos) {
    Errors.push_back(MakeError(std::string(Field), TProblem::Empty, "must not be empty"));
    return;
  }
  bool Digit = false;
  for (std::size_t I = First; I < Number.size(); ++I) {
    const char C = Number[I];
    if (C == '+' && I == First) {
      continue;
    }
    if (C == '+') {
      Errors.push_back(
          MakeError(std::string(Field), TProblem::BadCharacter, "'+' may only start the number"));
      return;
    }
    if (!IsDigit(C) && !IsSeparator(C) && C != ' ') {
      Errors.push_back(MakeError(std::string(Field), TProblem::BadCharacter,
                                 "may hold only '+', digits, spaces and - . ( )"));
      return;
    }
    Digit = Digit || IsDigit(C);
  }
  // Catches numbers made of allowed characters only, such as "+" or "(-)".
  if (!Digit) {
    Errors.push_back(MakeError(std::string(Field), TProblem::BadFormat, "has no digit"));
  }
}

std::string TelNumber(std::string_view Number) {
  std::string Out;
  bool Gap = false;  // spaces seen since the last character written
  for (const char C : Number) {
    if (C == ' ') {
      Gap = true;
      continue;
    }
    // The '-' is written only when a further character comes, so spaces at the end leave nothing.
    // In "(030) 1234" the ')' before the gap stops it, and the test for "+" turns "+ 34" into +34.
    if (Gap && !Out.empty() && !IsSeparator(Out.back()) && !IsSeparator(C) && Out != "+") {
      Out += '-';
    }
    Gap = false;
    Out += C;
  }
  return Out;
}

std::string DialNumber(std::string_view Number) {
  std::string Out;
  for (const char C : Number) {
    // A '+' is kept wherever it stands; that it comes first rests on the earlier check.
    if (IsDigit(C) || C == '+') {
      Out += C;
    }
  }
  return Out;
}

std::vector<TPayloadError> Validate(const TPhone& Phone) {
  std::vector<TPayloadError> Errors;
  CheckPhoneNumber(Errors, "number", Phone.Number);
  return Errors;
}

TResult<std::string> Compose(const TPhone& Phone) {
  if (auto Errors = Validate(Phone); !Errors.empty()) {
    return Errors;
  }
  return std::string(MARKER) + TelNumber(Phone.Number);
}

TResult<TPhone> ParsePhone(std::string_view Text) {
  if (!StartsNoCase(Text, MARKER)) {
    return MakeError("", TProblem::NotThisKind, "a phone payload starts with tel:");
  }
  std::string_view Rest = Text.substr(MARKER.size());
  const std::size_t Semicolon = Rest.find(';');
  if (Semicolon != std::string_view::npos) {
    // Looks at each parameter in turn: ";phone-context=+34;ext=5" passes the first and returns
    // Unsupported at the second.
    for (std::string_view Params = Rest.substr(Semicolon); !Params.empty();) {
      Params.remove_prefix(1);
      const std::string_view Param = Params.substr(0, Params.find(';'));
      if (!StartsNoCase(Param, "phone-context=")) {
        return MakeError("number", TProblem::Unsupported,
                         "the tel: parameter ;" + std::string(Param) + " cannot be kept");
      }
      Params.remove_prefix(Param.size());
    }
    Rest = Rest.substr(0, Semicolon);
  }
  // Decoding waits until the parameters are cut off, so that an encoded ';' (%3B) is not taken for
  // one. The check below then sees the decoded characters.
  const std::optional<std::string> Number = PercentDecode(Rest);
  if (!Number) {
    return MakeError("number", TProblem::Malformed, "a '%' not followed by two hex digits");
  }
  TPhone Phone{*Number};
  if (auto Errors = Validate(Phone); !Errors.empty()) {
    return Errors;
  }
  Phone.Number = TelNumber(Phone.Number);
  return Phone;
}

}  // namespace tavolux::payload

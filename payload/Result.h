// SPDX-License-Identifier: MIT
#pragma once

// What the payload builders and parsers give back: a value, or the list of what is wrong with the
// input, each naming the field (the key of tavolux-cli's `key=value` arguments) and the kind of
// fault, so that callers branch on values instead of comparing message strings.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavolux::payload {

enum class TProblem {
  // Usage faults of the `key=value` entry point (tavolux-cli exits with status 2 on these).
  UnknownKind,   // the kind name is none of wifi, contact, event, email, sms, phone, geo
  BadArgument,   // an argument without '=' or with an empty key
  UnknownKey,    // a key the kind does not have
  DuplicateKey,  // the same key twice
  MissingKey,    // a required key is absent
  // Faults of a value.
  Empty,           // a required value is empty
  NotUtf8,         // the bytes are not UTF-8
  BadCharacter,    // a character the field cannot hold (a control character, a letter in a number)
  BadValue,        // not one of the allowed words (security=, hidden=)
  BadFormat,       // not in the form the field needs (a date, a number, an e-mail address)
  OutOfRange,      // a number or date outside its range (latitude 91, Feb 30, an SSID of 33 bytes)
  EndBeforeStart,  // an event that ends before it starts
  Conflict,        // good alone, but not with another field: a password on an open network, a
                   // time zone at one end of an event only
  // Faults of a payload text given to a parser.
  NotThisKind,  // the text does not start with the kind's marker (WIFI:, BEGIN:VCARD, mailto: ...)
  Malformed,    // the marker is there but the structure is broken
  Unsupported,  // well formed, but uses something these payloads cannot hold (a named time zone)
};

// True for the faults that are a wrong command line rather than a wrong value.
inline bool IsUsageProblem(TProblem Problem) {
  return Problem == TProblem::UnknownKind || Problem == TProblem::BadArgument ||
         Problem == TProblem::UnknownKey || Problem == TProblem::DuplicateKey ||
         Problem == TProblem::MissingKey;
}

struct TPayloadError {
  // The field's key ("ssid", "start"), or empty when the fault is not one field's.
  std::string Field;
  TProblem Problem = TProblem::Malformed;
  // An English sentence for a person, starting with the field: `ssid: must not be empty`.
  std::string Message;

  bool operator==(const TPayloadError&) const = default;
};

// An error whose message is Field + ": " + Detail (or Detail alone when Field is empty).
inline TPayloadError MakeError(std::string Field, TProblem Problem, const std::string& Detail) {
  std::string Message = Field.empty() ? Detail : Field + ": " + Detail;
  return {std::move(Field), Problem, std::move(Message)};
}

// A value, or a non-empty list of errors.
template <typename T>
class TResult {
 public:
  TResult(T Value) : State(std::move(Value)) {}
  TResult(TPayloadError Error) : State(std::vector<TPayloadError>{std::move(Error)}) {}
  // Errors must not be empty.
  TResult(std::vector<TPayloadError> Errors) : State(std::move(Errors)) {}

  bool Ok() const { return State.index() == 0; }
  explicit operator bool() const { return Ok(); }
  // Only when Ok().
  const T& Value() const& { return std::get<0>(State); }
  T& Value() & { return std::get<0>(State); }
  T&& Value() && { return std::get<0>(std::move(State)); }
  // Empty when Ok().
  const std::vector<TPayloadError>& Errors() const {
    static const std::vector<TPayloadError> None;
    const auto* Found = std::get_if<1>(&State);
    return Found != nullptr ? *Found : None;
  }
  // The messages joined by "; ", for a one-line report; empty when Ok().
  std::string Message() const {
    std::string Joined;
    for (const TPayloadError& Error : Errors()) {
      Joined += (Joined.empty() ? "" : "; ") + Error.Message;
    }
    return Joined;
  }

 private:
  std::variant<T, std::vector<TPayloadError>> State;
};

}  // namespace tavolux::payload

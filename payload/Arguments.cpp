// SPDX-License-Identifier: MIT
#include "payload/Arguments.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

using enum TRequirement;

// Help text shared by the phone and number keys of three tables. Nothing in this file checks a
// value against it; values are checked by Validate.
constexpr std::string_view NUMBER = "+, digits, space - . ( )";

// A key's position here is its index in the value list: BuildWifi reads Values[2] as security, and
// ToArguments fills its list in the same order. Reordering, adding or removing a row means
// changing both. Conditional keeps FromArguments from demanding a password, since whether one is
// needed depends on security.
constexpr TKeyInfo WIFI_KEYS[] = {
    {"ssid", Required, "1 to 32 bytes", "Network name (SSID)"},
    {"password", Conditional, "text; not with security=none", "Password"},
    {"security", Optional, "wpa | wpa3 | wep | none (wpa with a password, none without)",
     "Security"},
    {"hidden", Optional, "yes | no (no)", "Hidden network"},
};
// Build passes these eight values by position to TContact's initialiser, so the rows must follow
// the order of that struct's members.
constexpr TKeyInfo CONTACT_KEYS[] = {
    {"name", Required, "text", "Name"},
    {"phone", Optional, NUMBER, "Phone"},
    {"email", Optional, "name@example.com", "E-mail"},
    {"org", Optional, "text", "Organisation"},
    {"title", Optional, "text", "Job title"},
    {"url", Optional, "one line", "Web page"},
    {"address", Optional, "text", "Address"},
    {"note", Optional, "text", "Note"},
};
constexpr TKeyInfo EVENT_KEYS[] = {
    {"summary", Required, "text", "Title"},
    {"start", Required, "2026-12-24T18:00[:SS][Z|+HH:MM]", "Starts"},
    {"end", Optional, "as start, not before it", "Ends"},
    {"location", Optional, "text", "Place"},
    {"description", Optional, "text", "Description"},
};
constexpr TKeyInfo EMAIL_KEYS[] = {
    {"to", Required, "name@example.com", "To"},
    {"subject", Optional, "one line", "Subject"},
    {"body", Optional, "text", "Message"},
};
constexpr TKeyInfo SMS_KEYS[] = {
    {"number", Required, NUMBER, "Phone number"},
    {"message", Optional, "text", "Message"},
};
constexpr TKeyInfo PHONE_KEYS[] = {
    {"number", Required, NUMBER, "Phone number"},
};
constexpr TKeyInfo GEO_KEYS[] = {
    {"lat", Required, "-90 to 90, decimal", "Latitude"},
    {"lon", Required, "-180 to 180, decimal", "Longitude"},
};

// In the order of TPayloadKind.
constexpr TKindInfo KINDS[] = {
    {TPayloadKind::Wifi, WIFI_KEYS},   {TPayloadKind::Contact, CONTACT_KEYS},
    {TPayloadKind::Event, EVENT_KEYS}, {TPayloadKind::Email, EMAIL_KEYS},
    {TPayloadKind::Sms, SMS_KEYS},     {TPayloadKind::Phone, PHONE_KEYS},
    {TPayloadKind::Geo, GEO_KEYS},
};

// Indexed by TWifiSecurity: BuildWifi casts a word's position to the enum and ToArguments casts
// back. The words must therefore stand in the order of the enumerators, so that "none", at index
// 3, is TWifiSecurity::None.
constexpr std::array<std::string_view, 4> SECURITY_WORDS = {"wpa", "wpa3", "wep", "none"};

// The values of one kind's keys, by the key's index in its table; empty for an absent key.
class TValues {
 public:
  // Inside the initialiser's parentheses Values means the parameter, which hides the member of the
  // same name, so the caller's vector is moved in.
  explicit TValues(std::vector<std::string> Values) : Values(std::move(Values)) {}
  // There is no range check. FromArguments sizes the vector to the kind's key table, so an index
  // is valid as long as it is a row of that table.
  const std::string& operator[](std::size_t Index) const { return Values[Index]; }

 private:
  std::vector<std::string> Values;
};

// Last step of each builder: adds Validate's faults to those found while reading the values, and
// returns the payload only when both lists are empty.
TResult<TPayload> Check(TPayload Payload, std::vector<TPayloadError> Errors) {
  std::vector<TPayloadError> More = Validate(Payload);
  // A value that did not read (a date, a word) has already said so: skip the follow-on faults of
  // the same field.
  for (TPayloadError& Error : More) {
    // The search runs over the growing list, so a fault added by an earlier pass also counts, and
    // Validate contributes at most one fault for a field.
    const bool Said = std::any_of(Errors.begin(), Errors.end(), [&](const TPayloadError& Known) {
      return Known.Field == Error.Field;
    });
    if (!Said) {
      Errors.push_back(std::move(Error));
    }
  }
  if (!Errors.empty()) {
    return Errors;
  }
  return Payload;
}

TResult<TPayload> BuildWifi(const TValues& Values) {
  std::vector<TPayloadError> Errors;
  // Wpa is only a starting value. It survives when the security word is unknown, and then a
  // missing password is reported along with the bad word.
  TWifi Wifi{Values[0], Values[1], TWifiSecurity::Wpa, false};
  const std::string& Security = Values[2];
  if (Security.empty()) {
    // The default follows the password: ssid=Home alone gives None, while ssid=Home with
    // password=secret gives Wpa.
    Wifi.Security = Wifi.Password.empty() ? TWifiSecurity::None : TWifiSecurity::Wpa;
  } else {
    const auto Found =
        std::find_if(SECURITY_WORDS.begin(), SECURITY_WORDS.end(),
                     [&](std::string_view Word) { return EqualNoCase(Word, Security); });
    if (Found == SECURITY_WORDS.end()) {
      Errors.push_back(
          MakeError("security", TProblem::BadValue, "must be one of wpa, wpa3, wep, none"));
    } else {
      // The distance from the start of the list is the enumerator's value: "WEP" matches the third
      // word, giving 2.
      Wifi.Security = static_cast<TWifiSecurity>(Found - SECURITY_WORDS.begin());
    }
  }
  const std::string& Hidden = Values[3];
  if (EqualNoCase(Hidden, "yes") || EqualNoCase(Hidden, "true")) {
    // An empty or absent value matches neither branch and leaves Hidden false.
    Wifi.Hidden = true;
  } else if (!Hidden.empty() && !EqualNoCase(Hidden, "no") && !EqualNoCase(Hidden, "false")) {
    Errors.push_back(MakeError("hidden", TProblem::BadValue, "must be yes or no"));
  }
  // Reached with an empty password only when security was given explicitly, because the default
  // for an empty password is None. The fault is recorded before Check, so a second one about
  // password from Validate is dropped.
  if (Wifi.Security != TWifiSecurity::None && Wifi.Password.empty()) {
    Errors.push_back(
        MakeError("password", TProblem::MissingKey, "is required unless security=none"));
  }
  return Check(Wifi, std::move(Errors));
}

TResult<TPayload> BuildEvent(const TValues& Values) {
  std::vector<TPayloadError> Errors;
  TEvent Event;
  Event.Summary = Values[0];
  Event.Location = Values[3];
  Event.Description = Values[4];
  // Returns the time, or nothing after recording why. The Empty branch can only be reached for
  // start, since end is read only when it has text.
  const auto Read = [&](std::string_view Field, const std::string& Text) {
    std::optional<TDateTime> Time;
    if (Text.empty()) {
      Errors.push_back(MakeError(std::string(Field), TProblem::Empty, "must not be empty"));
      return Time;
    }
    TResult<TDateTime> Parsed = ParseIsoDateTime(Field, Text);
    if (Parsed) {
      Time = Parsed.Value();
    } else {
      Errors.insert(Errors.end(), Parsed.Errors().begin(), Parsed.Errors().end());
    }
    return Time;
  };
  // Start has to be read before end, because an unreadable end falls back to Event.Start below. If
  // start itself fails, Event.Start keeps its initial value and the recorded fault makes Check
  // refuse the payload.
  if (const std::optional<TDateTime> Start = Read("start", Values[1])) {
    Event.Start = *Start;
  }
  if (!Values[2].empty()) {
    Event.End = Read("end", Values[2]);
    if (!Event.End) {
      Event.End = Event.Start;  // keeps Validate from a second fault about end
    }
  }
  return Check(Event, std::move(Errors));
}

// Turns the values, in table order, into the kind's struct. Wifi and event need words or dates
// converted first; the others take their strings as they are and leave the checking to Check.
TResult<TPayload> Build(TPayloadKind Kind, const TValues& V) {
  switch (Kind) {
    case TPayloadKind::Wifi:
      return BuildWifi(V);
    case TPayloadKind::Contact:
      return Check(TContact{V[0], V[1], V[2], V[3], V[4], V[5], V[6], V[7]}, {});
    case TPayloadKind::Event:
      return BuildEvent(V);
    case TPayloadKind::Email:
      return Check(TEmail{V[0], V[1], V[2]}, {});
    case TPayloadKind::Sms:
      return Check(TSms{V[0], V[1]}, {});
    case TPayloadKind::Phone:
      return Check(TPhone{V[0]}, {});
    case TPayloadKind::Geo:
      // Geo leaves the switch so that the function ends in a return on every path, while the
      // switch still names each kind handled.
      break;
  }
  return Check(TGeo{V[0], V[1]}, {});
}

}  // namespace

std::span<const TKindInfo> Kinds() {
  return KINDS;
}

// Indexes without a search or range check, so it relies on KINDS having one row per enumerator, in
// order, with the enumerators counting from 0.
const TKindInfo& KindInfo(TPayloadKind Kind) {
  return KINDS[static_cast<std::size_t>(Kind)];
}

std::string KeyTable() {
  std::string Out;
  for (const TKindInfo& Info : KINDS) {
    std::string_view Name = KindName(Info.Kind);
    for (const TKeyInfo& Key : Info.Keys) {
      std::string Line(Name);
      // Each resize pads the line to where the next column starts: key at 10, requirement at 23,
      // values at 34. It would also cut longer text, so a key must stay under 13 characters to
      // keep a gap; "description" has 11.
      Line.resize(10, ' ');
      Line += Key.Key;
      Line.resize(23, ' ');
      Line += Key.Requirement == Required      ? "required"
              : Key.Requirement == Conditional ? "required*"
                                               : "optional";
      Line.resize(34, ' ');
      Line += Key.Values;
      Out += "  " + Line + '\n';
      // Cleared after the first row, so the kind's name stands only beside its first key.
      Name = {};
    }
  }
  Out += "  * password is required unless security=none\n";
  return Out;
}

TResult<TPayload> FromArguments(std::string_view Kind, std::span<const std::string> Arguments) {
  const std::optional<TPayloadKind> Found = KindFromName(Kind);
  if (!Found) {
    return MakeError("", TProblem::UnknownKind,
                     "unknown payload kind '" + std::string(Kind) +
                         "' (wifi, contact, event, email, sms, phone, geo)");
  }
  const std::span<const TKeyInfo> Keys = KindInfo(*Found).Keys;
  std::vector<std::string> Values(Keys.size());
  std::vector<bool> Given(Keys.size());
  std::vector<TPayloadError> Errors;
  for (const std::string& Argument : Arguments) {
    // Only the first '=' separates, so note=a=b gives the key note and the value "a=b". An
    // argument such as "=x" or "ssid" is refused, but "ssid=" passes with an empty value.
    const std::size_t Equals = Argument.find('=');
    if (Equals == 0 || Equals == std::string::npos) {
      Errors.push_back(
          {Argument, TProblem::BadArgument, "'" + Argument + "' is not a key=value argument"});
      continue;
    }
    const std::string Key = Argument.substr(0, Equals);
    const auto At = std::find_if(Keys.begin(), Keys.end(),
                                 [&](const TKeyInfo& Info) { return Info.Key == Key; });
    if (At == Keys.end()) {
      Errors.push_back(
          MakeError(Key, TProblem::UnknownKey, "unknown key for " + std::string(Kind)));
      continue;
    }
    const auto Index = static_cast<std::size_t>(At - Keys.begin());
    // Given is kept apart from Values because an empty value still counts as given: note= followed
    // by note=x is a duplicate. The first value stays.
    if (Given[Index]) {
      Errors.push_back(MakeError(Key, TProblem::DuplicateKey, "is given twice"));
      continue;
    }
    Given[Index] = true;
    Values[Index] = Argument.substr(Equals + 1);
  }
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    // Looks at Given, not at the value, so "ssid=" is left for Validate to judge as empty. A
    // Conditional key is not demanded here; BuildWifi does that for password.
    if (Keys[I].Requirement == Required && !Given[I]) {
      Errors.push_back(MakeError(std::string(Keys[I].Key), TProblem::MissingKey, "is required"));
    }
  }
  // Usage faults end the call here, before any value is read, so the builders only see lists in
  // which each required key was given.
  if (!Errors.empty()) {
    return Errors;
  }
  return Build(*Found, TValues(std::move(Values)));
}

TResult<std::string> ComposeArguments(std::string_view Kind,
                                      std::span<const std::string> Arguments) {
  TResult<TPayload> Payload = FromArguments(Kind, Arguments);
  if (!Payload) {
    return Payload.Errors();
  }
  return Compose(Payload.Value());
}

// Lists the values in table order for the payload's kind, then pairs them with the keys. Each
// branch must supply exactly as many values as the kind has rows, as the loop below indexes both
// together.
std::vector<std::pair<std::string, std::string>> ToArguments(const TPayload& Payload) {
  std::vector<std::string> Values;
  if (const auto* Wifi = std::get_if<TWifi>(&Payload)) {
    // The security word is written even when it is the default, while hidden is written only when
    // it is yes. An open network named Home gives ssid=Home and security=none.
    Values = {Wifi->Ssid, Wifi->Password,
              std::string(SECURITY_WORDS[static_cast<std::size_t>(Wifi->Security)]),
              Wifi->Hidden ? "yes" : ""};
  } else if (const auto* Contact = std::get_if<TContact>(&Payload)) {
    Values = {Contact->Name,  Contact->Phone, Contact->Email,   Contact->Org,
              Contact->Title, Contact->Url,   Contact->Address, Contact->Note};
  } else if (const auto* Event = std::get_if<TEvent>(&Payload)) {
    Values = {Event->Summary, FormatIsoDateTime(Event->Start),
              Event->End ? FormatIsoDateTime(*Event->End) : "", Event->Location,
              Event->Description};
  } else if (const auto* Email = std::get_if<TEmail>(&Payload)) {
    Values = {Email->To, Email->Subject, Email->Body};
  } else if (const auto* Sms = std::get_if<TSms>(&Payload)) {
    Values = {Sms->Number, Sms->Message};
  } else if (const auto* Phone = std::get_if<TPhone>(&Payload)) {
    Values = {Phone->Number};
  } else if (const auto* Geo = std::get_if<TGeo>(&Payload)) {
    Values = {Geo->Latitude, Geo->Longitude};
  }
  const std::span<const TKeyInfo> Keys = KindInfo(KindOf(Payload)).Keys;
  std::vector<std::pair<std::string, std::string>> Out;
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    // A required key is kept even with an empty value, so reading the pairs back reports an empty
    // value rather than a missing key. An empty password is Conditional and is left out.
    if (!Values[I].empty() || Keys[I].Requirement == Required) {
      Out.emplace_back(Keys[I].Key, Values[I]);
    }
  }
  return Out;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/Payload.h"

#include <cstddef>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// Routes work on a payload of any kind to the functions of that kind. The variant's alternatives,
// the TPayloadKind values and the rows of NAMES share one order, and plain casts carry a kind from
// one to the other, so a new kind has to take the same place in all three. Validate and Compose
// dispatch on the alternative held, Parse on a kind given by the caller, and ParseAny gets that
// kind from DetectKind.
struct TKindNames {
  std::string_view Name;
  std::string_view Title;
};

// In the order of TPayloadKind.
constexpr TKindNames NAMES[] = {
    {"wifi", "Wi-Fi network"}, {"contact", "Contact"}, {"event", "Event"},
    {"email", "E-mail"},       {"sms", "SMS"},         {"phone", "Phone call"},
    {"geo", "Location"},
};

// Adds the quotes alone: a '"' inside Text stays as it is, so the result is for reading and not
// for parsing back.
std::string Quoted(std::string_view Text) {
  return '"' + std::string(Text) + '"';
}

// None leaves the switch for the last return, so that every path gives a title. With no default
// label, a compiler that warns of unhandled enumerators can point here when one is added.
std::string_view SecurityTitle(TWifiSecurity Security) {
  switch (Security) {
    case TWifiSecurity::Wpa:
      return "WPA";
    case TWifiSecurity::Wpa3:
      return "WPA3";
    case TWifiSecurity::Wep:
      return "WEP";
    case TWifiSecurity::None:
      break;
  }
  return "open";
}

}  // namespace

TPayloadKind KindOf(const TPayload& Payload) {
  // Right only while the enum and the variant list the kinds in the same order; a swap in one of
  // them would still compile and mislabel payloads.
  return static_cast<TPayloadKind>(Payload.index());
}

std::string_view KindName(TPayloadKind Kind) {
  // The index is not checked, so Kind must be one of the enumerators.
  return NAMES[static_cast<std::size_t>(Kind)].Name;
}

std::string_view KindTitle(TPayloadKind Kind) {
  return NAMES[static_cast<std::size_t>(Kind)].Title;
}

std::optional<TPayloadKind> KindFromName(std::string_view Name) {
  for (std::size_t I = 0; I < std::size(NAMES); ++I) {
    if (NAMES[I].Name == Name) {
      return static_cast<TPayloadKind>(I);
    }
  }
  return std::nullopt;
}

std::vector<TPayloadError> Validate(const TPayload& Payload) {
  // Overload resolution picks the Validate of the alternative's own type. An alternative without
  // one would convert to TPayload and call this function again without end; the same holds for
  // Compose below.
  return std::visit([](const auto& Fields) { return Validate(Fields); }, Payload);
}

TResult<std::string> Compose(const TPayload& Payload) {
  return std::visit([](const auto& Fields) { return Compose(Fields); }, Payload);
}

namespace {

// Turns a result of one kind into a result of the variant: errors are copied across, and the value
// is moved into its alternative.
template <typename T>
TResult<TPayload> Widen(TResult<T> Result) {
  if (!Result) {
    return Result.Errors();
  }
  return TPayload(std::move(Result).Value());
}

}  // namespace

TResult<TPayload> Parse(TPayloadKind Kind, std::string_view Text) {
  switch (Kind) {
    case TPayloadKind::Wifi:
      return Widen(ParseWifi(Text));
    case TPayloadKind::Contact:
      return Widen(ParseContact(Text));
    case TPayloadKind::Event:
      return Widen(ParseEvent(Text));
    case TPayloadKind::Email:
      return Widen(ParseEmail(Text));
    case TPayloadKind::Sms:
      return Widen(ParseSms(Text));
    case TPayloadKind::Phone:
      return Widen(ParsePhone(Text));
    // Geo is parsed after the switch, so that the function ends in a return for every kind.
    case TPayloadKind::Geo:
      break;
  }
  return Widen(ParseGeo(Text));
}

std::optional<TPayloadKind> DetectKind(std::string_view Text) {
  if (StartsNoCase(Text, "WIFI:")) {
    return TPayloadKind::Wifi;
  }
  if (StartsNoCase(Text, "mailto:")) {
    return TPayloadKind::Email;
  }
  if (StartsNoCase(Text, "SMSTO:") || StartsNoCase(Text, "SMS:")) {
    return TPayloadKind::Sms;
  }
  if (StartsNoCase(Text, "tel:")) {
    return TPayloadKind::Phone;
  }
  if (StartsNoCase(Text, "geo:")) {
    return TPayloadKind::Geo;
  }
  // BEGIN:VCARD, BEGIN:VEVENT, BEGIN:VCALENDAR, up to the first line end.
  if (StartsNoCase(Text, "BEGIN:")) {
    // "BEGIN:" is six characters, so in "BEGIN:VCARD\r\n" the line end at 11 gives a length of 5.
    // Without a line end, npos - 6 is still longer than any text and substr stops at the end.
    const std::string_view What = Text.substr(6, Text.find_first_of("\r\n") - 6);
    if (EqualNoCase(What, "VCARD")) {
      return TPayloadKind::Contact;
    }
    if (EqualNoCase(What, "VEVENT") || EqualNoCase(What, "VCALENDAR")) {
      return TPayloadKind::Event;
    }
  }
  return std::nullopt;
}

TResult<TPayload> ParseAny(std::string_view Text) {
  const std::optional<TPayloadKind> Kind = DetectKind(Text);
  if (!Kind) {
    return MakeError("", TProblem::NotThisKind, "not a payload of a known kind");
  }
  return Parse(*Kind, Text);
}

std::string Describe(const TPayload& Payload) {
  std::string Out(KindTitle(KindOf(Payload)));
  if (const auto* Wifi = std::get_if<TWifi>(&Payload)) {
    Out += ' ' + Quoted(Wifi->Ssid) + ", " + std::string(SecurityTitle(Wifi->Security));
    if (Wifi->Hidden) {
      Out += ", hidden";
    }
  } else if (const auto* Contact = std::get_if<TContact>(&Payload)) {
    Out += ' ' + Quoted(Contact->Name);
  } else if (const auto* Event = std::get_if<TEvent>(&Payload)) {
    std::string When = FormatIsoDateTime(Event->Start);
    // Position 10 follows a ten-character date such as 2026-12-24 and becomes a blank. For UTC the
    // last character is overwritten with a blank too, before the word is added: "2026-12-24 18:00
    // UTC".
    When[10] = ' ';
    if (Event->Start.Utc) {
      When.back() = ' ';
      When += "UTC";
    }
    Out += ' ' + Quoted(Event->Summary) + ", " + When;
  } else if (const auto* Email = std::get_if<TEmail>(&Payload)) {
    Out += " to " + Email->To;
    if (!Email->Cc.empty()) {
      Out += ", cc " + Email->Cc;
    }
    if (!Email->Bcc.empty()) {
      Out += ", bcc " + Email->Bcc;
    }
  } else if (const auto* Sms = std::get_if<TSms>(&Payload)) {
    Out += " to " + Sms->Number;
  } else if (const auto* Phone = std::get_if<TPhone>(&Payload)) {
    Out += " to " + Phone->Number;
  } else if (const auto* Geo = std::get_if<TGeo>(&Payload)) {
    Out += ' ' + Geo->Latitude + ", " + Geo->Longitude;
  }
  return Out;
}

}  // namespace tavolux::payload

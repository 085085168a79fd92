// SPDX-License-Identifier: MIT
#pragma once

// Every payload kind behind one type, for callers that take any: recognising a text as one of
// the kinds (the window's readout, its "Edit ..." dialog), and composing or parsing by kind.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "payload/Contact.h"
#include "payload/Email.h"
#include "payload/Event.h"
#include "payload/Geo.h"
#include "payload/Phone.h"
#include "payload/Result.h"
#include "payload/Sms.h"
#include "payload/Wifi.h"

namespace tavolux::payload {

// In the order of TPayload's alternatives.
enum class TPayloadKind { Wifi, Contact, Event, Email, Sms, Phone, Geo };

using TPayload = std::variant<TWifi, TContact, TEvent, TEmail, TSms, TPhone, TGeo>;

TPayloadKind KindOf(const TPayload& Payload);

// The command line's names: wifi, contact, event, email, sms, phone, geo.
std::string_view KindName(TPayloadKind Kind);
// The kind of an exact (lower-case) name; empty optional for any other.
std::optional<TPayloadKind> KindFromName(std::string_view Name);

// An English name for people: "Wi-Fi network", "Contact", "Event", "E-mail", "SMS",
// "Phone call", "Location".
std::string_view KindTitle(TPayloadKind Kind);

std::vector<TPayloadError> Validate(const TPayload& Payload);
TResult<std::string> Compose(const TPayload& Payload);

// Parses Text as Kind (ParseWifi ... ParseGeo).
TResult<TPayload> Parse(TPayloadKind Kind, std::string_view Text);

// The kind whose marker starts Text, case-blind: WIFI:, BEGIN:VCARD, BEGIN:VEVENT or
// BEGIN:VCALENDAR, mailto:, SMSTO: or SMS:, tel:, geo:. Empty optional for any other text.
// Says nothing of whether the rest parses.
std::optional<TPayloadKind> DetectKind(std::string_view Text);

// DetectKind, then Parse: the payload with its fields, or NotThisKind when no marker matches, or
// what is wrong with a text that has a marker.
TResult<TPayload> ParseAny(std::string_view Text);

// A short English description for a readout, naming the kind and the field that tells payloads
// apart:
//   Wi-Fi network "Casa", WPA          (WPA3, WEP, open; ", hidden" for a hidden one)
//   Contact "Ana María López"
//   Event "Cena", 2026-12-24 18:00     (" UTC" after a time in UTC)
//   E-mail to ana@example.com         (", cc " and ", bcc " with their addresses when given)
//   SMS to +34600123456
//   Phone call to +34-600-12-34-56
//   Location 40.4168, -3.7038
// The window, which translates, builds its own from KindOf and the fields.
std::string Describe(const TPayload& Payload);

}  // namespace tavolux::payload

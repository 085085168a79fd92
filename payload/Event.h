// SPDX-License-Identifier: MIT
#pragma once

// Event payloads: an iCalendar VEVENT (RFC 5545 3.6.1), with CRLF line ends:
//   BEGIN:VEVENT
//   SUMMARY:Cena de Nochebuena
//   DTSTART:20261224T170000Z
//   DTEND:20261224T230000Z
//   LOCATION:Casa
//   DESCRIPTION:Trae postre\, por favor
//   END:VEVENT
// The VEVENT is bare, without a VCALENDAR around it: that is the form phones' camera and scanner
// apps read as "add to calendar", and wrapping it (with VERSION and PRODID, as a calendar file
// needs) makes the code larger for no reader's gain. ParseEvent takes both. No UID or DTSTAMP
// either: the same fields always give the same code.
// A time with a zone is written in UTC (…Z); one without stays floating, the wall-clock time
// wherever the phone is. Text values are escaped as RFC 5545 3.3.11 asks; lines are not folded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payload/DateTime.h"
#include "payload/Result.h"

namespace tavolux::payload {

struct TEvent {
  // Required, one line.
  std::string Summary{};
  // Required.
  TDateTime Start{};
  // Not before Start, and in UTC when Start is and only then.
  std::optional<TDateTime> End{};
  // Line breaks are LF (Compose also takes CRLF and CR).
  std::string Location{};
  std::string Description{};

  bool operator==(const TEvent&) const = default;
};

// Field keys: summary, start, end, location, description.
std::vector<TPayloadError> Validate(const TEvent& Event);

TResult<std::string> Compose(const TEvent& Event);

// Reads the first VEVENT, bare or inside a VCALENDAR (case-blind names, CRLF or LF, folded lines):
// SUMMARY, DTSTART, DTEND, LOCATION, DESCRIPTION, the first of each. A DTSTART or DTEND with a
// TZID or as a DATE alone is Unsupported: a named zone cannot be converted here, and an all-day
// event has no time to give. A DURATION is not read. Line breaks come back as LF.
TResult<TEvent> ParseEvent(std::string_view Text);

}  // namespace tavolux::payload

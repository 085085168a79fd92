// SPDX-License-Identifier: MIT
#pragma once

// Dates and times of events: read from ISO 8601 as people type them, written in iCalendar's
// DATE-TIME form (RFC 5545 3.3.5), proleptic Gregorian calendar, years 1 to 9999.

#include <compare>
#include <string>
#include <string_view>

#include "payload/Result.h"

namespace tavolux::payload {

struct TDateTime {
  int Year = 1;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  // True for a time in UTC; false for a floating local time, the same wall clock in any zone.
  bool Utc = false;

  // Compares the fields in order; meaningful between two times of the same Utc.
  auto operator<=>(const TDateTime&) const = default;
};

// Days in Month (1..12) of Year, leap years after the Gregorian rule.
int DaysInMonth(int Year, int Month);

// True when the fields name a real instant: year 1..9999, month 1..12, day within the month,
// hour 0..23, minute and second 0..59.
bool IsReal(const TDateTime& Time);

// Reads YYYY-MM-DDTHH:MM, then optional :SS, then an optional zone: Z, or +HH:MM, +HHMM or +HH
// (or '-'), offsets up to 23:59. 't' or a space may stand for 'T'. A time with a zone comes back
// in UTC (converted, across midnight, month and year ends as needed); one without is floating.
// Errors name Field: BadFormat for the shape, OutOfRange for a day or time that does not exist
// (Feb 30, 24:00) or a year that leaves 1..9999 after conversion.
TResult<TDateTime> ParseIsoDateTime(std::string_view Field, std::string_view Text);

// 2026-12-24T18:00, with :SS when the seconds are not 0, and Z for UTC: a form that
// ParseIsoDateTime reads back to the same value.
std::string FormatIsoDateTime(const TDateTime& Time);

// iCalendar's DATE-TIME: 20261224T180000, with Z for UTC.
std::string FormatICalDateTime(const TDateTime& Time);

// Reads iCalendar's DATE-TIME, YYYYMMDDTHHMMSS with an optional Z; errors name Field.
TResult<TDateTime> ParseICalDateTime(std::string_view Field, std::string_view Text);

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/DateTime.h"

#include <cstddef>
#include <cstdio>

namespace tavolux::payload {

namespace {

// The number of NDigits digits at Text[At], or -1 when they are not all digits.
int Digits(std::string_view Text, std::size_t At, std::size_t NDigits) {
  // Too short a text gives -1 as well, so the parsers can ask for every field before they check
  // the length.
  if (At + NDigits > Text.size()) {
    return -1;
  }
  int Value = 0;
  for (std::size_t I = At; I < At + NDigits; ++I) {
    if (Text[I] < '0' || Text[I] > '9') {
      return -1;
    }
    Value = Value * 10 + (Text[I] - '0');
  }
  return Value;
}

// Days from 0001-01-01 to the date (both in the proleptic Gregorian calendar).
long long DayNumber(int Year, int Month, int Day) {
  // Whole months come first, then whole years: 0001-03-01 gives 31 + 28 = 59, and 0002-01-01 gives
  // 365.
  long long Days = Day - 1;
  for (int M = 1; M < Month; ++M) {
    Days += DaysInMonth(Year, M);
  }
  const long long Y = Year - 1;
  // Y counts the full years before this one; the three quotients add their leap days (every 4th
  // year, less every 100th, plus every 400th).
  return Days + Y * 365 + Y / 4 - Y / 100 + Y / 400;
}

// The date and time Minutes after 0001-01-01T00:00 (Minutes >= 0), in UTC.
TDateTime FromMinutes(long long Minutes, int Second) {
  TDateTime Time;
  Time.Utc = true;
  // Seconds are passed through, because a zone offset is in whole minutes and cannot change them.
  Time.Second = Second;
  Time.Minute = static_cast<int>(Minutes % 60);
  Time.Hour = static_cast<int>(Minutes / 60 % 24);
  long long Days = Minutes / (60 * 24);
  // 146097 days in every 400 years.
  Time.Year = 1 + static_cast<int>(Days / 146097) * 400;
  Days %= 146097;
  // After the jump by 400-year blocks fewer than 400 years remain, so going year by year stays
  // short. The difference of two January firsts is the length of the year, 365 or 366.
  while (Days >= DayNumber(Time.Year + 1, 1, 1) - DayNumber(Time.Year, 1, 1)) {
    Days -= DayNumber(Time.Year + 1, 1, 1) - DayNumber(Time.Year, 1, 1);
    ++Time.Year;
  }
  Time.Month = 1;
  while (Days >= DaysInMonth(Time.Year, Time.Month)) {
    Days -= DaysInMonth(Time.Year, Time.Month);
    ++Time.Month;
  }
  // Days is what remains within the month, counted from 0, hence the 1.
  Time.Day = 1 + static_cast<int>(Days);
  return Time;
}

TPayloadError Shape(std::string_view Field, std::string_view Expected) {
  return MakeError(std::string(Field), TProblem::BadFormat,
                   "is not a date and time like " + std::string(Expected));
}

TPayloadError NotReal(std::string_view Field) {
  return MakeError(std::string(Field), TProblem::OutOfRange,
                   "is not a real date and time (day of the month, hour 0-23, minutes 0-59)");
}

}  // namespace

int DaysInMonth(int Year, int Month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Giving 0 for a month outside 1 to 12 keeps the index within DAYS.
  if (Month < 1 || Month > 12) {
    return 0;
  }
  // 2000 and 2024 are leap years, 1900 is not.
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return DAYS[Month - 1] + (Month == 2 && Leap ? 1 : 0);
}

bool IsReal(const TDateTime& Time) {
  return Time.Year >= 1 && Time.Year <= 9999 && Time.Month >= 1 && Time.Month <= 12 &&
         Time.Day >= 1 && Time.Day <= DaysInMonth(Time.Year, Time.Month) && Time.Hour >= 0 &&
         Time.Hour <= 23 && Time.Minute >= 0 && Time.Minute <= 59 && Time.Second >= 0 &&
         Time.Second <= 59;
}

TResult<TDateTime> ParseIsoDateTime(std::string_view Field, std::string_view Text) {
  constexpr std::string_view EXPECTED = "2026-12-24T18:00, 2026-12-24T18:00:30Z or +01:00";
  TDateTime Time;
  Time.Year = Digits(Text, 0, 4);
  Time.Month = Digits(Text, 5, 2);
  Time.Day = Digits(Text, 8, 2);
  Time.Hour = Digits(Text, 11, 2);
  Time.Minute = Digits(Text, 14, 2);
  // The size test stands first so that the fixed positions after it are read only when they exist.
  if (Text.size() < 16 || Text[4] != '-' || Text[7] != '-' ||
      (Text[10] != 'T' && Text[10] != 't' && Text[10] != ' ') || Text[13] != ':' || Time.Year < 0 ||
      Time.Month < 0 || Time.Day < 0 || Time.Hour < 0 || Time.Minute < 0) {
    return Shape(Field, EXPECTED);
  }
  // The zone starts at 16, or at 19 when seconds are given; Digits has then made sure that both of
  // their digits are there.
  std::size_t At = 16;
  if (At < Text.size() && Text[At] == ':') {
    Time.Second = Digits(Text, At + 1, 2);
    if (Time.Second < 0) {
      return Shape(Field, EXPECTED);
    }
    At += 3;
  }
  // The time is checked as typed, before any conversion, so 24:00 is refused rather than carried
  // into the next day.
  if (!IsReal(Time)) {
    return NotReal(Field);
  }
  const std::string_view Zone = Text.substr(At);
  if (Zone.empty()) {
    return Time;
  }
  if (Zone == "Z" || Zone == "z") {
    Time.Utc = true;
    return Time;
  }
  // +HH, +HHMM or +HH:MM
  const int Hours = Digits(Zone, 1, 2);
  int Minutes = 0;
  // Both long forms end in the two minute digits, so they are read from the back: "+0130" and
  // "+01:30" give 30. "+01" leaves the minutes at 0.
  if (Zone.size() == 5 || Zone.size() == 6) {
    Minutes = Digits(Zone, Zone.size() - 2, 2);
  }
  // Anything else after the time, trailing text included, also ends here as a wrong shape.
  if ((Zone[0] != '+' && Zone[0] != '-') || Hours < 0 || Minutes < 0 ||
      (Zone.size() != 3 && Zone.size() != 5 && Zone.size() != 6) ||
      (Zone.size() == 6 && Zone[3] != ':')) {
    return Shape(Field, EXPECTED);
  }
  if (Hours > 23 || Minutes > 59) {
    return MakeError(std::string(Field), TProblem::OutOfRange, "has a zone offset beyond 23:59");
  }
  // Local time minus the offset is UTC.
  const long long Offset = (Zone[0] == '+' ? 1 : -1) * (Hours * 60LL + Minutes);
  // Counting in minutes from year 1 lets the offset cross any boundary: 2026-01-01T00:30+01:00
  // becomes 2025-12-31T23:30Z.
  const long long Local =
      DayNumber(Time.Year, Time.Month, Time.Day) * 24 * 60 + Time.Hour * 60LL + Time.Minute;
  const long long Utc = Local - Offset;
  // FromMinutes needs a count of 0 or more. 0001-01-01T00:30+01:00 would give -30; the upper bound
  // is the first minute of the year 10000.
  if (Utc < 0 || Utc >= DayNumber(10000, 1, 1) * 24 * 60) {
    return MakeError(std::string(Field), TProblem::OutOfRange,
                     "falls outside the years 1 to 9999 in UTC");
  }
  return FromMinutes(Utc, Time.Second);
}

std::string FormatIsoDateTime(const TDateTime& Time) {
  // Large enough for any int in each field, since the time is not checked here.
  char Buffer[80];
  std::snprintf(Buffer, sizeof Buffer, "%04d-%02d-%02dT%02d:%02d", Time.Year, Time.Month, Time.Day,
                Time.Hour, Time.Minute);
  std::string Out = Buffer;
  if (Time.Second != 0) {
    std::snprintf(Buffer, sizeof Buffer, ":%02d", Time.Second);
    Out += Buffer;
  }
  // The Z keeps the two kinds of time apart; without it ParseIsoDateTime would read a UTC time
  // back as floating.
  return Time.Utc ? Out + 'Z' : Out;
}

std::string FormatICalDateTime(const TDateTime& Time) {
  char Buffer[80];
  std::snprintf(Buffer, sizeof Buffer, "%04d%02d%02dT%02d%02d%02d", Time.Year, Time.Month, Time.Day,
                Time.Hour, Time.Minute, Time.Second);
  return Time.Utc ? std::string(Buffer) + 'Z' : std::string(Buffer);
}

TResult<TDateTime> ParseICalDateTime(std::string_view Field, std::string_view Text) {
  TDateTime Time;
  Time.Year = Digits(Text, 0, 4);
  Time.Month = Digits(Text, 4, 2);
  Time.Day = Digits(Text, 6, 2);
  Time.Hour = Digits(Text, 9, 2);
  Time.Minute = Digits(Text, 11, 2);
  Time.Second = Digits(Text, 13, 2);
  // Utc is true only with exactly 16 characters, so the test below lets through 15 characters, or
  // 16 ending in Z. That also makes reading Text[8] valid.
  Time.Utc = Text.size() == 16 && (Text[15] == 'Z' || Text[15] == 'z');
  if ((Text.size() != 15 && !Time.Utc) || (Text[8] != 'T' && Text[8] != 't') || Time.Year < 0 ||
      Time.Month < 0 || Time.Day < 0 || Time.Hour < 0 || Time.Minute < 0 || Time.Second < 0) {
    return Shape(Field, "20261224T180000 or 20261224T170000Z");
  }
  if (!IsReal(Time)) {
    return NotReal(Field);
  }
  return Time;
}

}  // namespace tavolux::payload

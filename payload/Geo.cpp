// SPDX-License-Identifier: MIT
#include "payload/Geo.h"

#include <cstddef>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// Checks, writes and reads geo: location texts, keeping each coordinate as decimal text from input
// to output so that no digit is lost to rounding. Validate tests both coordinates, form first and
// range second, and Compose and ParseGeo go through it before they give a value. ParseGeo takes
// off the marker, the query and the parameters, then splits the rest at its commas. A leading '+'
// passes the checks and is removed from what either gives back.
constexpr std::string_view MARKER = "geo:";

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// True for [+-]digits[.digits].
bool IsDecimal(std::string_view Text) {
  if (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) {
    Text.remove_prefix(1);
  }
  const std::size_t Point = Text.find('.');
  const std::string_view Whole = Text.substr(0, Point);
  // Without a point the fraction counts as "0" and passes. With one, both sides need a digit: "5."
  // and ".5" are refused.
  const std::string_view Fraction =
      Point == std::string_view::npos ? std::string_view("0") : Text.substr(Point + 1);
  const auto AllDigits = [](std::string_view Part) {
    if (Part.empty()) {
      return false;
    }
    for (const char C : Part) {
      if (!IsDigit(C)) {
        return false;
      }
    }
    return true;
  };
  return AllDigits(Whole) && AllDigits(Fraction);
}

// True when the decimal Text lies within -Limit..Limit, compared on the digits.
bool WithinLimit(std::string_view Text, int Limit) {
  // IsDecimal must have passed first: Text[0] needs a non-empty text and std::stoi needs digits.
  // The sign can go because the range is symmetric.
  if (Text[0] == '-' || Text[0] == '+') {
    Text.remove_prefix(1);
  }
  const std::size_t Point = Text.find('.');
  std::string_view Whole = Text.substr(0, Point);
  // Leading zeros go so that the length tells the size: 0090 becomes 90, and 000 keeps one 0 for
  // std::stoi.
  while (Whole.size() > 1 && Whole[0] == '0') {
    Whole.remove_prefix(1);
  }
  // Four digits are at least 1000, beyond both limits; leaving here also keeps std::stoi from
  // overflowing.
  if (Whole.size() > 3) {
    return false;
  }
  const int Value = std::stoi(std::string(Whole));
  if (Value != Limit) {
    return Value < Limit;
  }
  // With the whole part at the limit, only a fraction of zeros (or none) still fits; 89.9 was
  // already settled above by 89 < 90.
  const std::string_view Fraction =
      Point == std::string_view::npos ? std::string_view() : Text.substr(Point + 1);
  return Fraction.find_first_not_of('0') == std::string_view::npos;
}

void CheckCoordinate(std::vector<TPayloadError>& Errors, std::string_view Field,
                     std::string_view Value, int Limit) {
  // One error at most for a coordinate, as the range is looked at only when the form is good.
  if (!IsDecimal(Value)) {
    Errors.push_back(MakeError(std::string(Field), TProblem::BadFormat,
                               "is not a decimal number such as -3.7038"));
  } else if (!WithinLimit(Value, Limit)) {
    Errors.push_back(
        MakeError(std::string(Field), TProblem::OutOfRange,
                  "must lie within -" + std::to_string(Limit) + " and " + std::to_string(Limit)));
  }
}

std::string WithoutPlus(std::string_view Value) {
  return std::string(!Value.empty() && Value[0] == '+' ? Value.substr(1) : Value);
}

}  // namespace

std::vector<TPayloadError> Validate(const TGeo& Geo) {
  std::vector<TPayloadError> Errors;
  CheckCoordinate(Errors, "lat", Geo.Latitude, 90);
  CheckCoordinate(Errors, "lon", Geo.Longitude, 180);
  return Errors;
}

TResult<std::string> Compose(const TGeo& Geo) {
  if (auto Errors = Validate(Geo); !Errors.empty()) {
    return Errors;
  }
  return std::string(MARKER) + WithoutPlus(Geo.Latitude) + ',' + WithoutPlus(Geo.Longitude);
}

TResult<TGeo> ParseGeo(std::string_view Text) {
  if (!StartsNoCase(Text, MARKER)) {
    return MakeError("", TProblem::NotThisKind, "a location payload starts with geo:");
  }
  std::string_view Rest = Text.substr(MARKER.size());
  // The query goes first, so that a ';' or ',' inside it is not taken for a parameter or a
  // coordinate.
  Rest = Rest.substr(0, Rest.find('?'));
  std::string_view Params;
  if (const std::size_t Semicolon = Rest.find(';'); Semicolon != std::string_view::npos) {
    Params = Rest.substr(Semicolon);
    Rest = Rest.substr(0, Semicolon);
  }
  while (!Params.empty()) {
    // Drops the ';' and takes the text up to the next one: ";crs=wgs84;u=10" gives "crs=wgs84",
    // then "u=10".
    Params.remove_prefix(1);
    const std::string_view Param = Params.substr(0, Params.find(';'));
    Params.remove_prefix(Param.size());
    if (StartsNoCase(Param, "crs=") && !EqualNoCase(Param, "crs=wgs84")) {
      return MakeError("", TProblem::Unsupported,
                       "the coordinates are not in WGS 84 (" + std::string(Param) + ")");
    }
  }
  const std::size_t Comma = Rest.find(',');
  if (Comma == std::string_view::npos) {
    return MakeError("lon", TProblem::MissingKey, "the location has no longitude");
  }
  // The longitude first takes all after the first comma: "40.4,-3.7,650" gives "-3.7,650", cut
  // below at its comma. A fourth number fails as part of the altitude, since IsDecimal takes no
  // comma.
  TGeo Geo{std::string(Rest.substr(0, Comma)), std::string(Rest.substr(Comma + 1))};
  // An altitude, the third coordinate, is checked as a number and dropped.
  if (const std::size_t Second = Geo.Longitude.find(','); Second != std::string::npos) {
    if (!IsDecimal(std::string_view(Geo.Longitude).substr(Second + 1))) {
      return MakeError("", TProblem::Malformed, "the altitude is not a decimal number");
    }
    Geo.Longitude.erase(Second);
  }
  if (auto Errors = Validate(Geo); !Errors.empty()) {
    return Errors;
  }
  Geo.Latitude = WithoutPlus(Geo.Latitude);
  Geo.Longitude = WithoutPlus(Geo.Longitude);
  return Geo;
}

}  // namespace tavolux::payload

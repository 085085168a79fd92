// SPDX-License-Identifier: MIT
#pragma once

// Location payloads: the geo: URI of RFC 5870, geo:40.4168,-3.7038, in WGS 84.
// Coordinates are decimal numbers as RFC 5870 writes them: an optional '-', digits, and an
// optional '.' followed by digits (a leading '+' is also read, and dropped when written); no
// exponent, no blanks. Latitude is -90..90 and longitude -180..180, compared exactly on the
// decimal text, so 90.0000001 is refused and -90.000 taken.

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

struct TGeo {
  std::string Latitude{};
  std::string Longitude{};

  bool operator==(const TGeo&) const = default;
};

// Field keys: lat, lon.
std::vector<TPayloadError> Validate(const TGeo& Geo);

TResult<std::string> Compose(const TGeo& Geo);

// Reads geo: (case-blind): latitude, longitude and an optional altitude (dropped), then
// parameters: crs=wgs84 and u= are taken, any other crs is Unsupported. A query (?z=, ?q=, as some
// map apps add) is dropped. The coordinates come back as Compose writes them.
TResult<TGeo> ParseGeo(std::string_view Text);

}  // namespace tavolux::payload

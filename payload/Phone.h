// SPDX-License-Identifier: MIT
#pragma once

// Phone numbers, and the tel: URI of a phone call (RFC 3966).
// A number holds digits, a '+' first (after any spaces), and the visual separators space - . ( ),
// with at least one digit; anything else (letters, '*', '#', ',', a '+' inside) is refused.
// tel: keeps - . ( ), the visual separators RFC 3966 allows, so that the number reads as it was
// typed; it has no space, so a run of spaces becomes one '-', or nothing beside another separator
// or at either end:
//   "+34 600 12 34 56" -> tel:+34-600-12-34-56     "(030) 1234" -> tel:(030)1234

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

// Appends to Errors what is wrong with Number under the rule above.
void CheckPhoneNumber(std::vector<TPayloadError>& Errors, std::string_view Field,
                      std::string_view Number);

// A valid Number in tel: form: spaces turned into '-' as above.
std::string TelNumber(std::string_view Number);

// A valid Number with only its '+' and digits, for SMSTO: (no separators to trip a messaging app).
std::string DialNumber(std::string_view Number);

struct TPhone {
  std::string Number{};

  bool operator==(const TPhone&) const = default;
};

// Field key: number.
std::vector<TPayloadError> Validate(const TPhone& Phone);

// tel:+34-600-12-34-56
TResult<std::string> Compose(const TPhone& Phone);

// Reads tel: (case-blind), percent-decoding the number. The parameter phone-context is dropped;
// any other (ext, isub) is Unsupported, since it could not be written back. The number comes back
// in tel: form, as Compose writes it.
TResult<TPhone> ParsePhone(std::string_view Text);

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#pragma once

// E-mail payloads: a mailto: URI (RFC 6068) with the subject and body in its query.
//   mailto:ana@example.com?subject=Caf%C3%A9%20%26%20t%C3%A9&body=Line%201%0D%0ALine%202
// Everything but the unreserved characters (RFC 3986 2.3) is percent-encoded as UTF-8 bytes: in
// the address '@' and '+' stay as they are; in the subject and body nothing else does, so that
// & = ? # % and spaces never cut the query. A line break in the body is written %0D%0A, as RFC
// 6068 5 asks; the subject is one line.

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

// Appends to Errors what is wrong with Address, checked loosely: one line, no blank or control
// character, and an '@' with something on both sides of the last one; one '@' only, unless the
// local part is quoted; none of the separators ( ) , : ; < > [ ] \ " in the local part, and no
// URI or mail delimiter (? # & = / % , ; : and the like) in the domain, unless it is an address
// literal in [ ]. So "a@example.com?cc=b@example.com" is not one address.
void CheckEmailAddress(std::vector<TPayloadError>& Errors, std::string_view Field,
                       std::string_view Address);

// The same for a list of addresses cut at ',' (mailto:'s to, and cc= and bcc=), each checked.
void CheckEmailAddresses(std::vector<TPayloadError>& Errors, std::string_view Field,
                         std::string_view Addresses);

struct TEmail {
  // One address, or several cut at ',' (RFC 6068 2).
  std::string To{};
  // One line; may be empty.
  std::string Subject{};
  // Line breaks are LF (Compose also takes CRLF and CR); may be empty.
  std::string Body{};
  // The copies (cc=) and blind copies (bcc=) of a mailto: read, addresses cut at ','; may be
  // empty. Not keys of the key=value table: kept so that a reader sees every recipient.
  std::string Cc{};
  std::string Bcc{};

  bool operator==(const TEmail&) const = default;
};

// Field keys: to, subject, body.
std::vector<TPayloadError> Validate(const TEmail& Email);

// mailto:to, then ?cc=...&bcc=...&subject=...&body=... for those not empty.
TResult<std::string> Compose(const TEmail& Email);

// Reads mailto: (case-blind): the address before '?', the query's subject and body (names
// case-blind, the first of each), and a to= in the query when the address is empty; cc= and bcc=
// (the first of each) into Cc and Bcc; other keys are skipped, as is a '#' fragment. Every address
// must pass CheckEmailAddress. Line breaks in the body come back as LF.
TResult<TEmail> ParseEmail(std::string_view Text);

}  // namespace tavolux::payload

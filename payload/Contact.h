// SPDX-License-Identifier: MIT
#pragma once

// Contact payloads: a vCard 3.0 (RFC 2426), with CRLF line ends:
//   BEGIN:VCARD
//   VERSION:3.0
//   N:López;Ana María;;;
//   FN:Ana María López
//   ORG:...  TITLE:...  TEL:...  EMAIL:...  URL:...  ADR:;;street...;;;;  NOTE:...
//   END:VCARD
// Only the fields given are written, in that order. Text values are escaped (\\ \; \, and \n for
// any line break), so that a line break in a value never starts a property; URL is a URI value and
// is written as it is, one line. Lines are not folded:
// folding is a SHOULD of RFC 2425, and phones' readers take long lines whole.
//
// N's five components (family; given; additional; prefixes; suffixes) come from the name cut at
// blanks: the last word is the family name and the words before it the given names, one word
// alone is a given name, and the other three components stay empty. A name written in Chinese,
// Japanese or Korean script puts the family name first, so there the first word is the family
// name and the rest the given names ("山田 太郎" gives N:山田;太郎;;;). FN is the name as typed.
// The address goes whole into ADR's street component.

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

struct TContact {
  // Required, one line.
  std::string Name{};
  // Under the phone number rule of Phone.h, as typed (vCard keeps the separators).
  std::string Phone{};
  // Checked loosely, as for mailto:.
  std::string Email{};
  std::string Org{};
  std::string Title{};
  // One line.
  std::string Url{};
  // Line breaks are LF (Compose also takes CRLF and CR).
  std::string Address{};
  std::string Note{};

  bool operator==(const TContact&) const = default;
};

// Field keys: name, phone, email, org, title, url, address, note. Name, phone, email and url are
// one line; org, title, address and note may hold line breaks.
std::vector<TPayloadError> Validate(const TContact& Contact);

TResult<std::string> Compose(const TContact& Contact);

// Reads a vCard (any version; BEGIN:VCARD first, case-blind; CRLF or LF line ends; folded lines;
// group prefixes and parameters skipped; vCard 2.1's quoted-printable values and ISO-8859-1 or
// Windows-1252 CHARSETs read as text). The name is FN, or when FN is absent or empty, N's
// non-empty components in the order prefixes, given, additional, family, suffixes (for a name in
// those scripts, family name first). The first TEL, EMAIL, ORG, TITLE, URL, ADR and NOTE are
// taken; a TEL in tel: form loses its "tel:". ORG's and ADR's components are joined with ", "
// (empty ones left out). Line breaks come back as LF. Everything else of the card (more TEL or
// EMAIL lines, BDAY, parameters) is left to Revise (Revise.h), which keeps it through an edit.
TResult<TContact> ParseContact(std::string_view Text);

// True when Name holds a character of a script whose names start with the family name (Han,
// kana, Hangul, Bopomofo).
bool WritesFamilyNameFirst(std::string_view Name);

// N's value for a full name, escaped, as Compose writes it: family;given;;;
std::string StructuredName(std::string_view Name);

}  // namespace tavolux::payload

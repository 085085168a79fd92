// SPDX-License-Identifier: MIT
#include "payload/Contact.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "payload/ContentLines.h"
#include "payload/Email.h"
#include "payload/Phone.h"
#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// Non-empty parts joined with Glue.
std::string Join(const std::vector<std::string>& Parts, std::string_view Glue) {
  std::string Out;
  for (const std::string& Part : Parts) {
    if (!Part.empty()) {
      // Glue goes in only once something has been written, so empty parts leave no stray
      // separators: "", "Main St", "", "Town" with ", " gives "Main St, Town".
      Out += (Out.empty() ? "" : std::string(Glue)) + Part;
    }
  }
  return Out;
}

// Cuts at runs of spaces and tabs, so no word is empty and a blank name gives an empty list.
std::vector<std::string> Words(std::string_view Name) {
  std::vector<std::string> Out;
  std::size_t I = 0;
  while (I < Name.size()) {
    const std::size_t Start = Name.find_first_not_of(" \t", I);
    if (Start == std::string_view::npos) {
      break;
    }
    // The last word has no blank after it; min turns the npos of that search into the end of the
    // name.
    const std::size_t End = std::min(Name.find_first_of(" \t", Start), Name.size());
    Out.emplace_back(Name.substr(Start, End - Start));
    I = End;
  }
  return Out;
}

// True for a code point of the scripts that write the family name first: Han ideographs, kana,
// Hangul, Bopomofo and their radicals and compatibility forms.
bool FamilyFirstScript(char32_t C) {
  // The ranges leave out U+3000 to U+303F, so ideographic spaces and punctuation alone do not make
  // a name family-first.
  return (C >= 0x1100 && C <= 0x11FF) || (C >= 0x2E80 && C <= 0x2FDF) ||
         (C >= 0x3040 && C <= 0x318F) || (C >= 0x31A0 && C <= 0x31FF) ||
         (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) ||
         (C >= 0xA960 && C <= 0xA97F) || (C >= 0xAC00 && C <= 0xD7FF) ||
         (C >= 0xF900 && C <= 0xFAFF) || (C >= 0x20000 && C <= 0x3FFFF);
}

}  // namespace

// Decodes the name as UTF-8 and stops at the first character of such a script, so one is enough
// even in a mixed name.
bool WritesFamilyNameFirst(std::string_view Name) {
  for (std::size_t I = 0; I < Name.size();) {
    const auto Lead = static_cast<unsigned char>(Name[I]);
    const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x0F for a length of 3. E5 B1 B1 gives 5,
    // then 0x171, then 0x5C71, which is a Han ideograph. The loop's bound on I + K stops a
    // sequence cut short from reading past the end.
    char32_t C = Length == 1 ? Lead : Lead & (0x7F >> Length);
    for (std::size_t K = 1; K < Length && I + K < Name.size(); ++K) {
      C = (C << 6) | (static_cast<unsigned char>(Name[I + K]) & 0x3F);
    }
    if (FamilyFirstScript(C)) {
      return true;
    }
    I += Length;
  }
  return false;
}

std::string StructuredName(std::string_view Name) {
  std::vector<std::string> Given = Words(Name);
  std::string Family;
  // A single word stays in Given whatever its script, so "Ana" gives ";Ana;;;".
  if (Given.size() > 1) {
    if (WritesFamilyNameFirst(Name)) {
      Family = Given.front();
      Given.erase(Given.begin());
    } else {
      Family = Given.back();
      Given.pop_back();
    }
  }
  // Each part is escaped on its own, so a semicolon typed in the name cannot be taken for a
  // component separator.
  return EscapeText(Family) + ';' + EscapeText(Join(Given, " ")) + ";;;";
}

std::vector<TPayloadError> Validate(const TContact& Contact) {
  std::vector<TPayloadError> Errors;
  if (Contact.Name.find_first_not_of(" \t") == std::string::npos) {
    Errors.push_back(MakeError("name", TProblem::Empty, "must not be empty"));
  }
  CheckText(Errors, "name", Contact.Name, TLineBreaks::Refused);
  // Phone and email are optional, so their format checks run only when there is a value.
  if (!Contact.Phone.empty()) {
    CheckPhoneNumber(Errors, "phone", Contact.Phone);
  }
  if (!Contact.Email.empty()) {
    CheckEmailAddress(Errors, "email", Contact.Email);
  }
  CheckText(Errors, "org", Contact.Org, TLineBreaks::Allowed);
  CheckText(Errors, "title", Contact.Title, TLineBreaks::Allowed);
  // Compose writes the URL without escapes, so a line break in it would start a new property;
  // hence it is refused here.
  CheckText(Errors, "url", Contact.Url, TLineBreaks::Refused);
  CheckText(Errors, "address", Contact.Address, TLineBreaks::Allowed);
  CheckText(Errors, "note", Contact.Note, TLineBreaks::Allowed);
  return Errors;
}

TResult<std::string> Compose(const TContact& Contact) {
  if (auto Errors = Validate(Contact); !Errors.empty()) {
    return Errors;
  }
  std::string Out;
  AppendLine(Out, "BEGIN", "VCARD");
  AppendLine(Out, "VERSION", "3.0");
  AppendLine(Out, "N", StructuredName(Contact.Name));
  AppendLine(Out, "FN", EscapeText(Contact.Name));
  // The order of this table is the order of the lines in the card.
  const std::pair<std::string_view, const std::string*> Optional[] = {
      {"ORG", &Contact.Org},     {"TITLE", &Contact.Title}, {"TEL", &Contact.Phone},
      {"EMAIL", &Contact.Email}, {"URL", &Contact.Url},     {"ADR", &Contact.Address},
      {"NOTE", &Contact.Note}};
  for (const auto& [Name, Value] : Optional) {
    if (Value->empty()) {
      continue;
    }
    if (Name == "URL") {
      AppendLine(Out, Name, *Value);  // a URI value (RFC 2426 3.6.8), not text: no escapes
    } else if (Name == "ADR") {
      // ADR has seven components and the street is the third: two semicolons before it and four
      // after leave the other six empty.
      AppendLine(Out, Name, ";;" + EscapeText(*Value) + ";;;;");
    } else {
      AppendLine(Out, Name, EscapeText(*Value));
    }
  }
  AppendLine(Out, "END", "VCARD");
  return Out;
}

TResult<TContact> ParseContact(std::string_view Text) {
  const std::vector<TContentLine> Lines = ReadContentLines(Text);
  if (Lines.empty() || Lines.front().Name != "BEGIN" ||
      !EqualNoCase(Lines.front().Value, "VCARD")) {
    return MakeError("", TProblem::NotThisKind, "a contact payload starts with BEGIN:VCARD");
  }
  TContact Contact;
  bool Ended = false;
  bool HasFn = false;
  std::string FromN;
  // Seen, Fields and NAMES share one index, so an entry added to or moved in one must be matched
  // in the others.
  bool Seen[7] = {};
  std::string* Fields[7] = {&Contact.Phone, &Contact.Email,   &Contact.Org, &Contact.Title,
                            &Contact.Url,   &Contact.Address, &Contact.Note};
  constexpr std::string_view NAMES[7] = {"TEL", "EMAIL", "ORG", "TITLE", "URL", "ADR", "NOTE"};
  for (std::size_t I = 1; I < Lines.size() && !Ended; ++I) {
    const TContentLine& Line = Lines[I];
    if (Line.Name == "END") {
      // Only END:VCARD closes the card; an END with another value is skipped. The loop then stops,
      // so anything after the first card is ignored.
      Ended = EqualNoCase(Line.Value, "VCARD");
      continue;
    }
    if (Line.Name == "FN" && !HasFn) {
      Contact.Name = UnescapeText(Line.Value);
      // An empty FN does not count, so a later FN, or else N, can still supply the name.
      HasFn = !Contact.Name.empty();
      continue;
    }
    if (Line.Name == "N" && FromN.empty()) {
      std::vector<std::string> Parts = SplitComponents(Line.Value);
      // N may have fewer than five components; padding makes the indexes below valid.
      // "López;Ana;María;Dr." is read as "Dr. Ana María López".
      Parts.resize(5);
      FromN = WritesFamilyNameFirst(Line.Value)
                  ? Join({Parts[3], Parts[0], Parts[1], Parts[2], Parts[4]}, " ")
                  : Join({Parts[3], Parts[1], Parts[2], Parts[0], Parts[4]}, " ");
      continue;
    }
    for (std::size_t K = 0; K < 7; ++K) {
      if (Line.Name != NAMES[K] || Seen[K]) {
        continue;
      }
      // Set even when the value is empty, so the first line of each property is the one that
      // counts.
      Seen[K] = true;
      // Structured values are split before unescaping so that only real separators divide them:
      // "Acme;Sales" becomes "Acme, Sales".
      if (Line.Name == "ORG" || Line.Name == "ADR") {
        *Fields[K] = Join(SplitComponents(Line.Value), ", ");
      } else if (Line.Name == "URL") {
        *Fields[K] = Line.Value;
      } else {
        *Fields[K] = UnescapeText(Line.Value);
      }
    }
  }
  if (!Ended) {
    return MakeError("", TProblem::Malformed, "the vCard has no END:VCARD");
  }
  if (!HasFn) {
    Contact.Name = FromN;
  }
  // Done before Validate, so the phone number check sees the number without its prefix.
  if (StartsNoCase(Contact.Phone, "tel:")) {
    Contact.Phone.erase(0, 4);
  }
  for (std::string* Field : Fields) {
    *Field = ReplaceLineEnds(*Field, "\n");
  }
  // The card's values must pass the same rules as typed ones, so a contact returned from here is
  // one that Compose accepts.
  if (auto Errors = Validate(Contact); !Errors.empty()) {
    return Errors;
  }
  return Contact;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/Email.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// ParseEmail compares this without regard to case and skips its length; Compose writes it as it
// is.
constexpr std::string_view MARKER = "mailto:";

}  // namespace

void CheckEmailAddress(std::vector<TPayloadError>& Errors, std::string_view Field,
                       std::string_view Address) {
  // Errors may already hold entries for other fields, so the count before the checks shows whether
  // this address added any. If it did, the format is not judged on top.
  const std::size_t Before = Errors.size();
  CheckRequired(Errors, Field, Address);
  CheckText(Errors, Field, Address, TLineBreaks::Refused);
  if (Errors.size() != Before) {
    return;
  }
  // One address: local@domain, with one '@' (a quoted local part may hold more) and a domain of
  // labels, or an address literal in [ ]. A mailto: or a ?cc= typed into the address makes it
  // none: those are other addresses, and must not ride along unseen.
  const std::size_t At = Address.rfind('@');
  // The last '@' is the one that divides, so a quoted local part may contain others. The tests on
  // At also make sure that both halves have at least one character, which front() and back() on
  // the domain need.
  bool Good = Address.find_first_of(" \t") == std::string_view::npos &&
              At != std::string_view::npos && At != 0 && At + 1 != Address.size();
  if (Good) {
    const std::string_view Local = Address.substr(0, At);
    const std::string_view Domain = Address.substr(At + 1);
    // The length test keeps a single quote mark from counting as both the opening and the closing
    // one.
    const bool Quoted = Local.size() >= 2 && Local.front() == '"' && Local.back() == '"';
    const bool Literal = Domain.front() == '[' && Domain.back() == ']';
    Good = (Quoted || Local.find_first_of("@\"(),:;<>[\\") == std::string_view::npos) &&
           (Literal ||
            Domain.find_first_of("?#&=/%:;,!<>()[]\\\"'*|{}^`~$") == std::string_view::npos);
  }
  if (!Good) {
    Errors.push_back(MakeError(std::string(Field), TProblem::BadFormat,
                               "is not an e-mail address (name@example.com)"));
  }
}

void CheckEmailAddresses(std::vector<TPayloadError>& Errors, std::string_view Field,
                         std::string_view Addresses) {
  std::size_t Start = 0;
  while (true) {
    // Without a further comma the address runs to the end of the list; min turns npos into that
    // position.
    const std::size_t Comma = std::min(Addresses.find(',', Start), Addresses.size());
    const std::size_t Before = Errors.size();
    if (Comma == Start && !Addresses.empty()) {
      Errors.push_back(MakeError(std::string(Field), TProblem::BadFormat,
                                 "has an empty address between commas"));
      return;
    }
    CheckEmailAddress(Errors, Field, Addresses.substr(Start, Comma - Start));
    // Stops at the first bad address, so one list does not fill Errors with an entry for each of
    // its parts.
    if (Errors.size() != Before || Comma == Addresses.size()) {
      return;
    }
    Start = Comma + 1;
  }
}

std::vector<TPayloadError> Validate(const TEmail& Email) {
  std::vector<TPayloadError> Errors;
  CheckEmailAddresses(Errors, "to", Email.To);
  CheckText(Errors, "subject", Email.Subject, TLineBreaks::Refused);
  CheckText(Errors, "body", Email.Body, TLineBreaks::Allowed);
  // Copies are optional, so an empty list is left out here; CheckEmailAddresses would treat it as
  // a missing address.
  if (!Email.Cc.empty()) {
    CheckEmailAddresses(Errors, "cc", Email.Cc);
  }
  if (!Email.Bcc.empty()) {
    CheckEmailAddresses(Errors, "bcc", Email.Bcc);
  }
  return Errors;
}

TResult<std::string> Compose(const TEmail& Email) {
  if (auto Errors = Validate(Email); !Errors.empty()) {
    return Errors;
  }
  std::string Out(MARKER);
  // The comma stays unencoded as well, as it separates the addresses of a list.
  Out += PercentEncode(Email.To, "@+,");
  // The first field written takes '?', the ones after it '&'. With only a subject and a body this
  // gives ?subject=...&body=...
  char Separator = '?';
  for (const auto& [Name, List] : {std::pair{"cc=", &Email.Cc}, std::pair{"bcc=", &Email.Bcc}}) {
    if (!List->empty()) {
      Out += Separator;
      Out += Name + PercentEncode(*List, "@+,");
      Separator = '&';
    }
  }
  if (!Email.Subject.empty()) {
    Out += Separator;
    Out += "subject=" + PercentEncode(Email.Subject);
    Separator = '&';
  }
  if (!Email.Body.empty()) {
    Out += Separator;
    // Line ends are made CRLF before encoding, so a single LF in the body becomes %0D%0A.
    Out += "body=" + PercentEncode(ReplaceLineEnds(Email.Body, "\r\n"));
  }
  return Out;
}

TResult<TEmail> ParseEmail(std::string_view Text) {
  if (!StartsNoCase(Text, MARKER)) {
    return MakeError("", TProblem::NotThisKind, "an e-mail payload starts with mailto:");
  }
  std::string_view Rest = Text.substr(MARKER.size());
  // The fragment goes first, so that a '?' or '&' inside it is not taken for part of the query.
  Rest = Rest.substr(0, Rest.find('#'));
  const std::size_t Question = Rest.find('?');
  // Called on pieces that are already cut out, so an encoded %26 or %3D becomes text and cannot
  // split the query. On a bad escape Out keeps its old value.
  const auto Decode = [](std::string_view Field, std::string_view Part,
                         std::string& Out) -> std::optional<TPayloadError> {
    std::optional<std::string> Decoded = PercentDecode(Part);
    if (!Decoded) {
      return MakeError(std::string(Field), TProblem::Malformed,
                       "a '%' not followed by two hex digits");
    }
    Out = std::move(*Decoded);
    return std::nullopt;
  };
  TEmail Email;
  // With no '?' Question is npos and the whole rest is the address. It may come out empty here,
  // which lets a to= key fill it below.
  if (auto Error = Decode("to", Rest.substr(0, Question), Email.To)) {
    return *Error;
  }
  bool Subject = false;
  bool Body = false;
  bool Cc = false;
  bool Bcc = false;
  std::string_view Query =
      Question == std::string_view::npos ? std::string_view() : Rest.substr(Question + 1);
  while (!Query.empty()) {
    const std::string_view Pair = Query.substr(0, Query.find('&'));
    // Removes the pair and its '&'; the last pair has none, so min keeps the count within the
    // query.
    Query.remove_prefix(std::min(Query.size(), Pair.size() + 1));
    const std::size_t Equals = Pair.find('=');
    if (Equals == std::string_view::npos) {
      continue;
    }
    const std::string_view Name = Pair.substr(0, Equals);
    const std::string_view Value = Pair.substr(Equals + 1);
    std::optional<TPayloadError> Error;
    // The flag, not an empty field, marks a key as seen: in "subject=&subject=x" the subject stays
    // empty. A repeated key matches no branch and is not even decoded.
    if (EqualNoCase(Name, "subject") && !Subject) {
      Subject = true;
      Error = Decode("subject", Value, Email.Subject);
    } else if (EqualNoCase(Name, "body") && !Body) {
      Body = true;
      Error = Decode("body", Value, Email.Body);
    } else if (EqualNoCase(Name, "to") && Email.To.empty()) {
      Error = Decode("to", Value, Email.To);
    } else if (EqualNoCase(Name, "cc") && !Cc) {
      Cc = true;
      Error = Decode("cc", Value, Email.Cc);
    } else if (EqualNoCase(Name, "bcc") && !Bcc) {
      Bcc = true;
      Error = Decode("bcc", Value, Email.Bcc);
    }
    if (Error) {
      return *Error;
    }
  }
  Email.Body = ReplaceLineEnds(Email.Body, "\n");
  // Checks the decoded text, so a line break written as %0A in the subject is judged as a real
  // one.
  if (auto Errors = Validate(Email); !Errors.empty()) {
    return Errors;
  }
  return Email;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/Sms.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "payload/Phone.h"
#include "payload/Text.h"

namespace tavolux::payload {

// Writes a number and message as SMSTO: text, and reads that text or an sms: URI back into the
// same two fields. Both directions run the field checks before DialNumber reduces the number, so a
// fault is judged on the number as given. Reading splits and decodes first and checks afterwards,
// which holds percent-decoded bytes to the same rules as typed ones.
std::vector<TPayloadError> Validate(const TSms& Sms) {
  std::vector<TPayloadError> Errors;
  CheckPhoneNumber(Errors, "number", Sms.Number);
  CheckText(Errors, "message", Sms.Message, TLineBreaks::Allowed);
  return Errors;
}

TResult<std::string> Compose(const TSms& Sms) {
  if (auto Errors = Validate(Sms); !Errors.empty()) {
    return Errors;
  }
  return "SMSTO:" + DialNumber(Sms.Number) + ':' + Sms.Message;
}

TResult<TSms> ParseSms(std::string_view Text) {
  std::string_view Rest;
  if (StartsNoCase(Text, "SMSTO:")) {
    Rest = Text.substr(6);
  } else if (StartsNoCase(Text, "SMS:")) {
    Rest = Text.substr(4);
  } else {
    return MakeError("", TProblem::NotThisKind, "a text message payload starts with SMSTO:");
  }
  TSms Sms;
  // The first ':' or '?' settles the form: in SMSTO:123:Why? the colon comes first, so the '?'
  // stays in the message.
  const std::size_t Cut = Rest.find_first_of(":?");
  if (Cut != std::string_view::npos && Rest[Cut] == '?') {
    // sms:number?body=text, percent-encoded (RFC 5724)
    const std::optional<std::string> Number = PercentDecode(Rest.substr(0, Cut));
    std::optional<std::string> Body = std::string();
    for (std::string_view Query = Rest.substr(Cut + 1); !Query.empty();) {
      const std::string_view Pair = Query.substr(0, Query.find('&'));
      // The last pair has no '&' behind it, so its size plus one would overrun Query; the min
      // empties Query instead and ends the loop.
      Query.remove_prefix(std::min(Query.size(), Pair.size() + 1));
      if (StartsNoCase(Pair, "body=")) {
        Body = PercentDecode(Pair.substr(5));
        break;
      }
    }
    if (!Number || !Body) {
      return MakeError("", TProblem::Malformed, "a '%' not followed by two hex digits");
    }
    Sms.Number = *Number;
    Sms.Message = *Body;
  } else {
    Sms.Number = std::string(Rest.substr(0, Cut));
    if (Cut != std::string_view::npos) {
      Sms.Message = std::string(Rest.substr(Cut + 1));
    }
  }
  if (auto Errors = Validate(Sms); !Errors.empty()) {
    return Errors;
  }
  Sms.Number = DialNumber(Sms.Number);
  return Sms;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#pragma once

// Text message payloads: SMSTO:number:message, the form phones' scanners open in the messaging
// app. The number is written with only its '+' and digits (see DialNumber in Phone.h); the
// message as it is, since SMSTO: has no escapes: everything after the second ':' is the message.

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

struct TSms {
  // Under the phone number rule of Phone.h.
  std::string Number{};
  // Any text, line breaks included; may be empty.
  std::string Message{};

  bool operator==(const TSms&) const = default;
};

// Field keys: number, message.
std::vector<TPayloadError> Validate(const TSms& Sms);

// SMSTO:+34600123456:Hola (the second ':' is written even when the message is empty).
TResult<std::string> Compose(const TSms& Sms);

// Reads SMSTO:number[:message] and SMS:number[:message] (case-blind), and the sms: URI of RFC 5724
// with a body= in its query (sms:+34600123456?body=Hola). The number comes back with only its '+'
// and digits, as Compose writes it.
TResult<TSms> ParseSms(std::string_view Text);

}  // namespace tavolux::payload

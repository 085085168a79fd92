// SPDX-License-Identifier: MIT
#pragma once

// Payloads from `key=value` arguments, as tavolux-cli's `--compose KIND key=value...` takes them,
// and the table of keys that its --help prints and the window's dialogs follow.
//
//   kind     key          required                    values
//   wifi     ssid         yes                         1 to 32 bytes
//            password     unless security=none        text
//            security     no; default wpa with a      wpa | wpa3 | wep | none
//                         password, none without
//            hidden       no; default no              yes | no
//   contact  name         yes                         text
//            phone email org title url address note   no
//   event    summary      yes                         text
//            start        yes                         2026-12-24T18:00[:SS][Z|+HH:MM]
//            end          no                          as start, not before it
//            location description                     no
//   email    to           yes                         name@example.com
//            subject body                             no
//   sms      number       yes                         +, digits, space - . ( )
//            message      no                          text
//   phone    number       yes                         +, digits, space - . ( )
//   geo      lat          yes                         -90 to 90, decimal
//            lon          yes                         -180 to 180, decimal
// Keys and kind names are lower case and exact. The words of security and hidden are read
// case-blind, and hidden also takes true and false. An empty value is the same as an absent key,
// except that an empty required one is an Empty fault rather than a MissingKey one.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payload/Payload.h"
#include "payload/Result.h"

namespace tavolux::payload {

enum class TRequirement { Required, Optional, Conditional };

struct TKeyInfo {
  std::string_view Key;
  TRequirement Requirement;
  // The allowed values or their form, for --help: "wpa | wpa3 | wep | none".
  std::string_view Values;
  // A label for a person: "Network name (SSID)".
  std::string_view Label;
};

struct TKindInfo {
  TPayloadKind Kind;
  // The keys in the order they are listed and written back by ToArguments.
  std::span<const TKeyInfo> Keys;
};

// Every kind, in the order of TPayloadKind.
std::span<const TKindInfo> Kinds();
const TKindInfo& KindInfo(TPayloadKind Kind);

// The table above as text for --help, one line per key, aligned, ending in a line end.
std::string KeyTable();

// The payload from `key=value` arguments (cut at the first '='). Usage faults come first, all of
// them: UnknownKind (Field empty), BadArgument (Field holds the argument), DuplicateKey,
// UnknownKey and MissingKey (Field holds the key). When there are none, the values' faults follow,
// as Validate gives them, plus BadValue and BadFormat for words and dates that do not read.
TResult<TPayload> FromArguments(std::string_view Kind, std::span<const std::string> Arguments);

// FromArguments, then Compose.
TResult<std::string> ComposeArguments(std::string_view Kind,
                                      std::span<const std::string> Arguments);

// The key and value pairs that FromArguments reads back into Payload, in the table's order,
// leaving out empty optional values.
std::vector<std::pair<std::string, std::string>> ToArguments(const TPayload& Payload);

}  // namespace tavolux::payload

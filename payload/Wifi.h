// SPDX-License-Identifier: MIT
#pragma once

// Wi-Fi network payloads, the MECARD-like form that phone cameras read to join a network:
//   WIFI:T:WPA;S:Casa;P:secret;H:true;;
// Fields are written T, S, P, H in that order; H only for a hidden network, P only when the
// network has a password. The characters \ ; , : " in SSID and password are escaped with a
// backslash, and a value is never wrapped in quotes, even when it looks hexadecimal (readers that
// see quotes, or none, guess between a passphrase and a hexadecimal key differently).
// An open network is written `T:nopass` with no P: explicit, and what phones' own "share network"
// codes write.

#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

enum class TWifiSecurity {
  Wpa,   // WPA or WPA2 personal: T:WPA
  Wpa3,  // WPA3 personal (SAE): T:SAE
  Wep,   // T:WEP
  None,  // an open network: T:nopass
};

struct TWifi {
  // 1 to 32 bytes (IEEE 802.11), one line.
  std::string Ssid{};
  // Empty for an open network, and only then.
  std::string Password{};
  TWifiSecurity Security = TWifiSecurity::Wpa;
  bool Hidden = false;

  bool operator==(const TWifi&) const = default;
};

// Field keys: ssid, password, security, hidden. Empty when the fields can be written.
std::vector<TPayloadError> Validate(const TWifi& Wifi);

// The word of the T: field for Security: WPA, SAE, WEP or nopass.
std::string_view TypeWord(TWifiSecurity Security);

// The WIFI: text, or what Validate finds.
TResult<std::string> Compose(const TWifi& Wifi);

// Reads a WIFI: text in any field order (the marker case-blind), unescaping backslashes, and
// dropping a pair of unescaped quotes around a whole value, as older generators wrote them.
// T is read case-blind: WPA, WPA2 and WPA/WPA2 are WPA; SAE and WPA3 are WPA3; WEP; nopass or an
// empty or absent T is an open network, unless a password is given, when an absent T means WPA.
// An open network's password is dropped. An enterprise network (WPA2-EAP, or an E: field) is
// Unsupported. Other unknown fields are skipped; a field given twice is Malformed. The fields found
// must pass Validate.
TResult<TWifi> ParseWifi(std::string_view Text);

}  // namespace tavolux::payload

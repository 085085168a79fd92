// SPDX-License-Identifier: MIT
#include "payload/Wifi.h"

#include <cstddef>
#include <optional>

#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// Writes Wi-Fi settings as a WIFI: string and reads such strings back. Reading is one pass that
// cuts the text into KEY:VALUE fields, undoing backslashes and quotes on the way, and files the
// known keys in a small table. Only after the whole text is read are the values interpreted, so
// fields may come in any order. Both directions end up under the same Validate, before the text is
// written or after the fields are filled.
constexpr std::string_view MARKER = "WIFI:";
constexpr std::size_t SSID_BYTES = 32;  // IEEE 802.11's longest SSID

std::string Escape(std::string_view Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (const char C : Value) {
    // These characters have a meaning in the format, the backslash included, so a name such as a;b
    // is written a\;b and the reader does not end the field early.
    if (C == '\\' || C == ';' || C == ',' || C == ':' || C == '"') {
      Out += '\\';
    }
    Out += C;
  }
  return Out;
}

struct TField {
  std::string Key;
  std::string Value;
  // Tells a field given with an empty value from one that never came, which the duplicate and
  // missing S: tests depend on.
  bool Seen = false;
};

}  // namespace

std::string_view TypeWord(TWifiSecurity Security) {
  switch (Security) {
    case TWifiSecurity::Wpa:
      return "WPA";
    case TWifiSecurity::Wpa3:
      return "SAE";
    case TWifiSecurity::Wep:
      return "WEP";
    case TWifiSecurity::None:
      break;
  }
  return "nopass";
}

std::vector<TPayloadError> Validate(const TWifi& Wifi) {
  std::vector<TPayloadError> Errors;
  CheckRequired(Errors, "ssid", Wifi.Ssid);
  CheckText(Errors, "ssid", Wifi.Ssid, TLineBreaks::Refused);
  // The limit counts bytes, not characters: 17 letters of two UTF-8 bytes each make 34 and are
  // refused.
  if (Wifi.Ssid.size() > SSID_BYTES) {
    Errors.push_back(MakeError("ssid", TProblem::OutOfRange, "must be at most 32 bytes"));
  }
  if (Wifi.Security == TWifiSecurity::None) {
    if (!Wifi.Password.empty()) {
      Errors.push_back(
          MakeError("password", TProblem::Conflict, "an open network (security=none) has none"));
    }
  } else {
    CheckRequired(Errors, "password", Wifi.Password);
    CheckText(Errors, "password", Wifi.Password, TLineBreaks::Refused);
  }
  return Errors;
}

TResult<std::string> Compose(const TWifi& Wifi) {
  if (auto Errors = Validate(Wifi); !Errors.empty()) {
    return Errors;
  }
  std::string Out(MARKER);
  Out += "T:";
  Out += TypeWord(Wifi.Security);
  Out += ";S:" + Escape(Wifi.Ssid) + ';';
  if (Wifi.Security != TWifiSecurity::None) {
    Out += "P:" + Escape(Wifi.Password) + ';';
  }
  if (Wifi.Hidden) {
    Out += "H:true;";
  }
  Out += ';';
  return Out;
}

TResult<TWifi> ParseWifi(std::string_view Text) {
  if (!StartsNoCase(Text, MARKER)) {
    return MakeError("", TProblem::NotThisKind, "a Wi-Fi payload starts with WIFI:");
  }
  // E: is the EAP method of an enterprise network, kept only to refuse it.
  TField Fields[] = {
      {"T", {}, false}, {"S", {}, false}, {"P", {}, false}, {"H", {}, false}, {"E", {}, false}};
  std::size_t I = MARKER.size();
  while (I < Text.size()) {
    // One field: KEY:VALUE up to an unescaped ';' or the end.
    std::string Key;
    while (I < Text.size() && Text[I] != ':' && Text[I] != ';') {
      Key += Text[I++];
    }
    // No ':' before the ';' or the end: blank text is skipped, while anything else is an error,
    // since its value cannot be known.
    if (I >= Text.size() || Text[I] == ';') {
      if (Key.find_first_not_of(" \t\r\n") != std::string::npos) {
        return MakeError("", TProblem::Malformed, "a field without ':' in the Wi-Fi payload");
      }
      ++I;  // the empty field of the closing ";;", or stray blanks
      continue;
    }
    ++I;  // the ':'
    std::string Value;
    bool OpenQuote = false;
    bool CloseQuote = false;
    // Marks where the value begins, so that a quote there can be told from one further on.
    std::size_t Start = I;
    for (; I < Text.size() && Text[I] != ';'; ++I) {
      if (Text[I] == '\\') {
        // Steps onto the escaped character and takes it literally, so \; does not end the field
        // and \" never counts as an enclosing quote.
        if (++I >= Text.size()) {
          return MakeError("", TProblem::Malformed, "the Wi-Fi payload ends in a lone backslash");
        }
        Value += Text[I];
        CloseQuote = false;
        continue;
      }
      if (Text[I] == '"') {
        OpenQuote = OpenQuote || I == Start;
        // True only while the latest character is an unescaped quote other than the first;
        // whatever follows clears it again.
        CloseQuote = I != Start;
      } else {
        CloseQuote = false;
      }
      Value += Text[I];
    }
    ++I;  // the ';'
    // Quotes go only as a pair: "home" becomes home, while "home"5 keeps both. A value of one lone
    // quote never sets CloseQuote, so the size here is at least 2.
    if (OpenQuote && CloseQuote) {
      Value = Value.substr(1, Value.size() - 2);
    }
    for (TField& Field : Fields) {
      // A key that matches no entry is passed over without an error, its value dropped.
      if (EqualNoCase(Key, Field.Key)) {
        if (Field.Seen) {
          return MakeError("", TProblem::Malformed, "the field " + Field.Key + ": appears twice");
        }
        Field.Seen = true;
        Field.Value = std::move(Value);
        break;
      }
    }
  }
  const TField& Type = Fields[0];
  // Tested before the S: and T: checks, so an enterprise network is reported as such even when
  // those fields are missing or unknown.
  if (Fields[4].Seen) {
    return MakeError("security", TProblem::Unsupported,
                     "an enterprise network (E:" + Fields[4].Value + ") cannot be kept");
  }
  TWifi Wifi;
  if (!Fields[1].Seen) {
    return MakeError("ssid", TProblem::MissingKey, "the Wi-Fi payload has no S: field");
  }
  Wifi.Ssid = Fields[1].Value;
  Wifi.Password = Fields[2].Value;
  // Without a usable T: the password decides: S:home;P:abc; reads as WPA, S:home; alone as open.
  if (!Type.Seen || Type.Value.empty()) {
    Wifi.Security = Wifi.Password.empty() ? TWifiSecurity::None : TWifiSecurity::Wpa;
  } else if (EqualNoCase(Type.Value, "WPA") || EqualNoCase(Type.Value, "WPA2") ||
             EqualNoCase(Type.Value, "WPA/WPA2")) {
    Wifi.Security = TWifiSecurity::Wpa;
  } else if (EqualNoCase(Type.Value, "SAE") || EqualNoCase(Type.Value, "WPA3")) {
    Wifi.Security = TWifiSecurity::Wpa3;
  } else if (EqualNoCase(Type.Value, "WEP")) {
    Wifi.Security = TWifiSecurity::Wep;
  } else if (EqualNoCase(Type.Value, "nopass")) {
    Wifi.Security = TWifiSecurity::None;
  } else {
    return MakeError("security", TProblem::Unsupported,
                     "the network type T:" + Type.Value + " is not one of WPA, SAE, WEP, nopass");
  }
  // Some texts carry a P: field beside T:nopass; clearing it here keeps Validate from refusing
  // them as a conflict.
  if (Wifi.Security == TWifiSecurity::None) {
    Wifi.Password.clear();
  }
  const TField& Hidden = Fields[3];
  // An absent or empty H: leaves Hidden at its default, as H:false does; other words are refused.
  if (EqualNoCase(Hidden.Value, "true")) {
    Wifi.Hidden = true;
  } else if (!Hidden.Value.empty() && !EqualNoCase(Hidden.Value, "false")) {
    return MakeError("hidden", TProblem::BadValue, "H: must be true or false");
  }
  if (auto Errors = Validate(Wifi); !Errors.empty()) {
    return Errors;
  }
  return Wifi;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
// libFuzzer target for the payload parsers and the key=value entry point, on arbitrary bytes.
//
// Input: the first byte chooses the reading. 0 to 6: the rest is parsed as that kind (wifi,
// contact, event, email, sms, phone, geo); 7: the rest is recognised with ParseAny; any other: the
// rest is a kind name and key=value arguments, parted by NUL bytes.
// Whatever parses must compose, and the composed text must parse back to the same fields and
// compose to the same text again; whatever is refused must say why. A text that parses is also
// edited as the window's dialogs do (Revise): unchanged fields give the same bytes, and a changed
// field gives a text that reads back to the changed fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "payload/Arguments.h"
#include "payload/Payload.h"
#include "payload/Revise.h"

using namespace tavolux::payload;

namespace {

void Check(bool Condition) {
  if (!Condition) {
    std::abort();
  }
}

template <typename T>
void CheckRefusal(const TResult<T>& Result) {
  Check(!Result.Errors().empty());
  for (const TPayloadError& Error : Result.Errors()) {
    Check(!Error.Message.empty());
  }
}

// Fields that parsed (or were built from arguments) write a text that reads back to themselves.
void CheckRoundTrip(const TPayload& Fields) {
  Check(Validate(Fields).empty());
  const TResult<std::string> Text = Compose(Fields);
  Check(Text.Ok());
  Check(DetectKind(Text.Value()) == KindOf(Fields));
  const TResult<TPayload> Back = ParseAny(Text.Value());
  Check(Back.Ok());
  Check(Back.Value() == Fields);
  const TResult<std::string> Again = Compose(Back.Value());
  Check(Again.Ok() && Again.Value() == Text.Value());
  Check(!Describe(Fields).empty());
  // The window's dialogs fill their fields from ToArguments and build from them again.
  std::vector<std::string> Arguments;
  for (const auto& [Key, Value] : ToArguments(Fields)) {
    Arguments.push_back(Key + '=' + Value);
  }
  const TResult<TPayload> Rebuilt = FromArguments(KindName(KindOf(Fields)), Arguments);
  // A mailto's copies are no keys: the dialogs leave them to Revise, which keeps them.
  TPayload Shown = Fields;
  if (auto* Email = std::get_if<TEmail>(&Shown)) {
    Email->Cc.clear();
    Email->Bcc.clear();
  }
  Check(Rebuilt.Ok() && Rebuilt.Value() == Shown);
}

// One field of Fields changed to a value with the characters each form escapes.
TPayload Changed(TPayload Fields) {
  if (auto* Wifi = std::get_if<TWifi>(&Fields)) {
    Wifi->Security = TWifiSecurity::Wpa;
    Wifi->Password = "p;a,s:s\\\"";
  } else if (auto* Contact = std::get_if<TContact>(&Fields)) {
    Contact->Note = "n,o;t\\e\n\xC3\xA9";
  } else if (auto* Event = std::get_if<TEvent>(&Fields)) {
    Event->Summary = "S;u,m\\";
  } else if (auto* Email = std::get_if<TEmail>(&Fields)) {
    Email->Subject = "a&b=c?d#e";
  } else if (auto* Sms = std::get_if<TSms>(&Fields)) {
    Sms->Message = "m:s?g";
  } else if (auto* Phone = std::get_if<TPhone>(&Fields)) {
    Phone->Number = "+1 555";
  } else if (auto* Geo = std::get_if<TGeo>(&Fields)) {
    Geo->Latitude = "-1.5";
  }
  return Fields;
}

void CheckRevise(std::string_view Text, const TPayload& Fields) {
  const TResult<std::string> Same = Revise(Text, Fields);
  Check(Same.Ok() && Same.Value() == Text);
  const TPayload After = Changed(Fields);
  const TResult<std::string> Edited = Revise(Text, After);
  Check(Edited.Ok());
  const TResult<TPayload> Back = ParseAny(Edited.Value());
  Check(Back.Ok() && KindOf(Back.Value()) == KindOf(After));
  // The changed field reads back as set.
  if (const auto* Wifi = std::get_if<TWifi>(&After)) {
    Check(std::get<TWifi>(Back.Value()).Password == Wifi->Password);
  } else if (const auto* Contact = std::get_if<TContact>(&After)) {
    Check(std::get<TContact>(Back.Value()).Note == Contact->Note);
  } else if (const auto* Event = std::get_if<TEvent>(&After)) {
    Check(std::get<TEvent>(Back.Value()).Summary == Event->Summary);
  } else if (const auto* Email = std::get_if<TEmail>(&After)) {
    Check(std::get<TEmail>(Back.Value()).Subject == Email->Subject);
  } else {
    Check(Back.Value() == After ||
          (std::holds_alternative<TPhone>(After) &&
           std::get<TPhone>(Back.Value()).Number == "+1-555"));
  }
}

void CheckParse(const TResult<TPayload>& Parsed) {
  if (!Parsed) {
    CheckRefusal(Parsed);
    return;
  }
  CheckRoundTrip(Parsed.Value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) {
    return 0;
  }
  const std::string_view Rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  if (Data[0] < 7) {
    const auto Kind = static_cast<TPayloadKind>(Data[0]);
    const TResult<TPayload> Parsed = Parse(Kind, Rest);
    Check(!Parsed || KindOf(Parsed.Value()) == Kind);
    CheckParse(Parsed);
    return 0;
  }
  if (Data[0] == 7) {
    const TResult<TPayload> Parsed = ParseAny(Rest);
    CheckParse(Parsed);
    if (Parsed) {
      CheckRevise(Rest, Parsed.Value());
    }
    return 0;
  }
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  for (std::size_t I = 0; I <= Rest.size(); ++I) {
    if (I == Rest.size() || Rest[I] == '\0') {
      Parts.emplace_back(Rest.substr(Start, I - Start));
      Start = I + 1;
    }
  }
  const std::string Kind = Parts.front();
  Parts.erase(Parts.begin());
  const TResult<TPayload> Built = FromArguments(Kind, Parts);
  if (!Built) {
    CheckRefusal(Built);
    for (const TPayloadError& Error : Built.Errors()) {
      Check(!Error.Field.empty() || Error.Problem == TProblem::UnknownKind ||
            Error.Problem == TProblem::BadArgument);
    }
    return 0;
  }
  // Arguments that build compose a text; its fields may be the written form of the arguments
  // (line ends made LF, numbers without spaces), and from there on they stay put.
  const TResult<std::string> Text = Compose(Built.Value());
  Check(Text.Ok());
  const TResult<TPayload> Parsed = ParseAny(Text.Value());
  Check(Parsed.Ok() && KindOf(Parsed.Value()) == KindOf(Built.Value()));
  CheckRoundTrip(Parsed.Value());
  return 0;
}

// SPDX-License-Identifier: MIT
// The key=value entry point of tavolux-cli's --compose: texts from arguments, every unknown and
// missing key named, value faults named by their key, and ToArguments read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payload/Arguments.h"

using namespace tavolux::payload;

namespace {

// Kind and Arguments go to the composer as given; Text is the whole expected output, compared byte
// for byte, line ends included.
struct TComposeCase {
  const char* Kind;
  std::vector<std::string> Arguments;
  std::string Text;
};

// The rows also fix the reading rules. Order is free: with password before ssid the output still
// runs T, S, P, H. A value keeps its later equals signs, so message=a=b gives the message a=b.
// Without a security key, a password means WPA and no password means nopass; an empty password
// next to security=none counts as none. Event times come out in UTC: 21:00+01:00 becomes 200000Z,
// and 00:30+01:00 on the 25th becomes 233000Z on the 24th.
const TComposeCase COMPOSE_CASES[] = {
    {"wifi", {"ssid=Casa", "password=x"}, "WIFI:T:WPA;S:Casa;P:x;;"},
    {"wifi",
     {"hidden=yes", "security=WPA3", "password=a;b=c", "ssid=Casa"},
     R"(WIFI:T:SAE;S:Casa;P:a\;b=c;H:true;;)"},
    {"wifi", {"ssid=Bar"}, "WIFI:T:nopass;S:Bar;;"},
    {"wifi", {"ssid=Bar", "security=none", "password=", "hidden=no"}, "WIFI:T:nopass;S:Bar;;"},
    {"wifi",
     {"ssid=Old", "password=12345", "security=wep", "hidden=false"},
     "WIFI:T:WEP;S:Old;P:12345;;"},
    {"contact",
     {"name=Ana López", "phone=+34 600"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:López;Ana;;;\r\nFN:Ana López\r\nTEL:+34 600\r\n"
     "END:VCARD\r\n"},
    {"event",
     {"summary=Cena", "start=2026-12-24T21:00+01:00", "end=2026-12-25T00:30+01:00"},
     "BEGIN:VEVENT\r\nSUMMARY:Cena\r\nDTSTART:20261224T200000Z\r\nDTEND:20261224T233000Z\r\n"
     "END:VEVENT\r\n"},
    // Zones on both sides of midnight and of the year's end.
    {"event",
     {"summary=Año nuevo", "start=2026-12-31T23:30-02:00", "end=2027-01-01T04:00+01:00"},
     "BEGIN:VEVENT\r\nSUMMARY:Año nuevo\r\nDTSTART:20270101T013000Z\r\n"
     "DTEND:20270101T030000Z\r\nEND:VEVENT\r\n"},
    {"email", {"to=a@b.c", "subject=x y"}, "mailto:a@b.c?subject=x%20y"},
    {"sms", {"number=600 123", "message=a=b"}, "SMSTO:600123:a=b"},
    {"phone", {"number=600 123"}, "tel:600-123"},
    {"geo", {"lat=-33.8688", "lon=151.2093"}, "geo:-33.8688,151.2093"},
};

// Each row is composed in one step, then taken apart and put together again: FromArguments builds
// the payload, ToArguments turns it into key and value pairs, and FromArguments reads those once
// more.
TEST(ComposeArgumentsTest, WritesTheText) {
  for (const TComposeCase& Case : COMPOSE_CASES) {
    const TResult<std::string> Text = ComposeArguments(Case.Kind, Case.Arguments);
    // An ASSERT ends the whole test, so the rows after the first refused one are not tried; it
    // also guards the call to Value() below.
    ASSERT_TRUE(Text) << Case.Kind << ": " << Text.Message();
    EXPECT_EQ(Text.Value(), Case.Text);
    // ToArguments gives arguments that compose the same text.
    const TResult<TPayload> Payload = FromArguments(Case.Kind, Case.Arguments);
    ASSERT_TRUE(Payload);
    std::vector<std::string> Again;
    for (const auto& [Key, Value] : ToArguments(Payload.Value())) {
      // Joining with a bare equals sign needs no escaping, since the reader splits at the first
      // one: the pair message and a=b becomes message=a=b and is read back unchanged.
      Again.push_back(Key + '=' + Value);
    }
    const TResult<TPayload> Back = FromArguments(Case.Kind, Again);
    ASSERT_TRUE(Back) << Back.Message();
    // The payloads themselves are compared, so a field lost on the way through ToArguments shows
    // up here; the expected text only labels the failure.
    EXPECT_TRUE(Back.Value() == Payload.Value()) << Case.Text;
  }
}

// The part of a TPayloadError that the tables pin down; the message is left out, so its wording
// can change without touching them. Field holds the key, the whole argument when it is not
// key=value, or nothing when the kind is unknown.
struct TFault {
  std::string Field;
  TProblem Problem;
  bool operator==(const TFault&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TFault. Problem is printed as its enum number.
void PrintTo(const TFault& Fault, std::ostream* Out) {
  *Out << Fault.Field << '/' << static_cast<int>(Fault.Problem);
}

// Name becomes the last part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct TArgumentFaultCase {
  const char* Name;
  const char* Kind;
  std::vector<std::string> Arguments;
  std::vector<TFault> Faults;
};

// The order of the expected faults counts: unknown keys come first, as they were given, then the
// missing ones. A well-formed date that does not exist, such as February 30, is OutOfRange, while
// a word such as tomorrow is BadFormat. An unreadable start yields its own fault and no
// EndBeforeStart besides. Across zones the instants are compared: 18:00+01:00 is 17:00Z, so an end
// at 16:59Z is one minute too early.
const TArgumentFaultCase FAULT_CASES[] = {
    {"UnknownKind", "vcard", {"name=x"}, {{"", TProblem::UnknownKind}}},
    {"KindNamesAreLowerCase", "WIFI", {"ssid=x"}, {{"", TProblem::UnknownKind}}},
    {"EveryUnknownAndMissingKey",
     "wifi",
     {"name=Casa", "pass=x", "hidden=yes"},
     {{"name", TProblem::UnknownKey},
      {"pass", TProblem::UnknownKey},
      {"ssid", TProblem::MissingKey}}},
    {"KeysAreCaseSensitive",
     "geo",
     {"LAT=1", "lon=2"},
     {{"LAT", TProblem::UnknownKey}, {"lat", TProblem::MissingKey}}},
    {"NotKeyValue",
     "phone",
     {"600123", "=5", "", "number=1"},
     {{"600123", TProblem::BadArgument},
      {"=5", TProblem::BadArgument},
      {"", TProblem::BadArgument}}},
    {"DuplicateKey", "phone", {"number=1", "number=2"}, {{"number", TProblem::DuplicateKey}}},
    {"MissingEventKeys",
     "event",
     {"location=x"},
     {{"summary", TProblem::MissingKey}, {"start", TProblem::MissingKey}}},
    {"PasswordNeededForWpa",
     "wifi",
     {"ssid=x", "security=wpa"},
     {{"password", TProblem::MissingKey}}},
    {"PasswordRefusedWhenOpen",
     "wifi",
     {"ssid=x", "security=none", "password=y"},
     {{"password", TProblem::Conflict}}},
    {"SecurityWord",
     "wifi",
     {"ssid=x", "password=y", "security=wpa2"},
     {{"security", TProblem::BadValue}}},
    {"HiddenWord", "wifi", {"ssid=x", "password=y", "hidden=1"}, {{"hidden", TProblem::BadValue}}},
    {"EmptyRequiredValue", "wifi", {"ssid=", "password=y"}, {{"ssid", TProblem::Empty}}},
    {"EmptyStart", "event", {"summary=x", "start="}, {{"start", TProblem::Empty}}},
    {"StartNotADate",
     "event",
     {"summary=x", "start=tomorrow", "end=2026-01-01T00:00"},
     {{"start", TProblem::BadFormat}}},
    {"EndNotADate",
     "event",
     {"summary=x", "start=2026-01-01T00:00", "end=2026-02-30T00:00"},
     {{"end", TProblem::OutOfRange}}},
    {"EndBeforeStartAcrossZones",
     "event",
     {"summary=x", "start=2026-12-24T18:00+01:00", "end=2026-12-24T16:59Z"},
     {{"end", TProblem::EndBeforeStart}}},
    {"EveryValueFault",
     "contact",
     {"name=", "phone=CALL", "email=x"},
     {{"name", TProblem::Empty},
      {"phone", TProblem::BadCharacter},
      {"email", TProblem::BadFormat}}},
    {"GeoOutOfRange",
     "geo",
     {"lat=91", "lon=-181"},
     {{"lat", TProblem::OutOfRange}, {"lon", TProblem::OutOfRange}}},
};

class ArgumentFaultTest : public ::testing::TestWithParam<TArgumentFaultCase> {};

TEST_P(ArgumentFaultTest, NamesEveryFault) {
  const TResult<std::string> Text = ComposeArguments(GetParam().Kind, GetParam().Arguments);
  // The streamed Value() is evaluated only when the assertion fails, which is just when there is a
  // value to show.
  ASSERT_FALSE(Text) << Text.Value();
  std::vector<TFault> Faults;
  for (const TPayloadError& Error : Text.Errors()) {
    // Field is empty for an unknown kind and for an empty argument. An empty string is found in
    // any message, so the check below looks for a quote mark in those cases.
    Faults.push_back({Error.Field, Error.Problem});
    // The message names the field (or the argument), for a person to read.
    EXPECT_NE(Error.Message.find(Error.Field.empty() ? "'" : Error.Field), std::string::npos)
        << Error.Message;
  }
  // Whole lists are compared, so a missing, extra or misplaced fault fails the case.
  EXPECT_EQ(Faults, GetParam().Faults) << Text.Message();
}

INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentFaultTest, ::testing::ValuesIn(FAULT_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(UsageTest, UsageFaultsAreTheKeyFaults) {
  EXPECT_TRUE(IsUsageProblem(TProblem::UnknownKey));
  EXPECT_TRUE(IsUsageProblem(TProblem::MissingKey));
  EXPECT_FALSE(IsUsageProblem(TProblem::OutOfRange));
  // A missing conditional password is a usage fault too: the key is what is missing.
  const TResult<std::string> Text =
      ComposeArguments("wifi", std::vector<std::string>{"ssid=x", "security=wep"});
  ASSERT_FALSE(Text);
  // The index is valid only because the assertion above has established a refusal.
  EXPECT_TRUE(IsUsageProblem(Text.Errors()[0].Problem));
}

TEST(KeyTableTest, ListsEveryKeyOfEveryKind) {
  const std::string Table = KeyTable();
  // A new kind means changing this number as well.
  ASSERT_EQ(Kinds().size(), 7u);
  for (const TKindInfo& Info : Kinds()) {
    // The spaces around the name make it match as a whole word, not as part of a longer one.
    EXPECT_NE(Table.find("  " + std::string(KindName(Info.Kind)) + ' '), std::string::npos);
    // Addresses are compared: KindInfo must return a reference to the very entry that Kinds()
    // lists, not to an equal copy.
    EXPECT_EQ(&KindInfo(Info.Kind), &Info);
    EXPECT_EQ(KindFromName(KindName(Info.Kind)), Info.Kind);
    for (const TKeyInfo& Key : Info.Keys) {
      EXPECT_NE(Table.find(' ' + std::string(Key.Key) + ' '), std::string::npos) << Key.Key;
    }
  }
  // The choices must appear in exactly this order and spacing, so rewording them in the key table
  // breaks these two checks.
  EXPECT_NE(Table.find("wpa | wpa3 | wep | none"), std::string::npos);
  EXPECT_NE(Table.find("yes | no"), std::string::npos);
}

}  // namespace

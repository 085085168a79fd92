// SPDX-License-Identifier: MIT
// The payloads people most often get wrong by hand, each with its exact text written out here,
// read back into the same fields; foreign payloads that the parsers must still read; and the
// faults, each named by its field.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "payload/Payload.h"

using namespace tavolux::payload;

namespace {

// Drives the payload composer and parsers through tables of cases, one parameterized suite for
// each table, so that a new case is a new row and needs no new test code. Compose rows run in both
// directions: fields to exact text, then that text back to fields and to the same text again.
// Fault rows give bad fields to Compose alone, while foreign and refused rows give raw text to
// ParseAny, which must also find the kind. Two plain tests at the end cover Describe and
// DetectKind. The tables are constants and the tests share no changing state, so they can run in
// any order.
TDateTime Local(int Year, int Month, int Day, int Hour, int Minute, int Second = 0) {
  // The last value, false, marks a floating time, which is written with no suffix: 2026-12-24
  // 18:00 becomes 20261224T180000. Nothing is checked here, and the fault table depends on that:
  // it builds February 29 of 2027 and hour 24 so that Compose can refuse them.
  return {Year, Month, Day, Hour, Minute, Second, false};
}

// Makes a UTC time, whose flag puts the Z at the end of the written form: February 29 of 2028 at
// 23:59:59 becomes 20280229T235959Z. An event must use the same helper for both its ends, since a
// floating start with a UTC end is refused as a Conflict.
TDateTime Utc(int Year, int Month, int Day, int Hour, int Minute, int Second = 0) {
  return {Year, Month, Day, Hour, Minute, Second, true};
}

// One row serves both directions: Fields must compose to Text, and Text must parse to Parsed or,
// when that is left out, to Fields. Rows whose values change on the way out have to fill in
// Parsed, or the parsing test fails.
struct TComposeCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* Name;
  // The type held here also sets the kind: the parsing test takes KindOf of it to choose the
  // parser.
  TPayload Fields;
  // Compared byte for byte, line ends and letter case of the escapes included, and also used as
  // the input of the parsing test.
  std::string Text;
  // The fields the text parses back to, when they differ from Fields (line ends made LF,
  // numbers in the form the payload writes them).
  std::optional<TPayload> Parsed = std::nullopt;
};

// Raw literals show backslashes as the payload has them. In ordinary literals, \\n stands for the
// two characters of an escaped break inside a value, and \r\n for a real line end. Names split in
// two ways: "Ana María López" takes its last word as the family name and gives N:López;Ana María,
// while "欧阳 娜 娜" takes its first and gives N:欧阳;娜 娜. A single word such as Madonna goes into the
// given-name component and leaves the family name blank. An event end written as {} means no end,
// so no DTEND line appears.
const TComposeCase COMPOSE_CASES[] = {
    // Wi-Fi: every special character escaped, never quoted, T:SAE for WPA3, always ";;".
    {"WifiSemicolonInPassword", TWifi{"Casa", "abc;def", TWifiSecurity::Wpa, false},
     R"(WIFI:T:WPA;S:Casa;P:abc\;def;;)"},
    {"WifiEveryEscape", TWifi{R"(My "Net", 2:4)", R"(p\a;b,c:d"e)", TWifiSecurity::Wpa, false},
     R"(WIFI:T:WPA;S:My \"Net\"\, 2\:4;P:p\\a\;b\,c\:d\"e;;)"},
    {"WifiHexadecimalPasswordNotQuoted",
     TWifi{"Casa", "0123456789ABCDEF0123456789", TWifiSecurity::Wep, false},
     "WIFI:T:WEP;S:Casa;P:0123456789ABCDEF0123456789;;"},
    {"WifiWpa3Hidden", TWifi{"Oficina", "secreto123", TWifiSecurity::Wpa3, true},
     "WIFI:T:SAE;S:Oficina;P:secreto123;H:true;;"},
    {"WifiOpenNonAscii", TWifi{"Café Niño ☕", "", TWifiSecurity::None, false},
     "WIFI:T:nopass;S:Café Niño ☕;;"},
    {"WifiPasswordOfQuotes", TWifi{"Casa", R"("quoted")", TWifiSecurity::Wpa, false},
     R"(WIFI:T:WPA;S:Casa;P:\"quoted\";;)"},
    // vCard 3.0: CRLF, N of five components, every line break in a value made \n.
    {"ContactFull",
     TContact{"Ana María López", "+34 600 12 34 56", "ana@example.com", "Acme", "Jefa",
              "https://example.com/ana", "Calle Mayor 1", "Hola"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:López;Ana María;;;\r\nFN:Ana María López\r\n"
     "ORG:Acme\r\nTITLE:Jefa\r\nTEL:+34 600 12 34 56\r\nEMAIL:ana@example.com\r\n"
     "URL:https://example.com/ana\r\nADR:;;Calle Mayor 1;;;;\r\nNOTE:Hola\r\nEND:VCARD\r\n"},
    // Chinese, Japanese and Korean names start with the family name.
    {"ContactJapaneseName", TContact{.Name = "山田 太郎"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\nEND:VCARD\r\n"},
    {"ContactKoreanName", TContact{.Name = "김 민준"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:김;민준;;;\r\nFN:김 민준\r\nEND:VCARD\r\n"},
    {"ContactChineseThreeWords", TContact{.Name = "欧阳 娜 娜"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:欧阳;娜 娜;;;\r\nFN:欧阳 娜 娜\r\nEND:VCARD\r\n"},
    {"ContactLatinNameWithAccents", TContact{.Name = "Zoë Ñúñez"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ñúñez;Zoë;;;\r\nFN:Zoë Ñúñez\r\nEND:VCARD\r\n"},
    {"ContactOneWordName", TContact{.Name = "Madonna"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Madonna;;;\r\nFN:Madonna\r\nEND:VCARD\r\n"},
    {"ContactLineEndsInValues", TContact{.Name = "Bo", .Note = "lf\ncr\rcrlf\r\nend\n"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Bo;;;\r\nFN:Bo\r\nNOTE:lf\\ncr\\ncrlf\\nend\\n\r\n"
     "END:VCARD\r\n",
     TContact{.Name = "Bo", .Note = "lf\ncr\ncrlf\nend\n"}},
    {"ContactNewlineCannotStartProperty",
     TContact{.Name = "Eve", .Note = "x\r\nTEL:+1 555 0100\r\nEND:VCARD"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Eve;;;\r\nFN:Eve\r\n"
     "NOTE:x\\nTEL:+1 555 0100\\nEND:VCARD\r\nEND:VCARD\r\n",
     TContact{.Name = "Eve", .Note = "x\nTEL:+1 555 0100\nEND:VCARD"}},
    {"ContactCommasSemicolonsBackslashes",
     TContact{.Name = "Smith, Jr; John \\ X",
              .Org = "Smith, Jones; Co.",
              .Address = "Calle Mayor 1, 28013 Madrid\nEspaña"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:X;Smith\\, Jr\\; John \\\\;;;\r\n"
     "FN:Smith\\, Jr\\; John \\\\ X\r\nORG:Smith\\, Jones\\; Co.\r\n"
     "ADR:;;Calle Mayor 1\\, 28013 Madrid\\nEspaña;;;;\r\nEND:VCARD\r\n"},
    {"ContactUrlIsNotEscaped", TContact{.Name = "Web", .Url = "https://example.com/a,b;c"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Web;;;\r\nFN:Web\r\nURL:https://example.com/a,b;c\r\n"
     "END:VCARD\r\n"},
    // VEVENT: bare, CRLF, floating or UTC times, RFC 5545 text escapes.
    {"EventFloating",
     TEvent{"Cena", Local(2026, 12, 24, 18, 0), Local(2026, 12, 24, 23, 30), "", ""},
     "BEGIN:VEVENT\r\nSUMMARY:Cena\r\nDTSTART:20261224T180000\r\nDTEND:20261224T233000\r\n"
     "END:VEVENT\r\n"},
    {"EventUtcWithSecondsNoEnd", TEvent{"Launch", Utc(2028, 2, 29, 23, 59, 59), {}, "", ""},
     "BEGIN:VEVENT\r\nSUMMARY:Launch\r\nDTSTART:20280229T235959Z\r\nEND:VEVENT\r\n"},
    {"EventEscapes",
     TEvent{"Comida, postre; y café", Local(2027, 1, 1, 13, 0), Local(2027, 1, 1, 13, 0),
            "Sala \\ 3: planta 2", "Línea 1\r\nLínea 2"},
     "BEGIN:VEVENT\r\nSUMMARY:Comida\\, postre\\; y café\r\nDTSTART:20270101T130000\r\n"
     "DTEND:20270101T130000\r\nLOCATION:Sala \\\\ 3: planta 2\r\n"
     "DESCRIPTION:Línea 1\\nLínea 2\r\nEND:VEVENT\r\n",
     TEvent{"Comida, postre; y café", Local(2027, 1, 1, 13, 0), Local(2027, 1, 1, 13, 0),
            "Sala \\ 3: planta 2", "Línea 1\nLínea 2"}},
    // mailto: everything but the unreserved characters percent-encoded as UTF-8.
    {"EmailReservedAndNonAscii",
     TEmail{"ana@example.com", "Café & té? #1 100%", "Hola,\nqué tal?\r\n=) & #2 ñ"},
     "mailto:ana@example.com?subject=Caf%C3%A9%20%26%20t%C3%A9%3F%20%231%20100%25"
     "&body=Hola%2C%0D%0Aqu%C3%A9%20tal%3F%0D%0A%3D%29%20%26%20%232%20%C3%B1",
     TEmail{"ana@example.com", "Café & té? #1 100%", "Hola,\nqué tal?\n=) & #2 ñ"}},
    {"EmailPlusAddressBodyOnly", TEmail{"ana+qr@example.com", "", "a+b"},
     "mailto:ana+qr@example.com?body=a%2Bb"},
    {"EmailAddressOnly", TEmail{"ñu@example.es", "", ""}, "mailto:%C3%B1u@example.es"},
    {"EmailSeveralAddressesAndCopies",
     TEmail{"a@example.com,b@example.com", "Hi", "", "c@example.com", "d+x@example.com"},
     "mailto:a@example.com,b@example.com?cc=c@example.com&bcc=d+x@example.com&subject=Hi"},
    // SMSTO: the number with '+' and digits only, the message as it is.
    {"SmsColonsInMessage", TSms{"+34 600-12-34-56", "Hola: ¿vienes? a las 8:30"},
     "SMSTO:+34600123456:Hola: ¿vienes? a las 8:30",
     TSms{"+34600123456", "Hola: ¿vienes? a las 8:30"}},
    {"SmsEmptyMessage", TSms{"112", ""}, "SMSTO:112:"},
    // tel: keeps - . ( ), spaces become '-'.
    {"PhoneSpaces", TPhone{"+34 600 12 34 56"}, "tel:+34-600-12-34-56", TPhone{"+34-600-12-34-56"}},
    {"PhoneSeparators", TPhone{" (030)  1234.56 - 7 "}, "tel:(030)1234.56-7",
     TPhone{"(030)1234.56-7"}},
    {"PhonePlusThenSpace", TPhone{"+ 1 555"}, "tel:+1-555", TPhone{"+1-555"}},
    // geo: decimals as given, a '+' dropped.
    {"GeoMadrid", TGeo{"40.4168", "-3.7038"}, "geo:40.4168,-3.7038"},
    {"GeoLimits", TGeo{"+90", "-180.000"}, "geo:90,-180.000", TGeo{"90", "-180.000"}},
};

// Adds nothing to the base class, which supplies GetParam. Each TEST_P on this fixture runs once
// for every row, so a row yields two separately reported tests.
class ComposeTest : public ::testing::TestWithParam<TComposeCase> {};

TEST_P(ComposeTest, WritesTheExactText) {
  const TResult<std::string> Text = Compose(GetParam().Fields);
  // ASSERT leaves the test here on failure, so Value is read only from a successful result.
  ASSERT_TRUE(Text) << Text.Message();
  EXPECT_EQ(Text.Value(), GetParam().Text);
}

// Checks more than one parse: the text must survive a full cycle of parsing and composing, and
// must lead to the same fields whether the caller names the kind or leaves it to be detected.
TEST_P(ComposeTest, ParsesBackToTheFields) {
  const TComposeCase& Case = GetParam();
  // Parsed wins where composing normalizes a value. The SMS number "+34 600-12-34-56" is written
  // as +34600123456, and the blanks and hyphens can't come back from that text. Both branches
  // refer to objects in the static table, so the reference stays valid and nothing is copied.
  const TPayload& Expected = Case.Parsed ? *Case.Parsed : Case.Fields;
  // The kind comes from the fields and not from the text, so a failure here points to the parser
  // and not to the detection of its marker.
  const TResult<TPayload> Parsed = Parse(KindOf(Case.Fields), Case.Text);
  ASSERT_TRUE(Parsed) << Parsed.Message();
  // A failure prints only the expression and not the differing fields; the row's name in the test
  // name is the way to find the case.
  EXPECT_TRUE(Parsed.Value() == Expected);
  // The parsed fields write the same text again, and ParseAny finds the same kind.
  const TResult<std::string> Again = Compose(Parsed.Value());
  ASSERT_TRUE(Again) << Again.Message();
  // Shows that the normalized form is stable. The phone " (030)  1234.56 - 7 " is written as
  // (030)1234.56-7, and composing that again must change nothing more.
  EXPECT_EQ(Again.Value(), Case.Text);
  const TResult<TPayload> Any = ParseAny(Case.Text);
  ASSERT_TRUE(Any) << Any.Message();
  // Compared with the same Expected as before, so ParseAny may not read a text differently from
  // the parser that was asked for by kind. Payloads of different kinds are never equal, so this
  // covers the detected kind too.
  EXPECT_TRUE(Any.Value() == Expected);
}

// The lambda names each test after its row instead of its index, giving names such as
// Pitfalls/ComposeTest.WritesTheExactText/GeoMadrid. Filters that use a name therefore keep
// working when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Pitfalls, ComposeTest, ::testing::ValuesIn(COMPOSE_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A set of fields that Compose must refuse. Each row may hold just one fault, because the test
// demands exactly one error; any other field it fills in has to be acceptable.
struct TFaultCase {
  const char* Name;
  TPayload Fields;
  // The name callers get for the faulty field, such as "ssid" or "lat". It is also the required
  // start of the error's message.
  const char* Field;
  TProblem Problem;
};

// Many rows sit just past a limit that the compose table shows to be allowed. An end at 17:59:59
// for a start at 18:00 fails, while equal times pass in EventEscapes; latitude 90.0000001 fails,
// while +90 passes in GeoLimits. The SSID limit counts bytes: 31 letters plus "é", which takes two
// bytes in UTF-8, are 32 characters but 33 bytes. Numbers are judged by value, so 00090.5 is out
// of range in spite of its leading zeros. A phone of blanks is Empty, but one with signs and no
// digit is BadFormat.
const TFaultCase FAULT_CASES[] = {
    {"WifiNoSsid", TWifi{"", "secreto123", TWifiSecurity::Wpa, false}, "ssid", TProblem::Empty},
    {"WifiSsidOf33Bytes", TWifi{std::string(33, 'a'), "x", TWifiSecurity::Wpa, false}, "ssid",
     TProblem::OutOfRange},
    {"WifiSsidOf33BytesWithNonAscii",
     TWifi{std::string(31, 'a') + "é", "x", TWifiSecurity::Wpa, false}, "ssid",
     TProblem::OutOfRange},
    {"WifiSsidLineBreak", TWifi{"Ca\nsa", "x", TWifiSecurity::Wpa, false}, "ssid",
     TProblem::BadCharacter},
    {"WifiSsidNotUtf8", TWifi{"Ca\xffsa", "x", TWifiSecurity::Wpa, false}, "ssid",
     TProblem::NotUtf8},
    {"WifiPasswordControl", TWifi{"Casa", "a\x01", TWifiSecurity::Wpa, false}, "password",
     TProblem::BadCharacter},
    {"WifiNoPassword", TWifi{"Casa", "", TWifiSecurity::Wpa3, false}, "password", TProblem::Empty},
    {"WifiOpenWithPassword", TWifi{"Casa", "x", TWifiSecurity::None, false}, "password",
     TProblem::Conflict},
    {"ContactNoName", TContact{.Name = " \t ", .Phone = "600"}, "name", TProblem::Empty},
    {"ContactNameTwoLines", TContact{.Name = "Ana\r\nLópez"}, "name", TProblem::BadCharacter},
    {"ContactPhoneWithLetters", TContact{.Name = "Ana", .Phone = "+34 600 CALL ME"}, "phone",
     TProblem::BadCharacter},
    {"ContactBadEmail", TContact{.Name = "Ana", .Email = "ana.example.com"}, "email",
     TProblem::BadFormat},
    {"ContactUrlTwoLines", TContact{.Name = "Ana", .Url = "https://a\nb"}, "url",
     TProblem::BadCharacter},
    {"EventNoSummary", TEvent{"", Local(2026, 1, 1, 0, 0), {}, "", ""}, "summary", TProblem::Empty},
    {"EventEndBeforeStart",
     TEvent{"x", Local(2026, 12, 24, 18, 0), Local(2026, 12, 24, 17, 59, 59), "", ""}, "end",
     TProblem::EndBeforeStart},
    {"EventEndBeforeStartInUtc",
     TEvent{"x", Utc(2027, 1, 1, 0, 30), Utc(2026, 12, 31, 23, 45), "", ""}, "end",
     TProblem::EndBeforeStart},
    {"EventZoneOnOneEndOnly",
     TEvent{"x", Local(2026, 12, 24, 18, 0), Utc(2026, 12, 24, 20, 0), "", ""}, "end",
     TProblem::Conflict},
    {"EventFebruary29NonLeap", TEvent{"x", Local(2027, 2, 29, 10, 0), {}, "", ""}, "start",
     TProblem::OutOfRange},
    {"EventFebruary29Of1900", TEvent{"x", Local(1900, 2, 29, 10, 0), {}, "", ""}, "start",
     TProblem::OutOfRange},
    {"EventEndHour24", TEvent{"x", Local(2026, 1, 1, 10, 0), Local(2026, 1, 1, 24, 0), "", ""},
     "end", TProblem::OutOfRange},
    {"EmailNoAddress", TEmail{"", "Hola", ""}, "to", TProblem::Empty},
    {"EmailNoAt", TEmail{"ana.example.com", "", ""}, "to", TProblem::BadFormat},
    {"EmailNothingAfterAt", TEmail{"ana@", "", ""}, "to", TProblem::BadFormat},
    {"EmailBlankInAddress", TEmail{"ana lopez@example.com", "", ""}, "to", TProblem::BadFormat},
    // One address is one: a query or a second address typed into it is refused.
    {"EmailQueryInAddress", TEmail{"a@example.com?cc=evil@x.com", "", ""}, "to",
     TProblem::BadFormat},
    {"EmailMailtoInAddress", TEmail{"mailto:a@example.com", "", ""}, "to", TProblem::BadFormat},
    {"EmailTwoAts", TEmail{"a@b@example.com", "", ""}, "to", TProblem::BadFormat},
    {"EmailSemicolonList", TEmail{"a@x.com;b@y.com", "", ""}, "to", TProblem::BadFormat},
    {"EmailEmptyInList", TEmail{"a@x.com,", "", ""}, "to", TProblem::BadFormat},
    {"EmailSubjectTwoLines", TEmail{"a@b.c", "one\ntwo", ""}, "subject", TProblem::BadCharacter},
    {"SmsNumberWithLetters", TSms{"+34 600 ABC", "x"}, "number", TProblem::BadCharacter},
    {"PhoneWithLetters", TPhone{"1-800-FLOWERS"}, "number", TProblem::BadCharacter},
    {"PhonePlusInside", TPhone{"34+600"}, "number", TProblem::BadCharacter},
    {"PhoneStarAndHash", TPhone{"*123#"}, "number", TProblem::BadCharacter},
    {"PhoneNoDigit", TPhone{"+ ( ) -"}, "number", TProblem::BadFormat},
    {"PhoneEmpty", TPhone{"   "}, "number", TProblem::Empty},
    {"GeoLatitudeJustOver", TGeo{"90.0000001", "0"}, "lat", TProblem::OutOfRange},
    {"GeoLatitudeBelow", TGeo{"-91", "0"}, "lat", TProblem::OutOfRange},
    {"GeoLatitudeLeadingZeros", TGeo{"00090.5", "0"}, "lat", TProblem::OutOfRange},
    {"GeoLongitudeOver", TGeo{"0", "180.5"}, "lon", TProblem::OutOfRange},
    {"GeoLongitudeHuge", TGeo{"0", "123456789012345678901234567890"}, "lon", TProblem::OutOfRange},
    {"GeoExponent", TGeo{"1e1", "0"}, "lat", TProblem::BadFormat},
    {"GeoDecimalComma", TGeo{"40,4", "0"}, "lat", TProblem::BadFormat},
    {"GeoBareFraction", TGeo{"0", ".5"}, "lon", TProblem::BadFormat},
    {"GeoTrailingPoint", TGeo{"0", "5."}, "lon", TProblem::BadFormat},
    {"GeoBlank", TGeo{" 40", "0"}, "lat", TProblem::BadFormat},
};

class ComposeFaultTest : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(ComposeFaultTest, IsRefusedNamingTheField) {
  const TResult<std::string> Text = Compose(GetParam().Fields);
  // The streamed part is evaluated only when the assertion fails, that is, when there is a
  // composed text to show.
  ASSERT_FALSE(Text) << Text.Value();
  // Exactly one error means that a single fault isn't reported twice or blamed on a second field.
  // As an ASSERT it also guards the indexing below.
  ASSERT_EQ(Text.Errors().size(), 1u) << Text.Message();
  EXPECT_EQ(Text.Errors()[0].Field, GetParam().Field);
  // Tells apart faults of the same field: for "lat", -91 must be OutOfRange but 1e1 must be
  // BadFormat, although its value, 10, would be within range.
  EXPECT_EQ(Text.Errors()[0].Problem, GetParam().Problem) << Text.Message();
  // rfind with position 0 can match only at the start, so this is a starts-with test: a fault in
  // "lat" must have a message that begins with "lat: ".
  EXPECT_EQ(Text.Errors()[0].Message.rfind(std::string(GetParam().Field) + ": ", 0), 0u);
}

// The prefix is the same as for ComposeTest, but the fixture's name keeps the tests apart. For the
// same reason a row name may appear in two tables, as EventEndBeforeStart does here and among the
// refused texts.
INSTANTIATE_TEST_SUITE_P(Pitfalls, ComposeFaultTest, ::testing::ValuesIn(FAULT_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Texts written by other tools and by hand, which the parsers must read.
struct TForeignCase {
  const char* Name;
  std::string Text;
  // What must be read from Text. These rows are not composed again, because the fields can't hold
  // everything in the text: the altitude in GeoAltitudeAndParameters, for example, has no place in
  // TGeo.
  TPayload Fields;
};

// Some results need tracing. The components of N:López;Ana;María;Dra.;PhD are put in spoken order,
// giving "Dra. Ana María López PhD", and blank ADR components are dropped before the rest are
// joined with commas. Unfolding removes the line break and one blank, so "Long", a break and two
// blanks before "title" give "Long title". Bare quotes around a Wi-Fi value are stripped, but
// escaped ones belong to it. The alarm's DESCRIPTION must not replace the event's, and the DTEND
// after the alarm must still be read. In mailto, + stays a plus sign and is not a blank.
const TForeignCase FOREIGN_CASES[] = {
    {"WifiAnyOrderQuotedLowerCase", R"(wifi:s:Casa;p:"secreto";t:wpa2;h:TRUE;;)",
     TWifi{"Casa", "secreto", TWifiSecurity::Wpa, true}},
    {"WifiEscapedQuotesStay", R"(WIFI:S:\"Casa\";T:WEP;P:\"12345\";;)",
     TWifi{R"("Casa")", R"("12345")", TWifiSecurity::Wep, false}},
    {"WifiNoTypeNoPassword", "WIFI:S:Casa;;", TWifi{"Casa", "", TWifiSecurity::None, false}},
    {"WifiNoTypeWithPassword", "WIFI:S:Casa;P:x;;", TWifi{"Casa", "x", TWifiSecurity::Wpa, false}},
    {"WifiNopassDropsPassword", "WIFI:T:nopass;S:Casa;P:ignored;H:false;;",
     TWifi{"Casa", "", TWifiSecurity::None, false}},
    {"WifiNoClosingSemicolons", "WIFI:T:WPA3;S:Casa;P:x",
     TWifi{"Casa", "x", TWifiSecurity::Wpa3, false}},
    {"WifiUnknownFieldSkipped", "WIFI:T:WPA;S:Casa;P:x;R:1;;\r\n",
     TWifi{"Casa", "x", TWifiSecurity::Wpa, false}},
    {"VcardLfFoldedGroupsParams",
     "begin:vcard\nVERSION:2.1\nN:López;Ana;María;Dra.;PhD\nitem1.TEL;TYPE=CELL:tel:+34 "
     "600\nEMAIL;TYPE=\"INTERNET:WORK\":ana@exa\n mple.com\nORG:Acme;Ventas\n"
     "ADR;TYPE=HOME:;;Calle 1;Madrid;;28013;España\nEND:VCARD\n",
     TContact{.Name = "Dra. Ana María López PhD",
              .Phone = "+34 600",
              .Email = "ana@example.com",
              .Org = "Acme, Ventas",
              .Address = "Calle 1, Madrid, 28013, España"}},
    {"VcardFirstOfEach",
     "BEGIN:VCARD\r\nFN:Bo\r\nTEL:1\r\nTEL:2\r\nNOTE:a\\Nb\\:c\\x\r\nEND:VCARD\r\n",
     TContact{.Name = "Bo", .Phone = "1", .Note = "a\nb:c\\x"}},
    {"EventInCalendarWithAlarm",
     "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:1@x\r\n"
     "DTSTAMP:20260101T000000Z\r\nSUMMARY:Cena\r\nDTSTART:20261224T170000Z\r\n"
     "BEGIN:VALARM\r\nDESCRIPTION:alarm\r\nEND:VALARM\r\nDTEND:20261224T230000Z\r\n"
     "DESCRIPTION:Postre\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
     TEvent{"Cena", Utc(2026, 12, 24, 17, 0), Utc(2026, 12, 24, 23, 0), "", "Postre"}},
    {"EventFoldedSummary",
     "BEGIN:VEVENT\nSUMMARY:Long\n  title\nDTSTART:20260101T090000\nEND:VEVENT",
     TEvent{"Long title", Local(2026, 1, 1, 9, 0), {}, "", ""}},
    {"MailtoUpperCaseCcFragment",
     "MAILTO:ana@example.com?cc=bo@x.y&Subject=Hi%20there&body=a%0Ab#f",
     TEmail{"ana@example.com", "Hi there", "a\nb", "bo@x.y", ""}},
    {"MailtoCopiesAndSeveralAddresses",
     "mailto:a@example.com,b@example.com?bcc=c%40x.com&CC=d@x.com,e@x.com",
     TEmail{"a@example.com,b@example.com", "", "", "d@x.com,e@x.com", "c@x.com"}},
    // vCard 2.1 as phones and Outlook export it: quoted-printable with soft line breaks, and
    // Windows-1252 bytes.
    {"VCard21QuotedPrintable",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:P=C3=A9rez;Jos=C3=A9"
     ";;;\r\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:L=C3=ADnea 1=0D=0AL=C3=AD=\r\nnea 2 =3D x"
     "\r\nTEL;CELL:600\r\nEND:VCARD\r\n",
     TContact{.Name = "José Pérez", .Phone = "600", .Note = "Línea 1\nLínea 2 = x"}},
    {"VCard21BareQuotedPrintableWindows1252",
     "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=WINDOWS-1252;QUOTED-PRINTABLE:M=AA =C1ngeles\n"
     "NOTE;CHARSET=windows-1252:1.200 \x80 \x93ok\x94\nEND:VCARD\n",
     TContact{.Name = "Mª Ángeles", .Note = "1.200 € “ok”"}},
    {"VCardJapaneseNameFromN", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nEND:VCARD\r\n",
     TContact{.Name = "山田 太郎"}},
    {"MailtoToInQuery", "mailto:?to=ana%40example.com&subject=x",
     TEmail{"ana@example.com", "x", ""}},
    {"MailtoPlusStaysPlus", "mailto:a@b.c?subject=1+1", TEmail{"a@b.c", "1+1", ""}},
    {"SmsColonForm", "SMS:+34 600 123:hola", TSms{"+34600123", "hola"}},
    {"SmsUri", "sms:+34600123456?body=Hola%20t%C3%BA", TSms{"+34600123456", "Hola tú"}},
    {"SmstoNoMessage", "smsto:600123456", TSms{"600123456", ""}},
    {"TelPhoneContext", "TEL:1234;phone-context=+34", TPhone{"1234"}},
    {"TelPercentSpace", "tel:+34%20600", TPhone{"+34-600"}},
    {"GeoAltitudeAndParameters", "GEO:40.4,-3.7,650;crs=WGS84;u=30", TGeo{"40.4", "-3.7"}},
    {"GeoQuery", "geo:0,0?q=40.4,-3.7(Sol)", TGeo{"0", "0"}},
};

class ForeignTest : public ::testing::TestWithParam<TForeignCase> {};

TEST_P(ForeignTest, ReadsTheFields) {
  // ParseAny is used so that the rows also cover finding the kind from markers in unusual case,
  // such as "wifi:" and "begin:vcard".
  const TResult<TPayload> Parsed = ParseAny(GetParam().Text);
  ASSERT_TRUE(Parsed) << Parsed.Message();
  EXPECT_TRUE(Parsed.Value() == GetParam().Fields);
  // Runs even when the comparison above fails, since EXPECT doesn't end the test. The two results
  // together tell a wrongly detected kind from a wrongly read field.
  EXPECT_EQ(KindOf(Parsed.Value()), KindOf(GetParam().Fields));
}

INSTANTIATE_TEST_SUITE_P(Parsers, ForeignTest, ::testing::ValuesIn(FOREIGN_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A text that ParseAny must refuse, with the first error it must give. Unlike a fault row, the
// text may cause further errors, which the test doesn't look at.
struct TRefusedCase {
  const char* Name;
  std::string Text;
  const char* Field;
  TProblem Problem;
};

// The rows separate kinds of failure that are easy to mix up. A Wi-Fi text without S is
// MissingKey, but WPA without P is Empty, the same problem Compose gives for such fields. Dates
// and event ends are held to Compose's rules too: February 30 is OutOfRange. In
// MailtoQueryInsideAddress, %3F decodes to a question mark that stays part of the address, so the
// fault is in "to" and no copy address results. The tel parameter ext is refused, while
// phone-context in the foreign table is dropped; likewise crs=nad27 is refused where crs=WGS84 is
// read.
const TRefusedCase REFUSED_CASES[] = {
    {"PlainLink", "https://example.com", "", TProblem::NotThisKind},
    {"WifiEnterprise", "WIFI:T:WPA2-EAP;S:x;P:y;;", "security", TProblem::Unsupported},
    {"WifiEapMethod", "WIFI:T:WPA;S:x;E:PEAP;I:ana;P:y;;", "security", TProblem::Unsupported},
    {"WifiSsidTwice", "WIFI:T:WPA;S:x;S:y;P:z;;", "", TProblem::Malformed},
    {"WifiNoSsid", "WIFI:T:WPA;P:z;;", "ssid", TProblem::MissingKey},
    {"WifiFieldWithoutColon", "WIFI:T:WPA;S:x;junk;;", "", TProblem::Malformed},
    {"WifiLoneBackslash", "WIFI:T:WPA;S:x;P:y\\", "", TProblem::Malformed},
    {"WifiHiddenMaybe", "WIFI:T:WPA;S:x;P:y;H:maybe;;", "hidden", TProblem::BadValue},
    {"WifiWpaWithoutPassword", "WIFI:T:WPA;S:x;;", "password", TProblem::Empty},
    {"VcardNoEnd", "BEGIN:VCARD\r\nFN:x\r\n", "", TProblem::Malformed},
    {"VcardNoName", "BEGIN:VCARD\r\nTEL:1\r\nEND:VCARD\r\n", "name", TProblem::Empty},
    {"VcardPhoneWithLetters", "BEGIN:VCARD\r\nFN:x\r\nTEL:CALL\r\nEND:VCARD\r\n", "phone",
     TProblem::BadCharacter},
    {"EventNamedZone",
     "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART;TZID=Europe/Madrid:20261224T180000\r\nEND:VEVENT",
     "start", TProblem::Unsupported},
    {"EventAllDay", "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART;VALUE=DATE:20261224\r\nEND:VEVENT",
     "start", TProblem::Unsupported},
    {"EventNoStart", "BEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VEVENT", "start", TProblem::MissingKey},
    {"EventNoEnd", "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:20261224T180000\r\n", "",
     TProblem::Malformed},
    {"EventFebruary30", "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:20260230T180000\r\nEND:VEVENT",
     "start", TProblem::OutOfRange},
    {"EventEndBeforeStart",
     "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:20261224T180000Z\r\nDTEND:20261224T170000Z\r\n"
     "END:VEVENT",
     "end", TProblem::EndBeforeStart},
    {"EventTimeShape", "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:2026-12-24T18:00\r\nEND:VEVENT",
     "start", TProblem::BadFormat},
    {"MailtoCcNotAnAddress", "mailto:a@example.com?cc=evil", "cc", TProblem::BadFormat},
    {"MailtoQueryInsideAddress", "mailto:a@example.com%3Fcc=evil@x.com", "to", TProblem::BadFormat},
    {"MailtoBadPercent", "mailto:a@b.c?subject=100%", "subject", TProblem::Malformed},
    {"MailtoBadHex", "mailto:a%zz@b.c", "to", TProblem::Malformed},
    {"MailtoNotUtf8", "mailto:a@b.c?body=%FF", "body", TProblem::NotUtf8},
    {"MailtoNoAddress", "mailto:?subject=x", "to", TProblem::Empty},
    {"SmsLetters", "SMSTO:CALL:x", "number", TProblem::BadCharacter},
    {"TelExtension", "tel:+34600;ext=12", "number", TProblem::Unsupported},
    {"TelLetters", "tel:1-800-FLOWERS", "number", TProblem::BadCharacter},
    {"GeoOtherDatum", "geo:1,2;crs=nad27", "", TProblem::Unsupported},
    {"GeoOneCoordinate", "geo:40.4", "lon", TProblem::MissingKey},
    {"GeoOutOfRange", "geo:-90.5,0", "lat", TProblem::OutOfRange},
    {"GeoBadAltitude", "geo:1,2,x", "", TProblem::Malformed},
};

class RefusedTest : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedTest, SaysWhatIsWrong) {
  const TResult<TPayload> Parsed = ParseAny(GetParam().Text);
  ASSERT_FALSE(Parsed);
  // Must come before the two checks below, which index the first error.
  ASSERT_FALSE(Parsed.Errors().empty());
  // Only the first error counts, so the order in which a parser reports its errors matters here: a
  // new check that runs earlier and also fails on one of these texts would break its row.
  EXPECT_EQ(Parsed.Errors()[0].Field, GetParam().Field) << Parsed.Message();
  EXPECT_EQ(Parsed.Errors()[0].Problem, GetParam().Problem) << Parsed.Message();
}

INSTANTIATE_TEST_SUITE_P(Parsers, RefusedTest, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Describe is tested through ParseAny, so the descriptions are those of texts as they would be
// read. An event's seconds appear only when they aren't zero: 18:00, but 17:00:30. Copies are
// shown with cc before bcc even when the text has them the other way round, and a subject is left
// out.
TEST(DescribeTest, NamesKindAndTellingField) {
  const struct {
    std::string Text;
    const char* Description;
  } CASES[] = {
      {"WIFI:T:WPA;S:Casa;P:x;;", R"(Wi-Fi network "Casa", WPA)"},
      {"WIFI:T:SAE;S:Casa;P:x;H:true;;", R"(Wi-Fi network "Casa", WPA3, hidden)"},
      {"WIFI:T:nopass;S:Bar;;", R"(Wi-Fi network "Bar", open)"},
      {"BEGIN:VCARD\r\nFN:Ana López\r\nEND:VCARD\r\n", R"(Contact "Ana López")"},
      {"BEGIN:VEVENT\r\nSUMMARY:Cena\r\nDTSTART:20261224T180000\r\nEND:VEVENT\r\n",
       R"(Event "Cena", 2026-12-24 18:00)"},
      {"BEGIN:VEVENT\r\nSUMMARY:Cena\r\nDTSTART:20261224T170030Z\r\nEND:VEVENT\r\n",
       R"(Event "Cena", 2026-12-24 17:00:30 UTC)"},
      {"mailto:ana@example.com?subject=x", "E-mail to ana@example.com"},
      {"mailto:a@example.com?cc=evil@x.com", "E-mail to a@example.com, cc evil@x.com"},
      {"mailto:a@example.com,b@example.com?bcc=c@x.com&cc=d@x.com",
       "E-mail to a@example.com,b@example.com, cc d@x.com, bcc c@x.com"},
      {"SMSTO:+34600:hola", "SMS to +34600"},
      {"tel:+34-600", "Phone call to +34-600"},
      {"geo:40.4168,-3.7038", "Location 40.4168, -3.7038"},
  };
  // A plain loop, so all the rows share one test: a text that fails to parse ends it and leaves
  // the later rows unchecked, while a wrong description lets the loop go on.
  for (const auto& Case : CASES) {
    const TResult<TPayload> Parsed = ParseAny(Case.Text);
    // Rows here have no names, so the text itself is printed to identify the one that failed.
    ASSERT_TRUE(Parsed) << Case.Text << ": " << Parsed.Message();
    EXPECT_EQ(Describe(Parsed.Value()), Case.Description);
  }
}

// Detection looks at the marker alone and doesn't validate what follows. Many of these texts are
// incomplete on purpose and still have a kind; whether they can be read is for the parsers to
// decide.
TEST(DetectTest, MarkersOnly) {
  EXPECT_EQ(DetectKind("WIFI:S:x"), TPayloadKind::Wifi);
  EXPECT_EQ(DetectKind("BEGIN:VCARD\r\n"), TPayloadKind::Contact);
  // The calendar wrapper leads to the same kind as a bare VEVENT, since exports usually put their
  // events inside one.
  EXPECT_EQ(DetectKind("BEGIN:VCALENDAR\nBEGIN:VEVENT"), TPayloadKind::Event);
  EXPECT_EQ(DetectKind("begin:vevent"), TPayloadKind::Event);
  // "x" is no address, yet the kind is Email: a broken mailto text should get an error about its
  // address and not be taken for plain text.
  EXPECT_EQ(DetectKind("Mailto:x"), TPayloadKind::Email);
  EXPECT_EQ(DetectKind("SMSTO:1"), TPayloadKind::Sms);
  EXPECT_EQ(DetectKind("sms:1"), TPayloadKind::Sms);
  EXPECT_EQ(DetectKind("TEL:1"), TPayloadKind::Phone);
  EXPECT_EQ(DetectKind("geo:1,2"), TPayloadKind::Geo);
  // A matching start isn't enough: the marker must end where the word ends, so the extra S makes
  // this plain text.
  EXPECT_EQ(DetectKind("BEGIN:VCARDS"), std::nullopt);
  // Leading blanks are not skipped; the marker has to be the very first thing in the text.
  EXPECT_EQ(DetectKind(" WIFI:S:x;;"), std::nullopt);
  EXPECT_EQ(DetectKind("https://example.com"), std::nullopt);
  // A text with no characters has no kind and must give nullopt like any other text without a
  // marker.
  EXPECT_EQ(DetectKind(""), std::nullopt);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Editing payloads that other programs wrote: phones' and Outlook's vCards, calendar exports, and
// Wi-Fi strings as Android and iOS generators write them. The fields carry little of these texts,
// so an edit must rewrite only what changed; each expected text is written out by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "payload/Payload.h"
#include "payload/Revise.h"

using namespace tavolux::payload;

namespace {

// Android's contacts app (vCard 2.1): several TEL and EMAIL lines with their types, BDAY,
// an ORG with a unit, CRLF.
const std::string ANDROID_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Smith;John;;;\r\n"
    "FN:John Smith\r\n"
    "TEL;CELL:+1-555-010-0199\r\n"
    "TEL;WORK:+1 555 010 0123\r\n"
    "EMAIL;HOME:john@example.com\r\n"
    "EMAIL;WORK:j.smith@example.org\r\n"
    "ORG:Example Corp;Sales\r\n"
    "BDAY:1980-04-12\r\n"
    "END:VCARD\r\n";

// Android with a name beyond ASCII (vCard 2.1): quoted-printable UTF-8, a NOTE cut by a soft line
// break.
const std::string ANDROID_QP_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:P=C3=A9rez;Jos=C3=A9;;;\r\n"
    "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 P=C3=A9rez\r\n"
    "TEL;CELL:600123456\r\n"
    "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Reuni=C3=B3n en la oficina de=\r\n"
    " Madrid. Traer el c=C3=B3digo.\r\n"
    "END:VCARD\r\n";

// Outlook's 2.1 in Windows-1252, 8-bit bytes as they are: "Mª Ángeles Núñez", "Ingeniera".
const std::string OUTLOOK_LATIN_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;CHARSET=Windows-1252:N\xFA\xF1"
    "ez;M\xAA \xC1ngeles\r\n"
    "FN;CHARSET=Windows-1252:M\xAA \xC1ngeles N\xFA\xF1"
    "ez\r\n"
    "TITLE;CHARSET=Windows-1252:Ingeniera\r\n"
    "NOTE;CHARSET=Windows-1252:Presupuesto 1.200 \x80\r\n"
    "END:VCARD\r\n";

// iOS's Contacts (vCard 3.0): grouped lines with labels, repeated type= parameters, an ADR of
// several components.
const std::string IOS_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "PRODID:-//Apple Inc.//iPhone OS 17.1//EN\r\n"
    "N:Appleseed;Johnny;;;\r\n"
    "FN:Johnny Appleseed\r\n"
    "ORG:Apple Inc.;\r\n"
    "item1.EMAIL;type=INTERNET;type=pref:johnny@example.com\r\n"
    "item1.X-ABLabel:_$!<Other>!$_\r\n"
    "TEL;type=CELL;type=VOICE;type=pref:(408) 555-0199\r\n"
    "TEL;type=IPHONE;type=CELL;type=VOICE:(408) 555-0100\r\n"
    "item2.ADR;type=HOME;type=pref:;;1 Infinite Loop;Cupertino;CA;95014;United States\r\n"
    "item2.X-ABADR:us\r\n"
    "BDAY;value=date:1990-05-06\r\n"
    "END:VCARD\r\n";

// Outlook (vCard 2.1): LANGUAGE and CHARSET parameters, a quoted-printable LABEL with a soft line
// break, X-MS- lines, REV.
const std::string OUTLOOK_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;LANGUAGE=en-us:Doe;Jane\r\n"
    "FN:Jane Doe\r\n"
    "ORG:Contoso Ltd;Research\r\n"
    "TITLE:Engineer\r\n"
    "TEL;WORK;VOICE:(425) 555-0101\r\n"
    "TEL;CELL;VOICE:(425) 555-0102\r\n"
    "ADR;WORK;PREF:;;One Microsoft Way;Redmond;WA;98052;United States of America\r\n"
    "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE:One Microsoft Way=0D=0A=\r\n"
    "Redmond, WA 98052\r\n"
    "EMAIL;PREF;INTERNET:jane@contoso.example\r\n"
    "X-MS-OL-DEFAULT-POSTAL-ADDRESS:2\r\n"
    "X-MS-OL-DESIGN;CHARSET=utf-8:<card xmlns=\"http://schemas.microsoft.com/office/outlook/12/"
    "electronicbusinesscards\" ver=\"1.0\" layout=\"left\" bgcolor=\"ffffff\"></card>\r\n"
    "REV:20261201T101500Z\r\n"
    "END:VCARD\r\n";

// An Outlook-style vCard 3.0 with a NOTE folded at 75 octets, escapes and a CHARSET.
const std::string FOLDED_CARD =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N;CHARSET=utf-8:Müller;Jürgen;;Dr.;\r\n"
    "FN;CHARSET=utf-8:Dr. Jürgen Müller\r\n"
    "NOTE:Met at the trade fair in Hannover\\, stand 12. Interested in the new ca\r\n"
    " talogue\\; call back in January.\r\n"
    "X-MS-IMADDRESS:juergen@im.example\r\n"
    "END:VCARD\r\n";

// A calendar export (Google Calendar style): VTIMEZONE with its own DTSTART and RRULE, a
// repeating event with UID, DTSTAMP and a VALARM whose DESCRIPTION is not the event's.
const std::string GOOGLE_CALENDAR =
    "BEGIN:VCALENDAR\r\n"
    "PRODID:-//Google Inc//Google Calendar 70.9054//EN\r\n"
    "VERSION:2.0\r\n"
    "CALSCALE:GREGORIAN\r\n"
    "METHOD:PUBLISH\r\n"
    "BEGIN:VTIMEZONE\r\n"
    "TZID:Europe/Madrid\r\n"
    "BEGIN:DAYLIGHT\r\n"
    "TZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\n"
    "DTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
    "END:DAYLIGHT\r\n"
    "END:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\n"
    "DTSTART:20261224T170000Z\r\n"
    "DTEND:20261224T220000Z\r\n"
    "RRULE:FREQ=YEARLY\r\n"
    "DTSTAMP:20261201T120000Z\r\n"
    "UID:4kq2c1v8@google.com\r\n"
    "DESCRIPTION:Trae postre\\, por favor.\\nLlega pronto.\r\n"
    "LOCATION:Casa de Ana\\, Calle Mayor 1\\, Madrid\r\n"
    "STATUS:CONFIRMED\r\n"
    "SUMMARY:Cena de Nochebuena\r\n"
    "BEGIN:VALARM\r\n"
    "ACTION:DISPLAY\r\n"
    "DESCRIPTION:This is an event reminder\r\n"
    "TRIGGER:-P0DT0H30M0S\r\n"
    "END:VALARM\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// A bare VEVENT with LF line ends, a folded DESCRIPTION, floating times and a counted RRULE.
const std::string APPLE_EVENT =
    "BEGIN:VEVENT\n"
    "UID:6D1E3B0A-93C4-4F5E-9E1B-2A7C1F0D4E11\n"
    "DTSTART:20270115T093000\n"
    "DTEND:20270115T103000\n"
    "SUMMARY:Dentist\n"
    "DESCRIPTION:Bring the insurance card and the x-rays from last year\\, whic\n"
    " h are in the blue folder.\n"
    "RRULE:FREQ=MONTHLY;COUNT=6\n"
    "END:VEVENT\n";

struct TReviseCase {
  const char* Name;
  std::string Original;
  // Changes the fields as a user would in the dialog; empty for no change.
  std::function<void(TPayload&)> Edit;
  std::string Expected;
};

template <typename T>
std::function<void(TPayload&)> On(std::function<void(T&)> Change) {
  return [Change](TPayload& Payload) { Change(std::get<T>(Payload)); };
}

// Original with the text From replaced by To (once; From must be there).
std::string With(std::string Original, const std::string& From, const std::string& To) {
  const std::size_t At = Original.find(From);
  EXPECT_NE(At, std::string::npos) << From;
  return At == std::string::npos ? Original : Original.replace(At, From.size(), To);
}

const TReviseCase CASES[] = {
    // vCards: one changed field rewrites its own line, the first of its name, and nothing else.
    {"AndroidFirstPhone", ANDROID_CARD,
     On<TContact>([](TContact& C) { C.Phone = "+1 555 010 0100"; }),
     With(ANDROID_CARD, "TEL;CELL:+1-555-010-0199", "TEL;CELL:+1 555 010 0100")},
    {"AndroidFirstEmailRemoved", ANDROID_CARD, On<TContact>([](TContact& C) { C.Email.clear(); }),
     With(ANDROID_CARD, "EMAIL;HOME:john@example.com\r\n", "")},
    {"AndroidNoteAdded", ANDROID_CARD, On<TContact>([](TContact& C) { C.Note = "a, b; c"; }),
     With(ANDROID_CARD, "END:VCARD", "NOTE:a, b\\; c\r\nEND:VCARD")},
    {"AndroidNonAsciiNoteAddedQuotedPrintable", ANDROID_CARD,
     On<TContact>([](TContact& C) { C.Note = "Señal\n= 2"; }),
     With(ANDROID_CARD, "END:VCARD",
          "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Se=C3=B1al=0D=0A=3D 2\r\nEND:VCARD")},
    {"AndroidQuotedPrintableName", ANDROID_QP_CARD,
     On<TContact>([](TContact& C) { C.Name = "José Pérez Ruiz"; }),
     With(With(ANDROID_QP_CARD, "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:P=C3=A9rez;Jos=C3=A9;;;",
               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ruiz;Jos=C3=A9 P=C3=A9rez;;;"),
          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 P=C3=A9rez",
          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Jos=C3=A9 P=C3=A9rez Ruiz")},
    {"AndroidQuotedPrintableNoteSoftBreaks", ANDROID_QP_CARD, On<TContact>([](TContact& C) {
       C.Note = "Reunión en la oficina de Sevilla, planta 2. Traer el código y la tarjeta.";
     }),
     With(ANDROID_QP_CARD,
          "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Reuni=C3=B3n en la oficina de=\r\n"
          " Madrid. Traer el c=C3=B3digo.",
          "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Reuni=C3=B3n en la oficina de=\r\n"
          " Sevilla, planta 2. Traer el c=C3=B3digo y la tarjeta.")},
    {"OutlookLatinCharsetBecomesUtf8", OUTLOOK_LATIN_CARD,
     On<TContact>([](TContact& C) { C.Title = "Técnica"; }),
     With(OUTLOOK_LATIN_CARD, "TITLE;CHARSET=Windows-1252:Ingeniera",
          "TITLE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:T=C3=A9cnica")},
    {"IosEmailInItsGroup", IOS_CARD,
     On<TContact>([](TContact& C) { C.Email = "johnny.a@example.com"; }),
     With(IOS_CARD, "item1.EMAIL;type=INTERNET;type=pref:johnny@example.com",
          "item1.EMAIL;type=INTERNET;type=pref:johnny.a@example.com")},
    {"IosAddressWhole", IOS_CARD,
     On<TContact>([](TContact& C) { C.Address = "2 Apple Park Way\nCupertino"; }),
     With(IOS_CARD, ";;1 Infinite Loop;Cupertino;CA;95014;United States",
          ";;2 Apple Park Way\\nCupertino;;;;")},
    {"OutlookTitle", OUTLOOK_CARD, On<TContact>([](TContact& C) { C.Title = "Lead engineer"; }),
     With(OUTLOOK_CARD, "TITLE:Engineer", "TITLE:Lead engineer")},
    {"OutlookNameRewritesFnAndN", OUTLOOK_CARD,
     On<TContact>([](TContact& C) { C.Name = "Jane Roe"; }),
     With(With(OUTLOOK_CARD, "N;LANGUAGE=en-us:Doe;Jane", "N;LANGUAGE=en-us:Roe;Jane;;;"),
          "FN:Jane Doe", "FN:Jane Roe")},
    {"OutlookWebPageAdded", OUTLOOK_CARD,
     On<TContact>([](TContact& C) { C.Url = "https://contoso.example/jane?a=1,2"; }),
     With(OUTLOOK_CARD, "REV:20261201T101500Z\r\n",
          "REV:20261201T101500Z\r\nURL:https://contoso.example/jane?a=1,2\r\n")},
    {"FoldedNoteStaysFolded", FOLDED_CARD, On<TContact>([](TContact& C) {
       C.Note =
           "Met at the trade fair in Hannover, stand 14. Interested in the new catalogue "
           "and the price list.";
     }),
     With(FOLDED_CARD,
          "NOTE:Met at the trade fair in Hannover\\, stand 12. Interested in the new ca\r\n"
          " talogue\\; call back in January.",
          "NOTE:Met at the trade fair in Hannover\\, stand 14. Interested in the new ca\r\n"
          " talogue and the price list.")},
    {"FoldedCardName", FOLDED_CARD, On<TContact>([](TContact& C) { C.Name = "Jürgen Müller"; }),
     With(With(FOLDED_CARD, "N;CHARSET=utf-8:Müller;Jürgen;;Dr.;",
               "N;CHARSET=utf-8:Müller;Jürgen;;;"),
          "FN;CHARSET=utf-8:Dr. Jürgen Müller", "FN;CHARSET=utf-8:Jürgen Müller")},
    // Calendars: the event's own line, never the time zone's or the alarm's.
    {"GoogleSummary", GOOGLE_CALENDAR, On<TEvent>([](TEvent& E) { E.Summary = "Cena de Navidad"; }),
     With(GOOGLE_CALENDAR, "SUMMARY:Cena de Nochebuena", "SUMMARY:Cena de Navidad")},
    {"GoogleEndLater", GOOGLE_CALENDAR,
     On<TEvent>([](TEvent& E) { E.End = TDateTime{2026, 12, 24, 23, 0, 0, true}; }),
     With(GOOGLE_CALENDAR, "DTEND:20261224T220000Z", "DTEND:20261224T230000Z")},
    {"GoogleDescriptionCleared", GOOGLE_CALENDAR,
     On<TEvent>([](TEvent& E) { E.Description.clear(); }),
     With(GOOGLE_CALENDAR, "DESCRIPTION:Trae postre\\, por favor.\\nLlega pronto.\r\n", "")},
    {"AppleLocationAddedWithLf", APPLE_EVENT,
     On<TEvent>([](TEvent& E) { E.Location = "Clinic, 2nd floor"; }),
     With(APPLE_EVENT, "END:VEVENT", "LOCATION:Clinic\\, 2nd floor\nEND:VEVENT")},
    {"AppleStartMoved", APPLE_EVENT,
     On<TEvent>([](TEvent& E) { E.Start = TDateTime{2027, 1, 15, 9, 0, 0, false}; }),
     With(APPLE_EVENT, "DTSTART:20270115T093000", "DTSTART:20270115T090000")},
    // Wi-Fi: Android 10 and later share S, T, P, H:false in that order.
    {"AndroidPassword", "WIFI:S:MyHome;T:WPA;P:correct horse;H:false;;",
     On<TWifi>([](TWifi& W) { W.Password = "battery;staple"; }),
     "WIFI:S:MyHome;T:WPA;P:battery\\;staple;H:false;;"},
    {"AndroidHiddenOn", "WIFI:S:MyHome;T:WPA;P:correct horse;H:false;;",
     On<TWifi>([](TWifi& W) { W.Hidden = true; }), "WIFI:S:MyHome;T:WPA;P:correct horse;H:true;;"},
    {"AndroidMadeOpen", "WIFI:S:MyHome;T:WPA;P:correct horse;H:false;;", On<TWifi>([](TWifi& W) {
       W.Security = TWifiSecurity::None;
       W.Password.clear();
     }),
     "WIFI:S:MyHome;T:nopass;H:false;;"},
    {"QuotedValuesOtherUnquoted", "WIFI:T:WPA;S:\"Office\";P:\"12345678\";;",
     On<TWifi>([](TWifi& W) { W.Ssid = "Office 2"; }), "WIFI:T:WPA;S:Office 2;P:\"12345678\";;"},
    {"IosSecurityWpa3", "WIFI:T:WPA;S:Guest Net;P:welcome\\;2026;;",
     On<TWifi>([](TWifi& W) { W.Security = TWifiSecurity::Wpa3; }),
     "WIFI:T:SAE;S:Guest Net;P:welcome\\;2026;;"},
    {"OpenWithoutTypeGetsPassword", "WIFI:S:Library;;", On<TWifi>([](TWifi& W) {
       W.Security = TWifiSecurity::Wpa;
       W.Password = "books";
     }),
     "WIFI:T:WPA;S:Library;P:books;;"},
    {"NoClosingSemicolons", "WIFI:T:WEP;S:Attic;P:0123456789;H:true",
     On<TWifi>([](TWifi& W) { W.Hidden = false; }), "WIFI:T:WEP;S:Attic;P:0123456789;H:false"},
    {"NoClosingSemicolonsHiddenAdded", "WIFI:T:WEP;S:Attic;P:0123456789",
     On<TWifi>([](TWifi& W) { W.Hidden = true; }), "WIFI:T:WEP;S:Attic;P:0123456789;H:true;"},
    // mailto: the pair that changed; cc= and the fragment stay.
    {"MailtoSubjectKeepsCopy", "mailto:ana@example.com?cc=bo@example.com&subject=Hola#x",
     On<TEmail>([](TEmail& E) { E.Subject = "Adiós"; }),
     "mailto:ana@example.com?cc=bo@example.com&subject=Adi%C3%B3s#x"},
    {"MailtoBodyAdded", "mailto:ana@example.com?cc=bo@example.com",
     On<TEmail>([](TEmail& E) { E.Body = "1\n2"; }),
     "mailto:ana@example.com?cc=bo@example.com&body=1%0D%0A2"},
    {"MailtoOnlyPairRemoved", "mailto:ana@example.com?SUBJECT=Hola",
     On<TEmail>([](TEmail& E) { E.Subject.clear(); }), "mailto:ana@example.com"},
    {"MailtoAddressChanged", "MAILTO:ana@example.com?subject=Hola",
     On<TEmail>([](TEmail& E) { E.To = "eva@example.com"; }),
     "MAILTO:eva@example.com?subject=Hola"},
    // SMSTO: and geo: keep their marker and the part not changed.
    {"SmsMessage", "smsto:+34600123456:Hola", On<TSms>([](TSms& S) { S.Message = "Adiós"; }),
     "smsto:+34600123456:Adiós"},
    {"GeoUncertaintyKept", "geo:40.4168,-3.7038;u=35",
     On<TGeo>([](TGeo& G) { G.Latitude = "40.5"; }), "geo:40.5,-3.7038;u=35"},
};

class ReviseTest : public ::testing::TestWithParam<TReviseCase> {};

// OK without a change gives back the text, byte for byte.
TEST_P(ReviseTest, UnchangedFieldsGiveTheSameText) {
  const TResult<TPayload> Parsed = ParseAny(GetParam().Original);
  ASSERT_TRUE(Parsed) << Parsed.Message();
  const TResult<std::string> Revised = Revise(GetParam().Original, Parsed.Value());
  ASSERT_TRUE(Revised) << Revised.Message();
  EXPECT_EQ(Revised.Value(), GetParam().Original);
}

TEST_P(ReviseTest, RewritesOnlyTheChangedField) {
  const TReviseCase& Case = GetParam();
  TResult<TPayload> Parsed = ParseAny(Case.Original);
  ASSERT_TRUE(Parsed) << Parsed.Message();
  TPayload Fields = Parsed.Value();
  Case.Edit(Fields);
  const TResult<std::string> Revised = Revise(Case.Original, Fields);
  ASSERT_TRUE(Revised) << Revised.Message();
  EXPECT_EQ(Revised.Value(), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(OtherMakers, ReviseTest, ::testing::ValuesIn(CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReviseFaultTest, NamesTheFieldOfABadEdit) {
  TResult<TPayload> Parsed = ParseAny(ANDROID_CARD);
  ASSERT_TRUE(Parsed);
  std::get<TContact>(Parsed.Value()).Email = "not an address";
  const TResult<std::string> Revised = Revise(ANDROID_CARD, Parsed.Value());
  ASSERT_FALSE(Revised);
  EXPECT_EQ(Revised.Errors()[0].Field, "email");
}

// The tel: and sms: URIs hold nothing but their fields, so a change composes them anew.
TEST(ReviseFaultTest, ComposesUrisOfOnlyTheirFields) {
  const struct {
    std::string Original;
    TPayload Edited;
    std::string Expected;
  } CASES[] = {
      {"tel:+34-600", TPhone{"+34 601"}, "tel:+34-601"},
      {"sms:+34600?body=Hola", TSms{"+34600", "Adiós"}, "SMSTO:+34600:Adiós"},
  };
  for (const auto& Case : CASES) {
    const TResult<std::string> Revised = Revise(Case.Original, Case.Edited);
    ASSERT_TRUE(Revised) << Revised.Message();
    EXPECT_EQ(Revised.Value(), Case.Expected);
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "payload/Revise.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "payload/ContentLines.h"
#include "payload/Phone.h"
#include "payload/Text.h"
#include "payload/Wifi.h"

namespace tavolux::payload {

namespace {

// Replacements of spans of one text, applied together: [Begin, End) becomes Text (an empty span
// inserts). Spans do not overlap; two insertions at one place keep their order.
class TPatch {
 public:
  // Only a view is kept, so the original text must outlive the patch.
  explicit TPatch(std::string_view Original) : Original(Original) {}

  void Replace(std::size_t Begin, std::size_t End, std::string Text) {
    // Begin and End are positions in the original text, whatever was recorded before, so callers
    // need not shift them for earlier edits. The count of edits so far becomes this one's Order.
    Edits.push_back({Begin, End, Edits.size(), std::move(Text)});
  }
  void Insert(std::size_t At, std::string Text) { Replace(At, At, std::move(Text)); }

  std::string Apply() {
    // std::sort does not keep equal elements in order, so Order settles edits that begin at one
    // place. An insertion at the start of a replaced span has to be recorded before the
    // replacement.
    std::sort(Edits.begin(), Edits.end(), [](const TEdit& A, const TEdit& B) {
      return A.Begin != B.Begin ? A.Begin < B.Begin : A.Order < B.Order;
    });
    std::string Out;
    std::size_t At = 0;
    for (const TEdit& Edit : Edits) {
      // Copies the untouched text between two edits: "abcdef" with [1, 3) replaced by "X" and "Y"
      // inserted at 5 gives "aXdeYf". An edit must not begin before At, or the unsigned difference
      // wraps and the rest of the text is copied.
      Out += Original.substr(At, Edit.Begin - At);
      Out += Edit.Text;
      At = std::max(At, Edit.End);
    }
    return Out + std::string(Original.substr(At));
  }

 private:
  struct TEdit {
    std::size_t Begin;
    std::size_t End;
    std::size_t Order;
    std::string Text;
  };
  std::string_view Original;
  std::vector<TEdit> Edits;
};

// --- vCard and iCalendar -------------------------------------------------------------------------

// The content lines of one component, from its BEGIN line to its END line, and the first line of
// each name found at the component's own level (not inside a nested BEGIN ... END).
struct TComponent {
  std::vector<TContentLine> Lines;
  std::size_t BeginIndex = 0;
  std::size_t EndIndex = 0;  // the END line

  // Returns a pointer into Lines, valid as long as the component is neither changed nor destroyed,
  // or nullptr when the name is missing. Counting the depth keeps the DESCRIPTION of an alarm
  // inside an event from being taken for the event's own.
  const TContentLine* First(std::string_view Name) const {
    int Depth = 0;
    for (std::size_t I = BeginIndex + 1; I < EndIndex; ++I) {
      const TContentLine& Line = Lines[I];
      if (Line.Name == "BEGIN") {
        ++Depth;
      } else if (Line.Name == "END") {
        --Depth;
      } else if (Depth == 0 && Line.Name == Name) {
        return &Line;
      }
    }
    return nullptr;
  }
};

// Finds the first BEGIN of Kind at any depth, so a VEVENT inside a VCALENDAR is found, and then
// the END that closes it. Nested components are matched by counting alone; the value of an END
// line is not compared. Gives nothing when the BEGIN or its END is missing.
std::optional<TComponent> FindComponent(std::string_view Text, std::string_view Kind) {
  TComponent Found;
  Found.Lines = ReadContentLines(Text);
  const auto& Lines = Found.Lines;
  std::size_t I = 0;
  while (I < Lines.size() && !(Lines[I].Name == "BEGIN" && EqualNoCase(Lines[I].Value, Kind))) {
    ++I;
  }
  if (I == Lines.size()) {
    return std::nullopt;
  }
  Found.BeginIndex = I;
  int Depth = 0;
  for (++I; I < Lines.size(); ++I) {
    if (Lines[I].Name == "BEGIN") {
      ++Depth;
    } else if (Lines[I].Name == "END") {
      // At depth 0 this END closes the component itself; otherwise it closes a nested one.
      if (Depth == 0) {
        Found.EndIndex = I;
        return Found;
      }
      --Depth;
    }
  }
  return std::nullopt;
}

// Edits of one component's lines.
class TLineEditor {
 public:
  TLineEditor(std::string_view Text, const TComponent& Component)
      : Component(Component), Patch(Text) {
    // Component is held by reference and must outlive the editor. Added lines take the line break
    // of the BEGIN line, or CRLF when it has none, and go right before the END line.
    const TContentLine& End = Component.Lines[Component.EndIndex];
    const TContentLine& Begin = Component.Lines[Component.BeginIndex];
    NewLineBreak = Begin.Break.empty() ? std::string("\r\n") : Begin.Break;
    InsertAt = End.Begin;
  }

  // vCard 2.1 has no escapes but "\;", and writes line breaks and any byte beyond ASCII in
  // quoted-printable, with a CHARSET: as phones export it.
  bool Version21 = false;

  // Sets the first line of Name to Value (already escaped), removes it when Value is empty, or
  // adds NAME:Value before END when there is no such line.
  void Set(std::string_view Name, const std::string& Value) {
    // Looks the line up in the component as it was read, not as edited so far, so a name is to be
    // set only once for each editor: a second call would record a further edit of the same span,
    // or a second new line.
    const TContentLine* Line = Component.First(Name);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // fail the comparison with 0x80.
    const bool NeedsQuotedPrintable =
        Version21 && std::any_of(Value.begin(), Value.end(), [](char C) {
          return C == '\r' || C == '\n' || static_cast<unsigned char>(C) >= 0x80;
        });
    if (Line == nullptr) {
      if (!Value.empty()) {
        const std::string Head =
            std::string(Name) +
            (NeedsQuotedPrintable ? ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE" : "");
        // New lines share one insertion point and so come out in the order of the calls. They have
        // no earlier form to follow and are written unfolded.
        Patch.Insert(InsertAt,
                     WriteContentLine(Head, Value, NewLineBreak, false, NeedsQuotedPrintable));
      }
      return;
    }
    if (Value.empty()) {
      Patch.Replace(Line->Begin, Line->End, {});
      return;
    }
    std::string Break = Line->Break;
    if (Break.empty() && Line->End < Component.Lines[Component.EndIndex].Begin) {
      Break = NewLineBreak;
    }
    // The value is written as UTF-8: a CHARSET that says otherwise is set to UTF-8.
    std::string Head = Line->Head;
    if (!Line->Charset.empty() && !EqualNoCase(Line->Charset, "UTF-8")) {
      // The search starts at the first ';', so that the property name is not matched by chance.
      // "NOTE;CHARSET=ISO-8859-1" becomes "NOTE;CHARSET=UTF-8"; when nothing is found the head
      // stays as it is.
      const std::size_t At = Head.find(Line->Charset, Head.find(';'));
      if (At != std::string::npos) {
        Head.replace(At, Line->Charset.size(), "UTF-8");
      }
    }
    bool QuotedPrintable = Line->QuotedPrintable;
    // A line already in quoted-printable stays so even if the new value would not need it.
    // Otherwise the parameters are added, with CHARSET only where there is none, so that it does
    // not appear twice.
    if (NeedsQuotedPrintable && !QuotedPrintable) {
      Head += Line->Charset.empty() ? ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE"
                                    : ";ENCODING=QUOTED-PRINTABLE";
      QuotedPrintable = true;
    }
    // The new line is folded if the old one was, and keeps its other parameters through Head.
    Patch.Replace(Line->Begin, Line->End,
                  WriteContentLine(Head, Value, Break, Line->Folded, QuotedPrintable));
  }

  // The line Name's value as written, or nullptr.
  const TContentLine* Line(std::string_view Name) const { return Component.First(Name); }

  std::string Apply() { return Patch.Apply(); }

 private:
  const TComponent& Component;
  TPatch Patch;
  std::string NewLineBreak;
  std::size_t InsertAt = 0;
};

// Sets only the fields that differ, so that photos, further numbers and properties unknown here
// stay as they were written. Gives nothing when Text has no complete VCARD.
std::optional<std::string> ReviseContact(std::string_view Text, const TContact& Before,
                                         const TContact& After) {
  const std::optional<TComponent> Card = FindComponent(Text, "VCARD");
  if (!Card) {
    return std::nullopt;
  }
  TLineEditor Editor(Text, *Card);
  const TContentLine* Version = Editor.Line("VERSION");
  // Has to come before the first Set: both Text3 and the choice of quoted-printable in Set read
  // it. A card without VERSION is treated as one later than 2.1.
  Editor.Version21 = Version != nullptr && Version->Value == "2.1";
  // A text value, escaped as the card's version has it.
  const auto Text3 = [&Editor](const std::string& Value) {
    if (!Editor.Version21) {
      return EscapeText(Value);
    }
    std::string Out;
    // In version 2.1, "a;b" becomes "a\;b" and line breaks become CRLF left raw in the value,
    // which makes Set write the line in quoted-printable.
    for (const char C : ReplaceLineEnds(Value, "\r\n")) {
      Out += C == ';' ? std::string("\\;") : std::string(1, C);
    }
    return Out;
  };
  if (Before.Name != After.Name) {
    // FN and N hold the same name in two forms, so both are rewritten together.
    Editor.Set("FN", Text3(After.Name));
    // N's other components (prefixes, additional names, suffixes) no longer match a new name.
    Editor.Set("N", StructuredName(After.Name));
  }
  if (Before.Phone != After.Phone) {
    // A TEL written as a tel: URI stays one, with the number in tel: form; any other keeps the
    // number as text. The empty case is tested first, since "tel:" alone would not be empty and
    // Set would keep the line.
    const TContentLine* Line = Editor.Line("TEL");
    const bool Uri = Line != nullptr && StartsNoCase(Line->Value, "tel:");
    Editor.Set("TEL", After.Phone.empty() ? std::string()
                      : Uri               ? "tel:" + TelNumber(After.Phone)
                                          : Text3(After.Phone));
  }
  if (Before.Email != After.Email) {
    Editor.Set("EMAIL", Text3(After.Email));
  }
  if (Before.Org != After.Org) {
    Editor.Set("ORG", Text3(After.Org));
  }
  if (Before.Title != After.Title) {
    Editor.Set("TITLE", Text3(After.Title));
  }
  if (Before.Url != After.Url) {
    Editor.Set("URL", After.Url);  // a URI value, not text
  }
  if (Before.Address != After.Address) {
    // ADR has seven components parted by ';', and the whole address goes into the third, the
    // street: ";;Calle Mayor 1;;;;". An empty address is passed on as an empty value, as the
    // separators alone would keep Set from removing the line.
    Editor.Set("ADR", After.Address.empty() ? std::string() : ";;" + Text3(After.Address) + ";;;;");
  }
  if (Before.Note != After.Note) {
    Editor.Set("NOTE", Text3(After.Note));
  }
  return Editor.Apply();
}

// Works like ReviseContact on the first VEVENT. A calendar around it, its UID and its alarms lie
// outside the edited lines and stay.
std::optional<std::string> ReviseEvent(std::string_view Text, const TEvent& Before,
                                       const TEvent& After) {
  const std::optional<TComponent> Event = FindComponent(Text, "VEVENT");
  if (!Event) {
    return std::nullopt;
  }
  TLineEditor Editor(Text, *Event);
  if (Before.Summary != After.Summary) {
    Editor.Set("SUMMARY", EscapeText(After.Summary));
  }
  if (Before.Start != After.Start) {
    Editor.Set("DTSTART", FormatICalDateTime(After.Start));
  }
  if (Before.End != After.End) {
    // An end that was taken away gives an empty value, which removes the DTEND line.
    Editor.Set("DTEND", After.End ? FormatICalDateTime(*After.End) : std::string());
  }
  if (Before.Location != After.Location) {
    Editor.Set("LOCATION", EscapeText(After.Location));
  }
  if (Before.Description != After.Description) {
    Editor.Set("DESCRIPTION", EscapeText(After.Description));
  }
  return Editor.Apply();
}

// --- WIFI: ---------------------------------------------------------------------------------------

std::string EscapeWifi(std::string_view Value) {
  std::string Out;
  for (const char C : Value) {
    // These characters have a meaning in a WIFI: text. Unescaped, the ';' in a password "a;b"
    // would end the field after "a".
    if (C == '\\' || C == ';' || C == ',' || C == ':' || C == '"') {
      Out += '\\';
    }
    Out += C;
  }
  return Out;
}

struct TWifiField {
  // The key is kept as written and compared case-blind. The positions count from the start of the
  // whole text: "WIFI:S:Casa;" gives Begin 5, ValueBegin 7, ValueEnd 11 and End 12.
  std::string Key;
  std::size_t Begin = 0;       // the key's first character
  std::size_t ValueBegin = 0;  // after the ':'
  std::size_t ValueEnd = 0;    // the ';' or the end of the text
  std::size_t End = 0;         // past the ';'
};

// The KEY:VALUE fields of a WIFI: text, as ParseWifi cuts them.
std::vector<TWifiField> WifiFields(std::string_view Text) {
  std::vector<TWifiField> Fields;
  std::size_t I = 5;  // WIFI:
  while (I < Text.size()) {
    TWifiField Field;
    Field.Begin = I;
    while (I < Text.size() && Text[I] != ':' && Text[I] != ';') {
      Field.Key += Text[I++];
    }
    // A piece without ':' is no field and is passed over, such as the empty one before the last
    // ';' of a closing ";;".
    if (I >= Text.size() || Text[I] == ';') {
      ++I;
      continue;
    }
    Field.ValueBegin = ++I;
    while (I < Text.size() && Text[I] != ';') {
      I += Text[I] == '\\' ? 2 : 1;
    }
    Field.ValueEnd = std::min(I, Text.size());
    Field.End = std::min(I + 1, Text.size());
    I = Field.End;
    Fields.push_back(std::move(Field));
  }
  return Fields;
}

std::string ReviseWifi(std::string_view Text, const TWifi& Before, const TWifi& After) {
  const std::vector<TWifiField> Fields = WifiFields(Text);
  const auto Find = [&](std::string_view Key) -> const TWifiField* {
    for (const TWifiField& Field : Fields) {
      if (EqualNoCase(Field.Key, Key)) {
        return &Field;
      }
    }
    return nullptr;
  };
  TPatch Patch(Text);
  // New fields go after the last one, which may lack its ';'.
  std::size_t Append = 5;
  std::string Lead;
  if (!Fields.empty()) {
    Append = Fields.back().End;
    // The two are equal only when the text ran out before a ';'. "WIFI:S:Casa" then needs one
    // before an added field: "WIFI:S:Casa;P:secret;".
    if (Fields.back().End == Fields.back().ValueEnd) {
      Lead = ";";
    }
  }
  const auto Set = [&](std::string_view Key, const std::string& Value, bool Keep) {
    // An existing field is removed whole when Keep is false, and otherwise gets the new value
    // under its old key. A missing field is added only when Keep is true.
    const TWifiField* Field = Find(Key);
    if (Field != nullptr && !Keep) {
      Patch.Replace(Field->Begin, Field->End, {});
    } else if (Field != nullptr) {
      Patch.Replace(Field->ValueBegin, Field->ValueEnd, Value);
    } else if (Keep) {
      Patch.Insert(Append, Lead + std::string(Key) + ':' + Value + ';');
      // Each added field ends in its own ';', so only the first one needs the lead.
      Lead.clear();
    }
  };
  // Comes before the other fields because a new T goes in at 5, where the first field begins. If
  // that field is removed too, the insertion has to be recorded first for TPatch to apply both.
  if (Before.Security != After.Security) {
    const TWifiField* Type = Find("T");
    if (Type == nullptr) {
      Patch.Insert(5, "T:" + std::string(TypeWord(After.Security)) + ';');
    } else {
      Patch.Replace(Type->ValueBegin, Type->ValueEnd, std::string(TypeWord(After.Security)));
    }
  }
  if (Before.Ssid != After.Ssid) {
    Set("S", EscapeWifi(After.Ssid), true);
  }
  if (Before.Password != After.Password) {
    // An emptied password removes the P field instead of leaving "P:;" behind.
    Set("P", EscapeWifi(After.Password), !After.Password.empty());
  }
  if (Before.Hidden != After.Hidden) {
    // An H field that is there stays and has its value changed; without one, H is added only for a
    // hidden network.
    const TWifiField* Hidden = Find("H");
    if (Hidden != nullptr) {
      Patch.Replace(Hidden->ValueBegin, Hidden->ValueEnd, After.Hidden ? "true" : "false");
    } else {
      Set("H", "true", After.Hidden);
    }
  }
  return Patch.Apply();
}

// --- mailto: ------------------------------------------------------------------------------------

struct TQueryPair {
  // A view into the text being revised, so a pair must not outlive it.
  std::string_view Name;
  std::size_t Begin = 0;       // the name's first character
  std::size_t ValueBegin = 0;  // after the '='
  std::size_t End = 0;         // the '&', the '#' or the end
  bool HasValue = false;       // false for a pair without '='
};

std::string ReviseEmail(std::string_view Text, const TEmail& Before, const TEmail& After) {
  // std::min turns npos, "not found", into the end of the text, here and below. A '?' after the
  // '#' belongs to the fragment and does not start a query.
  const std::size_t Fragment = std::min(Text.find('#'), Text.size());
  const std::size_t AddressBegin = 7;  // mailto:
  const std::size_t Question = std::min(Text.find('?', AddressBegin), Fragment);
  std::vector<TQueryPair> Pairs;
  for (std::size_t At = Question + 1; At < Fragment;) {
    TQueryPair Pair;
    Pair.Begin = At;
    Pair.End = std::min(Text.find('&', At), Fragment);
    const std::size_t Equals = std::min(Text.find('=', At), Pair.End);
    Pair.Name = Text.substr(At, Equals - At);
    Pair.HasValue = Equals < Pair.End;
    Pair.ValueBegin = std::min(Equals + 1, Pair.End);
    Pairs.push_back(Pair);
    At = Pair.End + 1;
  }
  const auto Find = [&](std::string_view Name) -> const TQueryPair* {
    for (const TQueryPair& Pair : Pairs) {
      if (Pair.HasValue && EqualNoCase(Pair.Name, Name)) {
        return &Pair;
      }
    }
    return nullptr;
  };
  TPatch Patch(Text);
  std::size_t Removed = 0;
  const std::size_t Kept = Pairs.size();
  const auto Set = [&](std::string_view Name, const std::string& Value) {
    const TQueryPair* Pair = Find(Name);
    if (Pair != nullptr && !Value.empty()) {
      Patch.Replace(Pair->ValueBegin, Pair->End, Value);
    } else if (Pair != nullptr) {
      // The pair with the '&' after it, or before it when it is the last.
      const bool Last = Pair->End >= Fragment;
      Patch.Replace(Last && Pair->Begin > Question + 1 ? Pair->Begin - 1 : Pair->Begin,
                    Last ? Pair->End : Pair->End + 1, {});
      ++Removed;
    } else if (!Value.empty()) {
      const bool Any = Question < Fragment;
      Patch.Insert(Fragment, (Any ? (Question + 1 < Fragment ? "&" : "") : "?") +
                                 std::string(Name) + '=' + Value);
    }
  };
  if (Before.To != After.To) {
    const TQueryPair* ToPair = Find("to");
    const std::string Encoded = PercentEncode(After.To, "@+,");
    if (Question > AddressBegin || ToPair == nullptr) {
      Patch.Replace(AddressBegin, Question, Encoded);
    } else {
      Patch.Replace(ToPair->ValueBegin, ToPair->End, Encoded);
    }
  }
  if (Before.Subject != After.Subject) {
    Set("subject", PercentEncode(After.Subject));
  }
  if (Before.Body != After.Body) {
    // The breaks are made CRLF before encoding, since mailto: writes a line break as %0D%0A and
    // none is left to find afterwards.
    Set("body", PercentEncode(ReplaceLineEnds(After.Body, "\r\n")));
  }
  std::string Out = Patch.Apply();
  if (Kept > 0 && Removed == Kept) {
    // Every pair gone: no '?' left alone.
    const std::size_t Mark = Out.find('?');
    if (Mark != std::string::npos && (Mark + 1 == Out.size() || Out[Mark + 1] == '#')) {
      Out.erase(Mark, 1);
    }
  }
  return Out;
}

// --- SMSTO: and geo: ----------------------------------------------------------------------------

std::optional<std::string> ReviseSms(std::string_view Text, const TSms& Before, const TSms& After) {
  // Only the two markers can come here, as Revise has already parsed the text as an SMS. The
  // length also serves to copy the marker back in its own spelling.
  const std::size_t Marker = StartsNoCase(Text, "SMSTO:") ? 6 : 4;
  // The first ':' or '?' tells the form: in "SMSTO:600:Hola?" the ':' comes first, so the '?' is
  // part of the message.
  const std::size_t Cut = Text.find_first_of(":?", Marker);
  if (Cut != std::string_view::npos && Text[Cut] == '?') {
    return std::nullopt;  // the sms: URI
  }
  const std::size_t NumberEnd = std::min(Cut, Text.size());
  std::string Number(Text.substr(Marker, NumberEnd - Marker));
  std::string Message(Cut == std::string_view::npos ? std::string_view() : Text.substr(Cut + 1));
  if (Before.Number != After.Number) {
    Number = DialNumber(After.Number);
  }
  if (Before.Message != After.Message) {
    Message = After.Message;
  }
  // The ':' is left out only if the text had none and there is still no message: "SMS:600" with a
  // new number stays without it, and "SMSTO:600:" keeps it.
  return std::string(Text.substr(0, Marker)) + Number +
         (Cut == std::string_view::npos && Message.empty() ? "" : ":") + Message;
}

std::string WithoutPlus(const std::string& Value) {
  return !Value.empty() && Value[0] == '+' ? Value.substr(1) : Value;
}

std::string ReviseGeo(std::string_view Text, const TGeo& Before, const TGeo& After) {
  const std::size_t Begin = 4;  // geo:
  // Head is where the parameters or the query begin, and the limits keep each position within it.
  // "geo:40.4,-3.7,650;u=10" gives Comma 8, LonEnd 13 and Head 17, so the altitude and the u= lie
  // outside both replaced spans and stay.
  const std::size_t Head = std::min(Text.find_first_of(";?", Begin), Text.size());
  const std::size_t Comma = std::min(Text.find(',', Begin), Head);
  const std::size_t LonEnd = std::min(Text.find(',', std::min(Comma + 1, Head)), Head);
  TPatch Patch(Text);
  if (Before.Latitude != After.Latitude) {
    Patch.Replace(Begin, Comma, WithoutPlus(After.Latitude));
  }
  if (Before.Longitude != After.Longitude) {
    Patch.Replace(std::min(Comma + 1, Head), LonEnd, WithoutPlus(After.Longitude));
  }
  return Patch.Apply();
}

// True when Back, the revised text's fields, is After; but a field that the edit emptied may come
// back from a later line of its name (the second TEL of a card once the first is removed).
template <typename T, std::size_t N>
bool SameBut(const T& Before, T After, const T& Back, std::string T::*const (&Fields)[N]) {
  // After is a copy and can be adjusted: where the edit emptied a field, whatever came back is
  // accepted. A field that was empty before, or is not empty now, still has to match exactly.
  for (std::string T::*Field : Fields) {
    if ((After.*Field).empty() && !(Before.*Field).empty()) {
      After.*Field = Back.*Field;
    }
  }
  return After == Back;
}

// Before and Back must hold the kind of After, or std::get throws. Revise compares the first two,
// and the edits leave the marker at the start of the text in place.
bool ReadsBackAs(const TPayload& Before, const TPayload& After, const TPayload& Back) {
  if (const auto* Contact = std::get_if<TContact>(&After)) {
    // The name is not in this list, so it has to come back exactly.
    static constexpr std::string TContact::*FIELDS[] = {
        &TContact::Phone, &TContact::Email,   &TContact::Org, &TContact::Title,
        &TContact::Url,   &TContact::Address, &TContact::Note};
    return SameBut(std::get<TContact>(Before), *Contact, std::get<TContact>(Back), FIELDS);
  }
  if (const auto* Event = std::get_if<TEvent>(&After)) {
    static constexpr std::string TEvent::*FIELDS[] = {&TEvent::Location, &TEvent::Description};
    TEvent Expected = *Event;
    // End is no string and is handled apart from SameBut: once removed, it may come back from a
    // second DTEND line.
    if (!Expected.End && std::get<TEvent>(Before).End) {
      Expected.End = std::get<TEvent>(Back).End;
    }
    return SameBut(std::get<TEvent>(Before), Expected, std::get<TEvent>(Back), FIELDS);
  }
  return After == Back;
}

}  // namespace

// Puts the edited fields into the original text so that the rest stays as written. It parses the
// original, composes the edited payload afresh, lets the function for the kind patch the text, and
// parses the patched text again. That text is returned only when it reads back as the edited
// payload; otherwise the composed one is, so a patch that does not work out costs the old layout
// and not the edit.
TResult<std::string> Revise(std::string_view Original, const TPayload& Edited) {
  const TResult<TPayload> Before = ParseAny(Original);
  if (!Before) {
    return Before.Errors();
  }
  // The std::get calls below rely on both holding the same kind.
  if (KindOf(Before.Value()) != KindOf(Edited)) {
    return MakeError("", TProblem::NotThisKind, "the text is a payload of another kind");
  }
  TPayload After = Edited;
  if (auto* Email = std::get_if<TEmail>(&After)) {
    // Cc and Bcc are always those of the original, whatever Edited holds, and ReviseEmail has no
    // step for them.
    Email->Cc = std::get<TEmail>(Before.Value()).Cc;
    Email->Bcc = std::get<TEmail>(Before.Value()).Bcc;
  }
  // Serves twice: its errors refuse an invalid edit before any patching, and its text is what is
  // returned when patching fails.
  TResult<std::string> Composed = Compose(After);
  if (!Composed) {
    return Composed;
  }
  // Nothing changed, so the text goes back byte for byte, where the composed one could differ in
  // layout.
  if (Before.Value() == After) {
    return std::string(Original);
  }
  // Stays empty for a phone payload, which has no branch here, and when a function finds no place
  // to patch; both end in the composed text.
  std::optional<std::string> Revised;
  if (const auto* Contact = std::get_if<TContact>(&After)) {
    Revised = ReviseContact(Original, std::get<TContact>(Before.Value()), *Contact);
  } else if (const auto* Event = std::get_if<TEvent>(&After)) {
    Revised = ReviseEvent(Original, std::get<TEvent>(Before.Value()), *Event);
  } else if (const auto* Wifi = std::get_if<TWifi>(&After)) {
    Revised = ReviseWifi(Original, std::get<TWifi>(Before.Value()), *Wifi);
  } else if (const auto* Email = std::get_if<TEmail>(&After)) {
    Revised = ReviseEmail(Original, std::get<TEmail>(Before.Value()), *Email);
  } else if (const auto* Sms = std::get_if<TSms>(&After)) {
    Revised = ReviseSms(Original, std::get<TSms>(Before.Value()), *Sms);
  } else if (const auto* Geo = std::get_if<TGeo>(&After)) {
    Revised = ReviseGeo(Original, std::get<TGeo>(Before.Value()), *Geo);
  }
  if (Revised) {
    const TResult<TPayload> Back = ParseAny(*Revised);
    if (Back && ReadsBackAs(Before.Value(), After, Back.Value())) {
      return *Revised;
    }
  }
  return Composed;
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/Event.h"

#include <algorithm>
#include <cstddef>

#include "payload/ContentLines.h"
#include "payload/Text.h"

namespace tavolux::payload {

namespace {

// A DTSTART or DTEND line's time, refusing the forms TEvent cannot hold.
TResult<TDateTime> ReadTime(std::string_view Field, const TContentLine& Line) {
  // ParamNames holds capitals, so Name has to be given in capitals too.
  const auto Has = [&](std::string_view Name) {
    return std::find(Line.ParamNames.begin(), Line.ParamNames.end(), Name) != Line.ParamNames.end();
  };
  if (Has("TZID")) {
    return MakeError(std::string(Field), TProblem::Unsupported,
                     "a time in a named zone (TZID) cannot be converted");
  }
  // Told apart by length rather than by the VALUE parameter, so a bare 20261224 gets this clearer
  // error too, instead of one about its shape.
  if (Line.Value.size() == 8) {  // VALUE=DATE: YYYYMMDD
    return MakeError(std::string(Field), TProblem::Unsupported,
                     "an all-day date without a time is not supported");
  }
  return ParseICalDateTime(Field, Line.Value);
}

}  // namespace

std::vector<TPayloadError> Validate(const TEvent& Event) {
  std::vector<TPayloadError> Errors;
  CheckRequired(Errors, "summary", Event.Summary);
  CheckText(Errors, "summary", Event.Summary, TLineBreaks::Refused);
  CheckText(Errors, "location", Event.Location, TLineBreaks::Allowed);
  CheckText(Errors, "description", Event.Description, TLineBreaks::Allowed);
  // Kept for the comparison below: an end is not reported as early against a start that is itself
  // wrong.
  const bool StartReal = IsReal(Event.Start);
  if (!StartReal) {
    Errors.push_back(MakeError("start", TProblem::OutOfRange, "is not a real date and time"));
  }
  if (Event.End) {
    if (!IsReal(*Event.End)) {
      Errors.push_back(MakeError("end", TProblem::OutOfRange, "is not a real date and time"));
    } else if (Event.End->Utc != Event.Start.Utc) {
      Errors.push_back(MakeError("end", TProblem::Conflict,
                                 "must have a zone when the start has one, and only then"));
    } else if (StartReal && *Event.End < Event.Start) {
      Errors.push_back(MakeError("end", TProblem::EndBeforeStart, "is before the start"));
    }
  }
  return Errors;
}

TResult<std::string> Compose(const TEvent& Event) {
  if (auto Errors = Validate(Event); !Errors.empty()) {
    return Errors;
  }
  std::string Out;
  AppendLine(Out, "BEGIN", "VEVENT");
  // EscapeText also turns line breaks into \n, so a location or description of several lines still
  // takes up one content line.
  AppendLine(Out, "SUMMARY", EscapeText(Event.Summary));
  AppendLine(Out, "DTSTART", FormatICalDateTime(Event.Start));
  if (Event.End) {
    AppendLine(Out, "DTEND", FormatICalDateTime(*Event.End));
  }
  if (!Event.Location.empty()) {
    AppendLine(Out, "LOCATION", EscapeText(Event.Location));
  }
  if (!Event.Description.empty()) {
    AppendLine(Out, "DESCRIPTION", EscapeText(Event.Description));
  }
  AppendLine(Out, "END", "VEVENT");
  return Out;
}

TResult<TEvent> ParseEvent(std::string_view Text) {
  const std::vector<TContentLine> Lines = ReadContentLines(Text);
  // With a calendar around it, the event need not come first: the search below passes over
  // whatever precedes BEGIN:VEVENT, such as a time zone component.
  const bool Calendar = !Lines.empty() && Lines.front().Name == "BEGIN" &&
                        EqualNoCase(Lines.front().Value, "VCALENDAR");
  // Finds the first event only; the loop ends at its END, so later events in the calendar are not
  // read.
  const auto Begin = std::find_if(Lines.begin(), Lines.end(), [](const TContentLine& Line) {
    return Line.Name == "BEGIN" && EqualNoCase(Line.Value, "VEVENT");
  });
  if (Lines.empty() || (Begin != Lines.begin() && !Calendar) || Begin == Lines.end()) {
    return MakeError("", TProblem::NotThisKind,
                     "an event payload starts with BEGIN:VEVENT or BEGIN:VCALENDAR");
  }
  TEvent Event;
  bool Ended = false;
  bool HasStart = false;
  // Seen, Texts and NAMES share one index, so a new text property needs an entry in each and a
  // higher bound in the loop that uses them.
  bool Seen[3] = {};
  std::string* Texts[3] = {&Event.Summary, &Event.Location, &Event.Description};
  constexpr std::string_view NAMES[3] = {"SUMMARY", "LOCATION", "DESCRIPTION"};
  for (auto Line = Begin + 1; Line != Lines.end() && !Ended; ++Line) {
    if (Line->Name == "END") {
      // An END of some other name leaves Ended false, and reading goes on.
      Ended = EqualNoCase(Line->Value, "VEVENT");
    } else if (Line->Name == "DTSTART" && !HasStart) {
      TResult<TDateTime> Start = ReadTime("start", *Line);
      if (!Start) {
        return Start.Errors();
      }
      Event.Start = Start.Value();
      HasStart = true;
    } else if (Line->Name == "DTEND" && !Event.End) {
      TResult<TDateTime> End = ReadTime("end", *Line);
      if (!End) {
        return End.Errors();
      }
      Event.End = End.Value();
    } else if (Line->Name == "BEGIN") {
      // A component inside the event (VALARM): skip it whole.
      const std::string Name = Line->Value;
      // Looks one line ahead and stops in front of the matching END. Without this skip, an alarm's
      // DESCRIPTION could be taken for that of the event.
      while (Line + 1 != Lines.end() &&
             !((Line + 1)->Name == "END" && EqualNoCase((Line + 1)->Value, Name))) {
        ++Line;
      }
      // Steps onto the END, which the outer loop then passes, so it is not read as an END of the
      // event. If there is none, the lines run out and the event counts as unfinished.
      if (Line + 1 != Lines.end()) {
        ++Line;
      }
    } else {
      // Properties with other names match nothing here and are dropped. The first of each name
      // wins, even when its value is empty.
      for (std::size_t K = 0; K < 3; ++K) {
        if (Line->Name == NAMES[K] && !Seen[K]) {
          Seen[K] = true;
          *Texts[K] = UnescapeText(Line->Value);
        }
      }
    }
  }
  // Catches text that was cut off, which could otherwise pass as a complete event with fields
  // missing.
  if (!Ended) {
    return MakeError("", TProblem::Malformed, "the event has no END:VEVENT");
  }
  if (!HasStart) {
    return MakeError("start", TProblem::MissingKey, "the event has no DTSTART");
  }
  // The same rules as for Compose, so an event that was read can also be written again.
  if (auto Errors = Validate(Event); !Errors.empty()) {
    return Errors;
  }
  return Event;
}

}  // namespace tavolux::payload

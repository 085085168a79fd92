// SPDX-License-Identifier: MIT
#include "payload/ContentLines.h"

#include <algorithm>
#include <cstddef>

namespace tavolux::payload {

namespace {

std::string Upper(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out) {
    if (C >= 'a' && C <= 'z') {
      C = static_cast<char>(C - 'a' + 'A');
    }
  }
  return Out;
}

bool IsBreak(char C) {
  return C == '\r' || C == '\n';
}

// The line with its name, parameters and value; false when it has no ':' outside quotes.
bool SplitLine(std::string_view Line, TContentLine& Out) {
  std::size_t Colon = 0;
  bool Quoted = false;
  for (; Colon < Line.size(); ++Colon) {
    if (Line[Colon] == '"') {
      Quoted = !Quoted;
    } else if (Line[Colon] == ':' && !Quoted) {
      break;
    }
  }
  if (Colon >= Line.size()) {
    return false;
  }
  const std::string_view Head = Line.substr(0, Colon);
  Out.Head = std::string(Head);
  std::string_view Name = Head.substr(0, Head.find(';'));
  if (const std::size_t Dot = Name.rfind('.'); Dot != std::string_view::npos) {
    Name.remove_prefix(Dot + 1);
  }
  Out.Name = Upper(Name);
  Out.Params = std::string(Head.substr(std::min(Head.find(';'), Head.size())));
  Out.ParamNames.clear();
  for (std::size_t At = Head.find(';'); At != std::string_view::npos; At = Head.find(';', At + 1)) {
    const std::string_view Param = Head.substr(At + 1);
    Out.ParamNames.push_back(Upper(Param.substr(0, Param.find_first_of("=;"))));
  }
  Out.Value = std::string(Line.substr(Colon + 1));
  return true;
}

}  // namespace

std::vector<TContentLine> ReadContentLines(std::string_view Text) {
  std::vector<TContentLine> Lines;
  std::string Line;
  std::size_t I = 0;
  std::size_t Begin = 0;
  std::size_t BreakAt = 0;
  bool Folded = false;
  const auto Flush = [&] {
    TContentLine Parsed;
    if (SplitLine(Line, Parsed)) {
      Parsed.Begin = Begin;
      Parsed.End = I;
      Parsed.Break = std::string(Text.substr(BreakAt, I - BreakAt));
      Parsed.Folded = Folded;
      Lines.push_back(std::move(Parsed));
    }
    Line.clear();
    Begin = I;
    Folded = false;
  };
  while (I < Text.size()) {
    if (!IsBreak(Text[I])) {
      Line += Text[I++];
      continue;
    }
    BreakAt = I;
    I += (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ? 2 : 1;
    if (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t')) {
      ++I;  // a folded line goes on
      Folded = true;
      continue;
    }
    Flush();
  }
  BreakAt = I;
  Flush();
  return Lines;
}

std::string WriteContentLine(std::string_view Head, std::string_view Value, std::string_view Break,
                             bool Folded) {
  const std::string Line = std::string(Head) + ':' + std::string(Value);
  if (!Folded) {
    return Line + std::string(Break);
  }
  constexpr std::size_t OCTETS = 75;
  const std::string_view Fold = Break.empty() ? std::string_view("\r\n") : Break;
  std::string Out;
  std::size_t Start = 0;
  std::size_t Room = OCTETS;
  while (Line.size() - Start > Room) {
    std::size_t Cut = Start + Room;
    while (Cut > Start + 1 && (static_cast<unsigned char>(Line[Cut]) & 0xC0) == 0x80) {
      --Cut;  // not inside a UTF-8 sequence
    }
    Out += Line.substr(Start, Cut - Start);
    Out += Fold;
    Out += ' ';
    Start = Cut;
    Room = OCTETS - 1;  // the blank counts
  }
  Out += Line.substr(Start);
  return Out + std::string(Break);
}

std::string EscapeText(std::string_view Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    if (C == '\r' || C == '\n') {
      if (C == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') {
        ++I;
      }
      Out += "\\n";
      continue;
    }
    if (C == '\\' || C == ';' || C == ',') {
      Out += '\\';
    }
    Out += C;
  }
  return Out;
}

std::string UnescapeText(std::string_view Value) {
  std::string Out;
  Out.reserve(Value.size());
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] != '\\' || I + 1 >= Value.size()) {
      Out += Value[I];
      continue;
    }
    const char Next = Value[I + 1];
    if (Next == 'n' || Next == 'N') {
      Out += '\n';
      ++I;
    } else if (Next == '\\' || Next == ';' || Next == ',' || Next == ':') {
      Out += Next;
      ++I;
    } else {
      Out += '\\';
    }
  }
  return Out;
}

std::vector<std::string> SplitComponents(std::string_view Value) {
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  for (std::size_t I = 0; I <= Value.size(); ++I) {
    if (I == Value.size() || Value[I] == ';') {
      Parts.push_back(UnescapeText(Value.substr(Start, I - Start)));
      Start = I + 1;
    } else if (Value[I] == '\\' && I + 1 < Value.size()) {
      ++I;  // the escaped character is never a separator
    }
  }
  return Parts;
}

void AppendLine(std::string& Out, std::string_view Name, std::string_view Value) {
  Out += Name;
  Out += ':';
  Out += Value;
  Out += "\r\n";
}

}  // namespace tavolux::payload

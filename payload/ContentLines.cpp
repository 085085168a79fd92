// SPDX-License-Identifier: MIT
#include "payload/ContentLines.h"

#include <algorithm>
#include <cstddef>

namespace tavolux::payload {

namespace {

// Changes only a to z and ignores the locale, so the bytes of a UTF-8 sequence pass through
// unchanged.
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

// The -1 lets DecodeQuotedPrintable test both digits before it does arithmetic with them.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') {
    return C - '0';
  }
  if (C >= 'A' && C <= 'F') {
    return C - 'A' + 10;
  }
  if (C >= 'a' && C <= 'f') {
    return C - 'a' + 10;
  }
  return -1;
}

// True when the parameters of Line (up to its first ':') say quoted-printable.
bool IsQuotedPrintable(std::string_view Line) {
  const std::string Head = Upper(Line.substr(0, Line.find(':')));
  // At steps from one ';' to the next, so the property name before the first is not tested. A
  // parameter must match whole: in "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE" the second one
  // does.
  for (std::size_t At = Head.find(';'); At != std::string::npos; At = Head.find(';', At + 1)) {
    const std::string_view Param = std::string_view(Head).substr(At + 1);
    const std::string_view Word = Param.substr(0, Param.find(';'));
    if (Word == "QUOTED-PRINTABLE" || Word == "ENCODING=QUOTED-PRINTABLE") {
      return true;
    }
  }
  return false;
}

// Decoding cannot fail: an '=' without two hex digits after it is kept as an ordinary character,
// so "=4" and "=ZZ" come out as written. The result is raw bytes, still in the character set of
// the line.
std::string DecodeQuotedPrintable(std::string_view Value) {
  std::string Out;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '=' && I + 2 < Value.size() && HexDigit(Value[I + 1]) >= 0 &&
        HexDigit(Value[I + 2]) >= 0) {
      Out += static_cast<char>(HexDigit(Value[I + 1]) * 16 + HexDigit(Value[I + 2]));
      I += 2;
    } else {
      Out += Value[I];
    }
  }
  return Out;
}

// Windows-1252's characters at 0x80 to 0x9F (0 where it has none); ISO-8859-1 has the C1
// controls there, which no card holds as text.
constexpr char16_t CP1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are the most it writes, which is enough because FromCharset passes only single bytes
// and char16_t table entries. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// Value in a Latin character set made UTF-8; other sets (UTF-8, or ones not known here) as they
// are.
std::string FromCharset(std::string Value, std::string_view Charset) {
  const std::string Set = Upper(Charset);
  if (Set != "ISO-8859-1" && Set != "LATIN1" && Set != "WINDOWS-1252" && Set != "CP1252") {
    return Value;
  }
  std::string Out;
  for (const char Byte : Value) {
    const auto C = static_cast<unsigned char>(Byte);
    // The table serves the ISO-8859-1 names too. Byte 0x80 becomes U+20AC; 0x81 has a 0 in the
    // table and so becomes U+0081. From 0xA0 up, the byte is already the code point.
    if (C >= 0x80 && C < 0xA0 && CP1252[C - 0x80] != 0) {
      AppendUtf8(Out, CP1252[C - 0x80]);
    } else {
      AppendUtf8(Out, C);
    }
  }
  return Out;
}

// The line with its name, parameters and value; false when it has no ':' outside quotes.
bool SplitLine(std::string_view Line, TContentLine& Out) {
  // Quotes are tracked so that a ':' in a quoted parameter does not end the head: X;P="a:b":c has
  // the value c. Out is not written until a colon has been found.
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
  // Without a ';' find gives npos, and substr would throw on it; min turns that into Head.size(),
  // which gives an empty string.
  Out.Params = std::string(Head.substr(std::min(Head.find(';'), Head.size())));
  Out.ParamNames.clear();
  for (std::size_t At = Head.find(';'); At != std::string_view::npos; At = Head.find(';', At + 1)) {
    const std::string_view Param = Head.substr(At + 1);
    Out.ParamNames.push_back(Upper(Param.substr(0, Param.find_first_of("=;"))));
    // "CHARSET=" is 8 characters, so its value starts at 8. With no later ';' the length is npos -
    // 8, which substr cuts to what is there.
    if (Out.ParamNames.back() == "CHARSET" && Param.size() > 8 && Param[7] == '=') {
      Out.Charset = std::string(Param.substr(8, Param.find(';') - 8));
    }
  }
  Out.Value = std::string(Line.substr(Colon + 1));
  Out.QuotedPrintable = IsQuotedPrintable(Line);
  if (Out.QuotedPrintable) {
    Out.Value = DecodeQuotedPrintable(Out.Value);
  }
  // This must follow the quoted-printable decoding: "=E9" in ISO-8859-1 first becomes the byte E9,
  // then C3 A9. The other way round, the conversion would see only ASCII and the E9 would stay
  // raw.
  Out.Value = FromCharset(std::move(Out.Value), Out.Charset);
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
    // CRLF is taken as one break; otherwise the LF would hide the blank that marks a fold.
    I += (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ? 2 : 1;
    // Tested before the fold, because a blank at the start of the line after a soft break is
    // content and must stay.
    if (!Line.empty() && Line.back() == '=' && I < Text.size() && IsQuotedPrintable(Line)) {
      Line.pop_back();  // a quoted-printable soft line break
      Folded = true;
      continue;
    }
    if (I < Text.size() && (Text[I] == ' ' || Text[I] == '\t')) {
      ++I;  // a folded line goes on
      Folded = true;
      continue;
    }
    Flush();
  }
  // A last line without a line end gets an empty Break. When the text does end in a break, Line is
  // empty here and SplitLine drops it.
  BreakAt = I;
  Flush();
  return Lines;
}

std::string WriteContentLine(std::string_view Head, std::string_view Value, std::string_view Break,
                             bool Folded, bool QuotedPrintable) {
  std::string Written;
  if (QuotedPrintable) {
    constexpr char HEX[] = "0123456789ABCDEF";
    for (std::size_t I = 0; I < Value.size(); ++I) {
      const auto C = static_cast<unsigned char>(Value[I]);
      // A blank stays as it is only when something follows it; the last one is written =20.
      if ((C > 0x20 && C < 0x7F && C != '=') || (C == ' ' && I + 1 < Value.size())) {
        Written += static_cast<char>(C);
      } else {
        Written += '=';
        Written += HEX[C >> 4];
        Written += HEX[C & 0xF];
      }
    }
    // Value now views Written, which therefore has to live as long as Value is used.
    Value = Written;
  }
  const std::string Line = std::string(Head) + ':' + std::string(Value);
  if (!Folded) {
    return Line + std::string(Break);
  }
  constexpr std::size_t OCTETS = 75;
  const std::string_view Fold = Break.empty() ? std::string_view("\r\n") : Break;
  std::string Out;
  std::size_t Start = 0;
  // A soft break's '=' takes one octet of the line; a fold's blank one of the next.
  std::size_t Room = QuotedPrintable ? OCTETS - 1 : OCTETS;
  // A plain line of 160 octets is cut into 75, 74 and 11; with the blank in front, the second
  // piece fills 75 again.
  while (Line.size() - Start > Room) {
    std::size_t Cut = Start + Room;
    if (QuotedPrintable) {
      // not inside an =XX
      if (Line[Cut - 1] == '=') {
        Cut -= 1;
      } else if (Cut >= 2 && Line[Cut - 2] == '=') {
        Cut -= 2;
      }
    } else {
      // Steps back while the next piece would start with a continuation byte (10xxxxxx). The bound
      // Start + 1 makes each turn use up at least one octet, so the loop ends even on malformed
      // bytes.
      while (Cut > Start + 1 && (static_cast<unsigned char>(Line[Cut]) & 0xC0) == 0x80) {
        --Cut;  // not inside a UTF-8 sequence
      }
    }
    Out += Line.substr(Start, Cut - Start);
    if (QuotedPrintable) {
      Out += '=';
      Out += Fold;
    } else {
      Out += Fold;
      Out += ' ';
      Room = OCTETS - 1;  // the blank counts
    }
    Start = Cut;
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
      // Only the backslash is written here; the character after it is copied by the next turn.
      Out += '\\';
    }
  }
  return Out;
}

std::vector<std::string> SplitComponents(std::string_view Value) {
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  // Runs one step past the end to store the last part, so an empty value gives one empty part and
  // "a;" gives two.
  for (std::size_t I = 0; I <= Value.size(); ++I) {
    if (I == Value.size() || Value[I] == ';') {
      // Cutting comes before unescaping, since afterwards an escaped ';' would look like a
      // separator: a\;b;c gives "a;b" and "c".
      Parts.push_back(UnescapeText(Value.substr(Start, I - Start)));
      Start = I + 1;
    } else if (Value[I] == '\\' && I + 1 < Value.size()) {
      ++I;  // the escaped character is never a separator
    }
  }
  return Parts;
}

// Value is written as it stands, neither escaped nor folded, so text has to go through EscapeText
// first.
void AppendLine(std::string& Out, std::string_view Name, std::string_view Value) {
  Out += Name;
  Out += ':';
  Out += Value;
  Out += "\r\n";
}

}  // namespace tavolux::payload

// SPDX-License-Identifier: MIT
#include "payload/Text.h"

#include <cstddef>

namespace tavolux::payload {

// Checks and converts payload text byte by byte, with no state kept between calls. The UTF-8 test
// rebuilds each code point from its lead and continuation bytes, then compares it with the least
// value its length may carry. The field checks build on that test and append to the caller's error
// list instead of returning a verdict. Percent-decoding does not run it, so decoded text can be
// invalid UTF-8 until a field check has seen it.
bool IsUtf8(std::string_view Text) {
  std::size_t I = 0;
  while (I < Text.size()) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    if (Lead < 0x80) {
      ++I;
      continue;
    }
    std::size_t Length = 0;
    char32_t Code = 0;
    char32_t Least = 0;
    // C0 and C1 could only begin overlong forms of ASCII, and F5 upward only values above
    // U+10FFFF, so these leads fall through to the refusal.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
      Length = 2, Code = Lead & 0x1Fu, Least = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Length = 3, Code = Lead & 0x0Fu, Least = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Length = 4, Code = Lead & 0x07u, Least = 0x10000;
    } else {
      return false;
    }
    if (Text.size() - I < Length) {
      return false;
    }
    for (std::size_t K = 1; K < Length; ++K) {
      const auto Next = static_cast<unsigned char>(Text[I + K]);
      if ((Next & 0xC0) != 0x80) {
        return false;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      Code = (Code << 6) | (Next & 0x3Fu);
    }
    // The length alone proves nothing: E0 80 80 is well shaped but yields 0, below the 0x800 that
    // three bytes must reach.
    if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
      return false;
    }
    I += Length;
  }
  return true;
}

// Returns at the first fault, so one call adds at most one error however many bad bytes Value
// holds.
void CheckText(std::vector<TPayloadError>& Errors, std::string_view Field, std::string_view Value,
               TLineBreaks Breaks) {
  if (!IsUtf8(Value)) {
    Errors.push_back(MakeError(std::string(Field), TProblem::NotUtf8, "is not valid UTF-8"));
    return;
  }
  for (const char C : Value) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte == '\r' || Byte == '\n') {
      if (Breaks == TLineBreaks::Refused) {
        Errors.push_back(
            MakeError(std::string(Field), TProblem::BadCharacter, "must be a single line"));
        return;
      }
    } else if ((Byte < 0x20 && Byte != '\t') || Byte == 0x7F) {
      Errors.push_back(
          MakeError(std::string(Field), TProblem::BadCharacter, "holds a control character"));
      return;
    }
  }
}

void CheckRequired(std::vector<TPayloadError>& Errors, std::string_view Field,
                   std::string_view Value) {
  if (Value.empty()) {
    Errors.push_back(MakeError(std::string(Field), TProblem::Empty, "must not be empty"));
  }
}

namespace {

char Lower(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') {
    return C - '0';
  }
  if (Lower(C) >= 'a' && Lower(C) <= 'f') {
    return Lower(C) - 'a' + 10;
  }
  return -1;
}

}  // namespace

bool EqualNoCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) {
    return false;
  }
  for (std::size_t I = 0; I < A.size(); ++I) {
    if (Lower(A[I]) != Lower(B[I])) {
      return false;
    }
  }
  return true;
}

bool StartsNoCase(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() && EqualNoCase(Text.substr(0, Prefix.size()), Prefix);
}

std::string ReplaceLineEnds(std::string_view Text, std::string_view Eol) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r') {
      // Skipping the LF of a CRLF makes the pair count once: "a\r\n\nb" gets two Eols, not three.
      if (I + 1 < Text.size() && Text[I + 1] == '\n') {
        ++I;
      }
      Out += Eol;
    } else if (Text[I] == '\n') {
      Out += Eol;
    } else {
      Out += Text[I];
    }
  }
  return Out;
}

std::string PercentEncode(std::string_view Text, std::string_view Keep) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Text.size());
  for (const char C : Text) {
    const bool Unreserved = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') ||
                            (C >= '0' && C <= '9') || C == '-' || C == '.' || C == '_' || C == '~';
    if (Unreserved || Keep.find(C) != std::string_view::npos) {
      Out += C;
    } else {
      // The unsigned value keeps both table indexes within 0 to 15; the byte C3 gives C and 3,
      // written %C3.
      const auto Byte = static_cast<unsigned char>(C);
      Out += '%';
      Out += HEX[Byte >> 4];
      Out += HEX[Byte & 0x0F];
    }
  }
  return Out;
}

std::optional<std::string> PercentDecode(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '%') {
      Out += Text[I];
      continue;
    }
    // Both digits must exist before they are read: in "%4", I + 2 equals the size and the decode
    // fails.
    if (I + 2 >= Text.size()) {
      return std::nullopt;
    }
    const int High = HexValue(Text[I + 1]);
    const int Low = HexValue(Text[I + 2]);
    if (High < 0 || Low < 0) {
      return std::nullopt;
    }
    // For %2B this is 2 * 16 + 11 = 43, a '+'; a bare '+' in the text is not turned into a space.
    Out += static_cast<char>(High * 16 + Low);
    I += 2;
  }
  return Out;
}

}  // namespace tavolux::payload

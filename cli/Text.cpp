// SPDX-License-Identifier: MIT
#include "cli/Text.h"

namespace tavolux::cli {

// Turns raw input bytes into the forms the program works on: UTF-16 text, numbered batch lines and
// unquoted words. The functions share no state and report bad input through their out parameters
// instead of throwing. The trimming and line-splitting functions copy nothing: they return views
// into the caller's buffer, which must outlive them. Decoding and word splitting build new strings
// in one pass from left to right and stop at the first error.
std::u16string DecodeUtf8(std::string_view Text, TUtf8Error& Error, bool& Failed) {
  std::u16string Out;
  // No sequence yields more UTF-16 units than it has bytes (four bytes give two units), so this
  // one reservation is enough.
  Out.reserve(Text.size());
  Failed = false;
  long long Line = 1;
  std::size_t LineStart = 0;
  const std::size_t N = Text.size();
  std::size_t I = 0;
  auto Fail = [&](const char* Reason) {
    Error.Line = Line;
    Error.Byte = static_cast<long long>(I - LineStart) + 1;
    Error.Reason = Reason;
    Failed = true;
    Out.clear();
  };
  while (I < N) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    if (Lead < 0x80) {
      Out.push_back(Lead);
      ++I;
      if (Lead == '\n') {
        ++Line;
        LineStart = I;
      }
      continue;
    }
    int Length = 0;
    char32_t CodePoint = 0;
    // The smallest code point that needs this length; a lower result means the sequence is
    // overlong.
    char32_t Least = 0;
    if (Lead >= 0xC2 && Lead <= 0xDF) {
      Length = 2;
      CodePoint = Lead & 0x1F;
      Least = 0x80;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Length = 3;
      CodePoint = Lead & 0x0F;
      Least = 0x800;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Length = 4;
      CodePoint = Lead & 0x07;
      Least = 0x10000;
    } else if (Lead >= 0x80 && Lead <= 0xBF) {
      Fail("a continuation byte without a lead byte");
      return {};
    } else if (Lead == 0xC0 || Lead == 0xC1) {
      Fail("an overlong encoding");
      return {};
    } else {
      Fail("a byte that UTF-8 never uses");
      return {};
    }
    for (int K = 1; K < Length; ++K) {
      if (I + K >= N) {
        Fail("a sequence cut short by the end of the text");
        return {};
      }
      const auto Next = static_cast<unsigned char>(Text[I + K]);
      if ((Next & 0xC0) != 0x80) {
        Fail("a sequence cut short");
        return {};
      }
      CodePoint = (CodePoint << 6) | (Next & 0x3F);
    }
    // E0 80 AF, for example, decodes to 0x2F, below the 0x800 that three bytes require.
    if (CodePoint < Least) {
      Fail("an overlong encoding");
      return {};
    }
    if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) {
      Fail("a surrogate code point");
      return {};
    }
    // Lead F4 can still overshoot: F4 90 80 80 gives 0x110000.
    if (CodePoint > 0x10FFFF) {
      Fail("a code point above U+10FFFF");
      return {};
    }
    // U+1F600 becomes 0xF600 after the subtraction; its top ten bits give D83D and its low ten
    // DE00.
    if (CodePoint >= 0x10000) {
      CodePoint -= 0x10000;
      Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
      Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
    } else {
      Out.push_back(static_cast<char16_t>(CodePoint));
    }
    I += static_cast<std::size_t>(Length);
  }
  return Out;
}

std::string_view DropByteOrderMark(std::string_view Text) {
  if (Text.starts_with("\xEF\xBB\xBF")) {
    Text.remove_prefix(3);
  }
  return Text;
}

std::string_view DropFinalLineBreak(std::string_view Text) {
  if (!Text.empty() && Text.back() == '\n') {
    Text.remove_suffix(1);
    // A CR is dropped only together with an LF; a lone final CR stays.
    if (!Text.empty() && Text.back() == '\r') {
      Text.remove_suffix(1);
    }
  }
  return Text;
}

std::vector<TLine> SplitLines(std::string_view Text) {
  std::vector<TLine> Lines;
  long long Number = 1;
  std::size_t Start = 0;
  // Start reaches the size after a final LF, so no empty line is added there, while blank lines in
  // between are kept and numbered.
  while (Start < Text.size()) {
    std::size_t End = Text.find('\n', Start);
    const std::size_t Next = End == std::string_view::npos ? Text.size() : End + 1;
    if (End == std::string_view::npos) {
      End = Text.size();
    } else if (End > Start && Text[End - 1] == '\r') {
      --End;
    }
    Lines.push_back({Number++, Text.substr(Start, End - Start)});
    Start = Next;
  }
  return Lines;
}

std::optional<std::vector<std::string>> SplitShellWords(std::string_view Line, std::string& Error) {
  std::vector<std::string> Words;
  std::string Word;
  bool InWord = false;
  for (std::size_t I = 0; I < Line.size(); ++I) {
    const char C = Line[I];
    if (C == ' ' || C == '\t') {
      if (InWord) {
        Words.push_back(std::move(Word));
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        Word.clear();
        InWord = false;
      }
      continue;
    }
    // Set before any quote is read, so '' yields an empty word.
    InWord = true;
    if (C == '\'') {
      const std::size_t End = Line.find('\'', I + 1);
      if (End == std::string_view::npos) {
        Error = "a ' that is not closed";
        return std::nullopt;
      }
      Word.append(Line, I + 1, End - I - 1);
      // Stops on the closing quote; the loop's own increment steps past it, and text that follows
      // directly joins the same word.
      I = End;
    } else if (C == '"') {
      for (++I;; ++I) {
        if (I >= Line.size()) {
          Error = "a \" that is not closed";
          return std::nullopt;
        }
        if (Line[I] == '"') {
          break;
        }
        if (Line[I] == '\\' && I + 1 < Line.size() &&
            (Line[I + 1] == '$' || Line[I + 1] == '`' || Line[I + 1] == '"' ||
             Line[I + 1] == '\\')) {
          ++I;
        }
        Word += Line[I];
      }
    } else if (C == '\\') {
      if (I + 1 >= Line.size()) {
        Error = "a \\ at the end of the line";
        return std::nullopt;
      }
      Word += Line[++I];
    } else {
      Word += C;
    }
  }
  if (InWord) {
    Words.push_back(std::move(Word));
  }
  return Words;
}

}  // namespace tavolux::cli

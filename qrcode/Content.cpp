// SPDX-License-Identifier: MIT
#include "qrcode/Content.h"

#include <algorithm>
#include <iterator>

#include "qrcode/ShiftJis.h"
#include "qrcode/TextForm.h"
#include "qrcode/Unicode.h"

namespace qrcode {

namespace {

constexpr bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}

constexpr bool IsAlphanumeric(char16_t C) {
  return AlphanumericCode(C) >= 0;
}

constexpr bool IsLatin1(char16_t C) {
  return C <= 255;
}

constexpr bool IsUtf8Option(int EncodeOptions) {
  return EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM) ||
         EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM);
}

// Whether the filter of Mode under EncodeOptions keeps code unit C.
bool Keeps(TMode Mode, int EncodeOptions, char16_t C) {
  // This must accept the same code units as FilterContent, because FormText uses it in strict mode
  // to find the first unit that the filter would drop.
  switch (Mode) {
    case TMode::qmNumeric:
      return IsDigit(C);
    case TMode::qmAlphanumeric:
      return IsAlphanumeric(C);
    default:
      return EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)
                 ? IsLatin1(C)
                 : IsUtf8Option(EncodeOptions);
  }
}

// The Shift JIS form of Content: Kanji mode when every character is a double-byte character that
// Kanji mode holds, else byte mode; a character without a Shift JIS form is reported.
TTextForm ShiftJisForm(const std::u16string& Content, std::vector<std::uint8_t>& Bytes) {
  // Bytes is appended to and not cleared on entry, so the caller has to pass it empty, as FormText
  // does.
  TTextForm F;
  F.EncodeOptions = static_cast<int>(TQRCodeEncoding::qrShiftJIS);
  F.Mode = TMode::qmByte;
  // Starting from false for the empty text gives byte mode with no bytes, not an empty Kanji
  // segment.
  bool AllKanji = !Content.empty();
  for (std::size_t I = 0; I < Content.size(); ++I) {
    const char32_t C = CodePointAt(Content, I);
    const int Form = ShiftJisOf(C);
    // One character without a form fails the whole text: the bytes gathered so far are discarded,
    // and BadIndex is the code unit where that character starts.
    if (Form < 0) {
      F.BadCharacter = C;
      F.BadIndex = static_cast<int>(I);
      Bytes.clear();
      return F;
    }
    if (Form > 0xFF) {
      const auto Lead = static_cast<std::uint8_t>(Form >> 8);
      const auto Trail = static_cast<std::uint8_t>(Form & 0xFF);
      // A double-byte form alone is not enough, since Kanji mode covers only part of the
      // double-byte range; a single pair outside it moves the whole text to byte mode.
      AllKanji = AllKanji && IsKanjiPair(Lead, Trail);
      Bytes.push_back(Lead);
      Bytes.push_back(Trail);
    } else {
      AllKanji = false;
      Bytes.push_back(static_cast<std::uint8_t>(Form));
    }
    // A character above 0xFFFF took two code units, so its low surrogate is skipped.
    if (C > 0xFFFF) {
      ++I;
    }
  }
  F.Mode = AllKanji ? TMode::qmKanji : TMode::qmByte;
  // Used is in the unit of the mode: three Kanji make six bytes and count as 3 in Kanji mode,
  // while in byte mode every byte counts.
  F.Used = static_cast<int>(AllKanji ? Bytes.size() / 2 : Bytes.size());
  return F;
}

}  // namespace

TMode ChooseMode(const std::u16string& Content, int& EncodeOptions) {
  switch (EncodeOptions) {
    case static_cast<int>(TQRCodeEncoding::qrAuto):
      break;
    case static_cast<int>(TQRCodeEncoding::qrNumeric):
      return TMode::qmNumeric;
    case static_cast<int>(TQRCodeEncoding::qrAlphanumeric):
      return TMode::qmAlphanumeric;
    default:
      return TMode::qmByte;
  }
  // Each test fails on the empty text, which therefore ends in byte mode.
  if (!Content.empty() && std::all_of(Content.begin(), Content.end(), IsDigit)) {
    return TMode::qmNumeric;
  }
  if (!Content.empty() && std::all_of(Content.begin(), Content.end(), IsAlphanumeric)) {
    return TMode::qmAlphanumeric;
  }
  // std::all_of is true for an empty range, so without the emptiness check the empty text would be
  // given ISO-8859-1 and not UTF-8 with its mark.
  const bool AllLatin1 = !Content.empty() && std::all_of(Content.begin(), Content.end(), IsLatin1);
  // Text beyond ISO-8859-1 goes out as UTF-8 behind a byte-order mark, which helps common
  // readers recognise it: byte mode itself says nothing about the character set.
  EncodeOptions =
      static_cast<int>(AllLatin1 ? TQRCodeEncoding::qrISO88591 : TQRCodeEncoding::qrUTF8BOM);
  return TMode::qmByte;
}

std::u16string FilterContent(const std::u16string& Content, TMode Mode, int EncodeOptions) {
  std::u16string Result;
  switch (Mode) {
    case TMode::qmNumeric:
      std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result), IsDigit);
      break;
    case TMode::qmAlphanumeric:
      std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result), IsAlphanumeric);
      break;
    case TMode::qmByte:
      if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)) {
        std::copy_if(Content.begin(), Content.end(), std::back_inserter(Result), IsLatin1);
      } else if (IsUtf8Option(EncodeOptions)) {
        // UTF-8 can carry any code unit here, even a lone surrogate, which Utf16ToUtf8 later
        // replaces. Under an option that is neither ISO-8859-1 nor UTF-8 the result stays empty.
        Result = Content;
      }
      break;
    default:
      break;
  }
  return Result;
}

std::vector<std::uint8_t> Utf16ToUtf8(const std::u16string& Text) {
  std::vector<std::uint8_t> Out;
  Out.reserve(Text.size() * 3);
  const std::size_t N = Text.size();
  for (std::size_t I = 0; I < N; ++I) {
    std::uint32_t CodePoint = Text[I];
    if (IsSurrogate(CodePoint)) {
      CodePoint = CodePointAt(Text, I);
      // Only a complete pair decodes to a value above 0xFFFF; its second unit is then skipped so
      // that it isn't encoded again as a lone surrogate.
      if (CodePoint > 0xFFFF) {
        ++I;
      } else {
        // A lone surrogate has no UTF-8 form.
        CodePoint = 0xFFFD;
      }
    }
    if (CodePoint < 0x80) {
      Out.push_back(static_cast<std::uint8_t>(CodePoint));
    } else if (CodePoint < 0x800) {
      // The lead byte holds the top bits and each following byte six more: U+00E9 gives C3 A9.
      Out.push_back(static_cast<std::uint8_t>(0xC0 | (CodePoint >> 6)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
      // U+20AC gives E2 82 AC.
      Out.push_back(static_cast<std::uint8_t>(0xE0 | (CodePoint >> 12)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 6) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    } else {
      Out.push_back(static_cast<std::uint8_t>(0xF0 | (CodePoint >> 18)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 12) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 6) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    }
  }
  return Out;
}

std::vector<std::uint8_t> ByteFormOf(const std::u16string& Content, int EncodeOptions) {
  switch (EncodeOptions) {
    case 3: {
      std::vector<std::uint8_t> Out(Content.size());
      for (std::size_t I = 0; I < Content.size(); ++I) {
        Out[I] = static_cast<std::uint8_t>(Content[I] & 0xFF);
      }
      return Out;
    }
    case 4:
      return Utf16ToUtf8(Content);
    case 5: {
      std::vector<std::uint8_t> Out = {0xEF, 0xBB, 0xBF};
      const std::vector<std::uint8_t> Utf8 = Utf16ToUtf8(Content);
      Out.insert(Out.end(), Utf8.begin(), Utf8.end());
      return Out;
    }
    default:
      return {};
  }
}

void DropMark(TTextForm& Form, std::vector<std::uint8_t>& Bytes) {
  // Changing the option to the one without a mark keeps Form in step with Bytes and makes a second
  // call do nothing. For U+20AC the six bytes EF BB BF E2 82 AC become three, and Used goes from 6
  // to 3.
  if (Form.Utf8 && Form.EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM) &&
      Bytes.size() >= 3) {
    Bytes.erase(Bytes.begin(), Bytes.begin() + 3);
    Form.Used -= 3;
    Form.EncodeOptions = static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM);
  }
}

TTextForm FormText(const std::u16string& Content, int EncodeOptions, bool Strict,
                   std::vector<std::uint8_t>& Bytes) {
  TTextForm F;
  // ChooseMode rewrites EncodeOptions under Auto, so the caller's choice is kept for the later
  // test of whether to filter.
  const int Requested = EncodeOptions;
  Bytes.clear();
  // Shift JIS must branch off before ChooseMode, which would return plain byte mode for it and
  // never consider Kanji mode.
  if (Requested == static_cast<int>(TQRCodeEncoding::qrShiftJIS)) {
    return ShiftJisForm(Content, Bytes);
  }
  F.Mode = ChooseMode(Content, EncodeOptions);
  F.EncodeOptions = EncodeOptions;
  F.Utf8 = F.Mode == TMode::qmByte && IsUtf8Option(EncodeOptions);
  // Under Auto the mode lets every code unit pass; any other option filters.
  const std::u16string* Kept = &Content;
  // Declared outside the block below because Kept may point to it until the bytes are written.
  thread_local std::u16string Filtered;
  if (Requested != static_cast<int>(TQRCodeEncoding::qrAuto)) {
    if (Strict) {
      for (std::size_t I = 0; I < Content.size(); ++I) {
        if (!Keeps(F.Mode, EncodeOptions, Content[I])) {
          // The whole code point is reported even though the test is by code unit; for a surrogate
          // pair the high half fails first, so BadIndex is where the pair starts. Bytes is still
          // empty on this return.
          F.BadCharacter = CodePointAt(Content, I);
          F.BadIndex = static_cast<int>(I);
          return F;
        }
      }
    }
    Filtered = FilterContent(Content, F.Mode, EncodeOptions);
    Kept = &Filtered;
    // This counts code units, so a dropped surrogate pair adds 2 here but only 1 to the count in
    // LeftOut.
    F.FilteredOut = static_cast<int>(Content.size() - Filtered.size());
  }
  if (F.Utf8) {
    Bytes = ByteFormOf(*Kept, EncodeOptions);
  } else if (F.Mode != TMode::qmByte ||
             EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)) {
    // Digits, the alphanumeric set and ISO-8859-1 are one byte per code unit.
    // Plain pointers and a fixed count let the compiler vectorise the copy.
    const std::size_t Count = Kept->size();
    Bytes.resize(Count);
    const char16_t* From = Kept->data();
    std::uint8_t* To = Bytes.data();
    for (std::size_t I = 0; I < Count; ++I) {
      To[I] = static_cast<std::uint8_t>(From[I] & 0xFF);
    }
  }
  // For UTF-8 with its mark the three mark bytes are included, which is why DropMark subtracts
  // them. In byte mode under an option with no byte form, Bytes is empty and Used is 0.
  F.Used = static_cast<int>(Bytes.size());
  return F;
}

TLeftOut LeftOut(const std::u16string& Content, int EncodeOptions) {
  TLeftOut Out;
  if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrAuto)) {
    return Out;
  }
  // Any option but Auto fixes the mode whatever the text; the filter then decides character by
  // character.
  int Option = EncodeOptions;
  const TMode Mode = ChooseMode(Content, Option);
  std::u16string One;
  // The step is the length of the character just handled, set inside the loop, so a surrogate pair
  // is never split.
  for (std::size_t I = 0; I < Content.size(); I += One.size()) {
    const char32_t C = CodePointAt(Content, I);
    One.assign(Content, I, UnitsOf(C));
    // Filtering one character at a time reuses the rule of FilterContent, so the two can't
    // disagree; a shorter result means the character was dropped.
    if (FilterContent(One, Mode, Option).size() == One.size()) {
      continue;
    }
    ++Out.Count;
    // Repeats raise the count but are listed once: "1a2a" under the numeric option gives Count 2
    // and Characters "a".
    if (Out.Characters.find(C) == std::u32string::npos) {
      Out.Characters.push_back(C);
    }
  }
  return Out;
}

}  // namespace qrcode

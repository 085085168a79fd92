// SPDX-License-Identifier: MIT
#include "qrcode/Segment.h"

#include <algorithm>
#include <iterator>

#include "qrcode/ShiftJis.h"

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

// Appends groups of up to 25 bits, most significant first, to a byte buffer.
class TBitWriter {
 public:
  explicit TBitWriter(std::uint8_t* Out) : FOut(Out) {}

  void Put(std::uint32_t Value, int NumBits) {
    FAccumulator = (FAccumulator << NumBits) | (Value & ((1u << NumBits) - 1u));
    FPending += NumBits;
    FSize += NumBits;
    while (FPending >= 8) {
      FPending -= 8;
      FOut[FBytes++] = static_cast<std::uint8_t>(FAccumulator >> FPending);
    }
  }
  // Writes out a last partial byte, zero-filled.
  void Flush() {
    if (FPending > 0) {
      Put(0, 8 - FPending);
    }
  }
  int Size() const { return FSize; }
  int Bytes() const { return FBytes; }

 private:
  std::uint8_t* FOut;
  std::uint64_t FAccumulator = 0;
  int FPending = 0;
  int FSize = 0;
  int FBytes = 0;
};

// Whether the filter of Mode under EncodeOptions keeps code unit C.
bool Keeps(TMode Mode, int EncodeOptions, char16_t C) {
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
  TTextForm F;
  F.EncodeOptions = static_cast<int>(TQRCodeEncoding::qrShiftJIS);
  F.Mode = TMode::qmByte;
  bool AllKanji = !Content.empty();
  for (std::size_t I = 0; I < Content.size(); ++I) {
    const char32_t C = CodePointAt(Content, I);
    const int Form = ShiftJisOf(C);
    if (Form < 0) {
      F.BadCharacter = C;
      F.BadIndex = static_cast<int>(I);
      Bytes.clear();
      return F;
    }
    if (Form > 0xFF) {
      const auto Lead = static_cast<std::uint8_t>(Form >> 8);
      const auto Trail = static_cast<std::uint8_t>(Form & 0xFF);
      AllKanji = AllKanji && IsKanjiPair(Lead, Trail);
      Bytes.push_back(Lead);
      Bytes.push_back(Trail);
    } else {
      AllKanji = false;
      Bytes.push_back(static_cast<std::uint8_t>(Form));
    }
    if (C > 0xFFFF) {
      ++I;
    }
  }
  F.Mode = AllKanji ? TMode::qmKanji : TMode::qmByte;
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
      Out.push_back(static_cast<std::uint8_t>(0xC0 | (CodePoint >> 6)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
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

int DataBits(TMode Mode, int Units) {
  switch (Mode) {
    case TMode::qmNumeric:
      return 10 * (Units / 3) + (Units % 3 == 2 ? 7 : Units % 3 == 1 ? 4 : 0);
    case TMode::qmAlphanumeric:
      return 11 * (Units / 2) + 6 * (Units % 2);
    case TMode::qmKanji:
      return 13 * Units;
    default:
      return 8 * Units;
  }
}

void DropMark(TTextForm& Form, std::vector<std::uint8_t>& Bytes) {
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
  const int Requested = EncodeOptions;
  Bytes.clear();
  if (Requested == static_cast<int>(TQRCodeEncoding::qrShiftJIS)) {
    return ShiftJisForm(Content, Bytes);
  }
  F.Mode = ChooseMode(Content, EncodeOptions);
  F.EncodeOptions = EncodeOptions;
  F.Utf8 = F.Mode == TMode::qmByte && IsUtf8Option(EncodeOptions);
  // Under Auto the mode lets every code unit pass; any other option filters.
  const std::u16string* Kept = &Content;
  thread_local std::u16string Filtered;
  if (Requested != static_cast<int>(TQRCodeEncoding::qrAuto)) {
    if (Strict) {
      for (std::size_t I = 0; I < Content.size(); ++I) {
        if (!Keeps(F.Mode, EncodeOptions, Content[I])) {
          F.BadCharacter = CodePointAt(Content, I);
          F.BadIndex = static_cast<int>(I);
          return F;
        }
      }
    }
    Filtered = FilterContent(Content, F.Mode, EncodeOptions);
    Kept = &Filtered;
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
  F.Used = static_cast<int>(Bytes.size());
  return F;
}

int RunBits(const TSymbolShape& Shape, const TRun& Run) {
  const int Width = CountBitsOf(Shape, Run.Mode);
  if (Width == 0 || Run.Chars >= (1 << Width)) {
    return -1;
  }
  return Shape.ModeIndicatorBits + Width + DataBits(Run.Mode, Run.Chars);
}

int HeaderBits(const TSymbolShape& Shape, const THeaders& Headers) {
  return (Headers.Eci ? Shape.EciHeaderBits : 0) + (Headers.StructuredAppend != nullptr ? 20 : 0);
}

int StreamBits(const TSymbolShape& Shape, const std::vector<TRun>& Runs, const THeaders& Headers) {
  int Bits = HeaderBits(Shape, Headers);
  for (const TRun& Run : Runs) {
    const int B = RunBits(Shape, Run);
    if (B < 0) {
      return -1;
    }
    Bits += B;
  }
  return Bits;
}

void WriteStream(const TSymbolShape& Shape, const std::vector<TRun>& Runs,
                 const std::uint8_t* Bytes, const THeaders& Headers,
                 std::vector<std::uint8_t>& Data) {
  const int NumData = Shape.DataCodewords;
  // Two spare bytes take the writer's last partial byte and the terminator bits.
  Data.assign(static_cast<std::size_t>(NumData) + 2, 0);
  TBitWriter Writer(Data.data());
  const TStructuredAppend* SA = Headers.StructuredAppend;
  if (SA != nullptr) {
    // Mode indicator 0011, symbol position, total - 1, parity (ISO/IEC 18004 8.2).
    Writer.Put(static_cast<std::uint32_t>(ModeBits[static_cast<int>(TMode::qmStructuredAppend)]),
               4);
    Writer.Put(static_cast<std::uint32_t>(SA->Index), 4);
    Writer.Put(static_cast<std::uint32_t>(SA->Total - 1), 4);
    Writer.Put(SA->Parity, 8);
  }
  if (Headers.Eci) {
    Writer.Put(static_cast<std::uint32_t>(ModeIndicator(Shape.Kind, TMode::qmECI)),
               Shape.EciHeaderBits - 8);
    Writer.Put(ECI_UTF8, 8);
  }
  for (const TRun& Run : Runs) {
    if (Shape.ModeIndicatorBits > 0) {
      Writer.Put(static_cast<std::uint32_t>(ModeIndicator(Shape.Kind, Run.Mode)),
                 Shape.ModeIndicatorBits);
    }
    Writer.Put(static_cast<std::uint32_t>(Run.Chars), CountBitsOf(Shape, Run.Mode));
    const std::uint8_t* P = Bytes + Run.Start;
    const int Length = Run.Length;
    switch (Run.Mode) {
      case TMode::qmNumeric: {
        // Three digits in 10 bits; two left over in 7, one in 4.
        int I = 0;
        for (; I + 2 < Length; I += 3) {
          Writer.Put((P[I] - '0') * 100u + (P[I + 1] - '0') * 10u + (P[I + 2] - '0'), 10);
        }
        if (Length - I == 2) {
          Writer.Put((P[I] - '0') * 10u + (P[I + 1] - '0'), 7);
        } else if (Length - I == 1) {
          Writer.Put(P[I] - '0', 4);
        }
        break;
      }
      case TMode::qmAlphanumeric: {
        // Two characters in 11 bits as 45 x + y; one left over in 6.
        int I = 0;
        for (; I + 1 < Length; I += 2) {
          Writer.Put(
              static_cast<std::uint32_t>(AlphanumericCode(P[I]) * 45 + AlphanumericCode(P[I + 1])),
              11);
        }
        if (I < Length) {
          Writer.Put(static_cast<std::uint32_t>(AlphanumericCode(P[I])), 6);
        }
        break;
      }
      case TMode::qmKanji:
        // Each double-byte character in 13 bits (ISO/IEC 18004 7.4.6).
        for (int I = 0; I + 1 < Length; I += 2) {
          Writer.Put(KanjiValue(P[I], P[I + 1]), 13);
        }
        break;
      default:
        for (int I = 0; I < Length; ++I) {
          Writer.Put(P[I], 8);
        }
        break;
    }
  }
  // Terminator of up to TerminatorBits 0 bits, zero fill to the codeword, then pad codewords
  // 11101100 and 00010001 in turn in the 8-bit positions (ISO/IEC 18004 7.4.9 and 7.4.10). In M1
  // and M3 the last data codeword has 4 bits: it is 0000 when padding reaches it, and its byte
  // holds those bits in its upper half.
  const int Capacity = Shape.CapacityBits;
  const int Terminator = std::min(Shape.TerminatorBits, Capacity - Writer.Size());
  if (Terminator > 0) {
    Writer.Put(0, Terminator);
  }
  Writer.Flush();
  const int FullCodewords = Shape.HalfCodeword ? NumData - 1 : NumData;
  for (int I = Writer.Bytes(), Pad = 0; I < FullCodewords; ++I, Pad ^= 1) {
    Data[I] = Pad == 0 ? 0xEC : 0x11;
  }
  Data.resize(static_cast<std::size_t>(NumData));
}

int RunCapacity(const TSymbolShape& Shape, TMode Mode, const THeaders& Headers) {
  const int Width = CountBitsOf(Shape, Mode);
  if (Width == 0) {
    return 0;
  }
  const int Free =
      Shape.CapacityBits - HeaderBits(Shape, Headers) - Shape.ModeIndicatorBits - Width;
  if (Free < 0) {
    return 0;
  }
  int Units = 0;
  switch (Mode) {
    case TMode::qmNumeric:
      Units = 3 * (Free / 10) + (Free % 10 >= 7 ? 2 : Free % 10 >= 4 ? 1 : 0);
      break;
    case TMode::qmAlphanumeric:
      Units = 2 * (Free / 11) + (Free % 11 >= 6 ? 1 : 0);
      break;
    case TMode::qmKanji:
      Units = Free / 13;
      break;
    default:
      Units = Free / 8;
      break;
  }
  // The count must also fit its field.
  return std::min(Units, (1 << Width) - 1);
}

}  // namespace qrcode

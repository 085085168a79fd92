// SPDX-License-Identifier: MIT
#include "qrcode/Segment.h"

#include <algorithm>
#include <iterator>

#include "qrcode/VersionTable.h"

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

// The smallest version whose data codewords at the level hold NumBits, or 0.
int SmallestVersion(int NumBits, int Level) {
  const int Bytes = (NumBits + 7) / 8;
  for (int V = 1; V <= 40; ++V) {
    if (table::DataCodewords(V, Level) >= Bytes) {
      return V;
    }
  }
  return 0;
}

// The text a segment carries and its bytes in byte mode, beside the plan.
struct TContent {
  TSegment Segment;
  // The filtered text: the input itself under Auto, whose mode lets every code unit pass.
  const std::u16string* Filtered = nullptr;
  int EncodeOptions = 0;
};

TContent Analyse(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                 std::u16string& FilteredCopy, std::vector<std::uint8_t>& Bytes) {
  TContent C;
  TSegment& S = C.Segment;
  const int Requested = EncodeOptions;
  S.FMode = ChooseMode(Content, EncodeOptions);
  C.EncodeOptions = EncodeOptions;
  C.Filtered = &Content;
  if (Requested != 0) {
    FilteredCopy = FilterContent(Content, S.FMode, EncodeOptions);
    C.Filtered = &FilteredCopy;
  }
  S.FFilteredOut = static_cast<int>(Content.size() - C.Filtered->size());
  S.FUsed = static_cast<int>(C.Filtered->size());
  if (S.FMode == TMode::qmByte && EncodeOptions != static_cast<int>(TQRCodeEncoding::qrISO88591)) {
    // ISO-8859-1 has one byte per code unit and is written straight from the text.
    Bytes = ByteFormOf(*C.Filtered, EncodeOptions);
    S.FUsed = static_cast<int>(Bytes.size());
    // Only UTF-8 data says which character set it is in; ISO-8859-1 is the default of
    // ISO/IEC 18004 and needs no designator.
    S.FEci = Eci && IsUtf8Option(EncodeOptions);
  }
  S.FVersion = ChooseVersion(S.FMode, HeaderBits(S.FEci) + DataBits(S.FMode, S.FUsed), Level);
  return C;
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
    if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) {
      const bool High = CodePoint <= 0xDBFF;
      if (High && I + 1 < N && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
        CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
        ++I;
      } else {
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
    default:
      return 8 * Units;
  }
}

int ChooseVersion(TMode Mode, int BitsWithoutCount, int Level) {
  // The count field's width depends on the version class, so the version is chosen with the
  // width of version 1 first and then with the width of that provisional version. Should the
  // version found fall in a class with a wider field still, the choice is repeated with that
  // width until the version holds its own stream, so the count never pushes data out.
  int Width = CountBits(Mode, 1);
  for (;;) {
    const int Version = SmallestVersion(Width + BitsWithoutCount, Level);
    if (Version == 0 || CountBits(Mode, Version) == Width) {
      return Version;
    }
    Width = CountBits(Mode, Version);
  }
}

int SegmentCapacity(TMode Mode, int Version, int Level, bool Eci) {
  const int Width = CountBits(Mode, Version);
  const int Free = 8 * table::DataCodewords(Version, Level) - HeaderBits(Eci) - Width;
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
    default:
      Units = Free / 8;
      break;
  }
  // The count must also fit its field.
  return std::min(Units, (1 << Width) - 1);
}

TSegment PlanSegment(const std::u16string& Content, int EncodeOptions, int Level, bool Eci) {
  std::u16string FilteredCopy;
  std::vector<std::uint8_t> Bytes;
  return Analyse(Content, EncodeOptions, Level, Eci, FilteredCopy, Bytes).Segment;
}

TSegment EncodeSegment(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                       std::vector<std::uint8_t>& Data) {
  // Scratch kept per thread, so that an encoding allocates nothing once warmed up.
  thread_local std::u16string FilteredCopy;
  thread_local std::vector<std::uint8_t> Bytes;
  const TContent C = Analyse(Content, EncodeOptions, Level, Eci, FilteredCopy, Bytes);
  const TSegment& S = C.Segment;
  if (S.FVersion == 0) {
    return S;
  }
  const std::u16string& Text = *C.Filtered;
  const int Length = static_cast<int>(Text.size());
  const int NumData = table::DataCodewords(S.FVersion, Level);
  // Two spare bytes take the writer's last partial byte and the four terminator bits.
  Data.assign(static_cast<std::size_t>(NumData) + 2, 0);
  TBitWriter Writer(Data.data());
  if (S.FEci) {
    Writer.Put(static_cast<std::uint32_t>(ModeBits[static_cast<int>(TMode::qmECI)]), 4);
    Writer.Put(ECI_UTF8, 8);
  }
  Writer.Put(static_cast<std::uint32_t>(ModeBits[static_cast<int>(S.FMode)]), 4);
  Writer.Put(static_cast<std::uint32_t>(S.FUsed), CountBits(S.FMode, S.FVersion));
  switch (S.FMode) {
    case TMode::qmNumeric: {
      // Three digits in 10 bits; two left over in 7, one in 4.
      int I = 0;
      for (; I + 2 < Length; I += 3) {
        Writer.Put((Text[I] - u'0') * 100 + (Text[I + 1] - u'0') * 10 + (Text[I + 2] - u'0'), 10);
      }
      if (Length - I == 2) {
        Writer.Put((Text[I] - u'0') * 10 + (Text[I + 1] - u'0'), 7);
      } else if (Length - I == 1) {
        Writer.Put(Text[I] - u'0', 4);
      }
      break;
    }
    case TMode::qmAlphanumeric: {
      // Two characters in 11 bits as 45 x + y; one left over in 6.
      int I = 0;
      for (; I + 1 < Length; I += 2) {
        Writer.Put(AlphanumericCode(Text[I]) * 45 + AlphanumericCode(Text[I + 1]), 11);
      }
      if (I < Length) {
        Writer.Put(AlphanumericCode(Text[I]), 6);
      }
      break;
    }
    default:
      if (C.EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)) {
        for (const char16_t Unit : Text) {
          Writer.Put(Unit & 0xFFu, 8);
        }
      } else {
        for (const std::uint8_t B : Bytes) {
          Writer.Put(B, 8);
        }
      }
      break;
  }
  // Terminator of up to four 0 bits, zero fill to the byte, then pad codewords 11101100 and
  // 00010001 in turn (ISO/IEC 18004 7.4.9 and 7.4.10).
  const int Capacity = 8 * NumData;
  const int Terminator = std::min(4, Capacity - Writer.Size());
  if (Terminator > 0) {
    Writer.Put(0, Terminator);
  }
  Writer.Flush();
  for (int I = Writer.Bytes(), Pad = 0; I < NumData; ++I, Pad ^= 1) {
    Data[I] = Pad == 0 ? 0xEC : 0x11;
  }
  Data.resize(static_cast<std::size_t>(NumData));
  return S;
}

TDescription DescribeSegment(const TSegment& Segment, int Level) {
  TDescription D;
  D.Mode = Segment.FMode;
  D.Version = Segment.FVersion;
  D.Side = Segment.FVersion == 0 ? 0 : 17 + 4 * Segment.FVersion;
  D.Used = Segment.FUsed;
  D.Capacity = Segment.FVersion == 0
                   ? 0
                   : SegmentCapacity(Segment.FMode, Segment.FVersion, Level, Segment.FEci);
  D.MaxCapacity = SegmentCapacity(Segment.FMode, 40, Level, Segment.FEci);
  D.FilteredOut = Segment.FFilteredOut;
  D.Eci = Segment.FEci;
  return D;
}

}  // namespace qrcode

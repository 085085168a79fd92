// SPDX-License-Identifier: MIT
#include "qrcode/Segment.h"

#include <algorithm>

#include "qrcode/ShiftJis.h"
#include "qrcode/TextForm.h"

namespace qrcode {

namespace {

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

}  // namespace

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

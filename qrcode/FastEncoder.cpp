#include "qrcode/FastEncoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

#include "qrcode/ByteForm.h"
#include "qrcode/ECCodewords.h"
#include "qrcode/Encoder.h"
#include "qrcode/PackedPenalty.h"
#include "qrcode/VersionTable.h"

namespace qrcode::fast {

namespace {

// Appends groups of up to 16 bits, most significant first, to a byte buffer.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* Out) : FOut(Out) {}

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
int SmallestVersion(int NumBits, int LevelOrdinal) {
  const int Bytes = (NumBits + 7) / 8;
  for (int V = 1; V <= 40; ++V) {
    if (table::DataCodewords(V, LevelOrdinal) >= Bytes) {
      return V;
    }
  }
  return 0;
}

int CountBits(TMode Mode, int Version) {
  return ModeCharacterCountBits[static_cast<int>(Mode)][VersionClass(Version)];
}

void ApplyFormat(const SymbolTemplate& T, int Word, PackedSymbol& S) {
  for (unsigned Bits = static_cast<unsigned>(Word); Bits != 0; Bits &= Bits - 1) {
    const CellSlot* Copies = &T.FormatSlots[2 * std::countr_zero(Bits)];
    S.Bits[Copies[0].RowWord] |= std::uint64_t{1} << Copies[0].RowBit;
    S.Bits[Copies[0].ColWord] |= std::uint64_t{1} << Copies[0].ColBit;
    S.Bits[Copies[1].RowWord] |= std::uint64_t{1} << Copies[1].RowBit;
    S.Bits[Copies[1].ColWord] |= std::uint64_t{1} << Copies[1].ColBit;
  }
}

// Base XOR the mask, then the format information for that mask.
void MaskedSymbol(const SymbolTemplate& T, const PackedSymbol& Base, int Mask, int LevelBits,
                  PackedSymbol& Out) {
  const PackedSymbol& M = T.Masks[Mask];
  Out.Side = Base.Side;
  Out.Words = Base.Words;
  Out.Dual = Base.Dual;
  const int Count = Base.Count();
  for (int I = 0; I < Count; ++I) {
    Out.Bits[I] = Base.Bits[I] ^ M.Bits[I];
  }
  ApplyFormat(T, FormatWord(LevelBits, Mask), Out);
}

// Mode choice, filter and byte form of a text, and the version that holds its segment.
// Filtered is the text after the option's filter; Bytes holds the byte form in byte mode.
SegmentPlan Analyse(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                    std::u16string& FilteredCopy, const std::u16string*& Filtered,
                    TByteArray& Bytes) {
  SegmentPlan Plan;
  TEncoder Analysis;
  const int Requested = EncodeOptions;
  Plan.Mode = Analysis.ChooseMode(Content, EncodeOptions);
  // Under Auto the mode was chosen so that every code unit passes the filter.
  Filtered = &Content;
  if (Requested != 0) {
    FilteredCopy = Analysis.FilterContent(Content, Plan.Mode, EncodeOptions);
    Filtered = &FilteredCopy;
  }
  Plan.FilteredOut = static_cast<int>(Content.size() - Filtered->size());
  const int Length = static_cast<int>(Filtered->size());
  switch (Plan.Mode) {
    case TMode::qmNumeric:
    case TMode::qmAlphanumeric:
      Plan.Used = Length;
      break;
    default:  // byte mode, the only other mode ever chosen
      if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrISO88591)) {
        Bytes.resize(Filtered->size());
        for (std::size_t I = 0; I < Filtered->size(); ++I) {
          Bytes[I] = static_cast<std::uint8_t>((*Filtered)[I]);
        }
      } else {
        Bytes = ByteFormOf(*Filtered, EncodeOptions);
      }
      Plan.Used = static_cast<int>(Bytes.size());
      // Only UTF-8 data says which character set it is in; ISO-8859-1 is the default of
      // ISO/IEC 18004 and needs no designator.
      Plan.Eci = Eci && (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM) ||
                         EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM));
      break;
  }
  Plan.Version =
      ChooseVersion(Plan.Mode, HeaderBits(Plan.Eci) + DataBits(Plan.Mode, Plan.Used), Level);
  return Plan;
}

}  // namespace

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

int HeaderBits(bool Eci) {
  return Eci ? 4 + ECI_BITS : 4;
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

SegmentPlan PlanSegment(const std::u16string& Content, int EncodeOptions, int Level, bool Eci) {
  std::u16string FilteredCopy;
  const std::u16string* Filtered = nullptr;
  TByteArray Bytes;
  return Analyse(Content, EncodeOptions, Level, Eci, FilteredCopy, Filtered, Bytes);
}

bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int Level, bool Eci,
                  EncodedSymbol& Out) {
  const int LevelBits = Level ^ 1;  // indicators L 01, M 00, Q 11, H 10 (ISO/IEC 18004 Table 12)
  // Scratch buffers, kept per thread so that an encoding allocates nothing once warmed up.
  thread_local TByteArray Bytes;
  thread_local std::vector<std::uint8_t> Data;
  thread_local std::vector<std::uint8_t> EC;
  thread_local std::vector<std::uint8_t> Final;

  std::u16string FilteredCopy;
  const std::u16string* FilteredText = nullptr;
  const SegmentPlan Plan =
      Analyse(Content, EncodeOptions, Level, Eci, FilteredCopy, FilteredText, Bytes);
  Out.Plan = Plan;
  if (Plan.Version == 0) {
    return false;
  }
  const std::u16string& Filtered = *FilteredText;
  const TMode Mode = Plan.Mode;
  const int Version = Plan.Version;
  const int Length = static_cast<int>(Filtered.size());
  const int NumLetters = Plan.Used;

  const int NumTotal = table::TotalCodewords(Version);
  const int NumData = table::DataCodewords(Version, Level);
  const int NumBlocks = table::NumBlocks(Version, Level);

  // Mode indicator, count, data, terminator, zero fill and pad codewords (ISO/IEC 18004 7.4).
  Data.assign(static_cast<std::size_t>(NumData) + 2, 0);
  BitWriter Writer(Data.data());
  if (Plan.Eci) {
    // ECI mode indicator, then the designator in its one-byte form 0xxxxxxx (ISO/IEC 18004 7.4.2).
    Writer.Put(static_cast<std::uint32_t>(GetModeBits(TMode::qmECI)), 4);
    Writer.Put(ECI_UTF8, 8);
  }
  Writer.Put(static_cast<std::uint32_t>(GetModeBits(Mode)), 4);
  Writer.Put(static_cast<std::uint32_t>(NumLetters), CountBits(Mode, Version));
  if (Mode == TMode::qmNumeric) {
    int I = 0;
    for (; I + 2 < Length; I += 3) {
      Writer.Put(
          (Filtered[I] - u'0') * 100 + (Filtered[I + 1] - u'0') * 10 + (Filtered[I + 2] - u'0'),
          10);
    }
    if (Length - I == 2) {
      Writer.Put((Filtered[I] - u'0') * 10 + (Filtered[I + 1] - u'0'), 7);
    } else if (Length - I == 1) {
      Writer.Put(Filtered[I] - u'0', 4);
    }
  } else if (Mode == TMode::qmAlphanumeric) {
    int I = 0;
    for (; I + 1 < Length; I += 2) {
      Writer.Put(ALPHANUMERIC_TABLE[Filtered[I]] * 45 + ALPHANUMERIC_TABLE[Filtered[I + 1]], 11);
    }
    if (I < Length) {
      Writer.Put(ALPHANUMERIC_TABLE[Filtered[I]], 6);
    }
  } else {
    for (const std::uint8_t B : Bytes) {
      Writer.Put(B, 8);
    }
  }
  const int Capacity = 8 * NumData;
  const int Terminator = Capacity - Writer.Size() < 4 ? Capacity - Writer.Size() : 4;
  if (Terminator > 0) {
    Writer.Put(0, Terminator);
  }
  Writer.Flush();
  for (int I = Writer.Bytes(), Pad = 0; I < NumData; ++I, Pad ^= 1) {
    Data[I] = Pad == 0 ? 0xEC : 0x11;
  }

  // Blocks of the version's layout, error correction per block, then the codewords interleaved
  // column by column: data first, error correction after (ISO/IEC 18004 7.6).
  const int Group2 = NumTotal % NumBlocks;
  const int Group1 = NumBlocks - Group2;
  const int Data1 = NumData / NumBlocks;
  const int ECPerBlock = NumTotal / NumBlocks - Data1;
  EC.resize(static_cast<std::size_t>(NumBlocks) * ECPerBlock);
  Final.resize(static_cast<std::size_t>(NumTotal));
  int Offset = 0;
  for (int B = 0; B < NumBlocks; ++B) {
    const int BlockLength = Data1 + (B < Group1 ? 0 : 1);
    ComputeECCodewords(&Data[Offset], BlockLength, ECPerBlock, &EC[B * ECPerBlock]);
    for (int I = 0; I < Data1; ++I) {
      Final[I * NumBlocks + B] = Data[Offset + I];
    }
    if (B >= Group1) {
      Final[Data1 * NumBlocks + (B - Group1)] = Data[Offset + Data1];
    }
    Offset += BlockLength;
  }
  for (int B = 0; B < NumBlocks; ++B) {
    for (int I = 0; I < ECPerBlock; ++I) {
      Final[NumData + I * NumBlocks + B] = EC[B * ECPerBlock + I];
    }
  }

  // The unmasked symbol: function patterns, then each dark codeword bit in placement order. The
  // remainder cells stay light until masked.
  const SymbolTemplate& T = TemplateFor(Version);
  PackedSymbol Base;
  Base.Side = T.Function.Side;
  Base.Words = T.Function.Words;
  Base.Dual = T.Function.Dual;
  std::copy_n(T.Function.Bits.begin(), Base.Count(), Base.Bits.begin());
  const CellSlot* Slot = T.Order.data();
  for (int I = 0; I < NumTotal; ++I, Slot += 8) {
    // The codeword's most significant bit goes to the first of its eight cells.
    for (unsigned Bits = Final[I]; Bits != 0; Bits &= Bits - 1) {
      const CellSlot& Cell = Slot[7 - std::countr_zero(Bits)];
      Base.Bits[Cell.RowWord] |= std::uint64_t{1} << Cell.RowBit;
      Base.Bits[Cell.ColWord] |= std::uint64_t{1} << Cell.ColBit;
    }
  }

  // Every mask in turn; the strictly lowest penalty wins, so ties go to the lower mask.
  int Best = 0;
  int BestPenalty = 0;
  PackedSymbol& Trial = Out.Modules;
  for (int Mask = 0; Mask < 8; ++Mask) {
    MaskedSymbol(T, Base, Mask, LevelBits, Trial);
    const int Penalty = PackedMaskPenalty(Trial, Mask == 0 ? INT_MAX : BestPenalty);
    if (Mask == 0 || Penalty < BestPenalty) {
      Best = Mask;
      BestPenalty = Penalty;
    }
  }
  if (Best != 7) {
    MaskedSymbol(T, Base, Best, LevelBits, Trial);
  }
  Out.MaskPattern = Best;
  return true;
}

}  // namespace qrcode::fast

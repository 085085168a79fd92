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

}  // namespace

bool EncodeSymbol(const std::u16string& Content, int EncodeOptions, int LevelBits,
                  EncodedSymbol& Out) {
  const int Level = LevelBits ^ 1;  // L, M, Q, H order
  // Scratch buffers, kept per thread so that an encoding allocates nothing once warmed up.
  thread_local TByteArray Bytes;
  thread_local std::vector<std::uint8_t> Data;
  thread_local std::vector<std::uint8_t> EC;
  thread_local std::vector<std::uint8_t> Final;

  TEncoder Analysis;
  const int Requested = EncodeOptions;
  const TMode Mode = Analysis.ChooseMode(Content, EncodeOptions);
  // Under Auto the mode was chosen so that every code unit passes the filter.
  std::u16string FilteredCopy;
  if (Requested != 0) {
    FilteredCopy = Analysis.FilterContent(Content, Mode, EncodeOptions);
  }
  const std::u16string& Filtered = Requested != 0 ? FilteredCopy : Content;

  int NumLetters = 0;
  int DataBits = 0;
  const int Length = static_cast<int>(Filtered.size());
  switch (Mode) {
    case TMode::qmNumeric:
      NumLetters = Length;
      DataBits = 10 * (Length / 3) + (Length % 3 == 2 ? 7 : Length % 3 == 1 ? 4 : 0);
      break;
    case TMode::qmAlphanumeric:
      NumLetters = Length;
      DataBits = 11 * (Length / 2) + 6 * (Length % 2);
      break;
    default:  // byte mode, the only other mode ever chosen
      if (EncodeOptions == 3) {
        Bytes.resize(Filtered.size());
        for (std::size_t I = 0; I < Filtered.size(); ++I) {
          Bytes[I] = static_cast<std::uint8_t>(Filtered[I]);
        }
      } else {
        Bytes = ByteFormOf(Filtered, EncodeOptions);
      }
      NumLetters = static_cast<int>(Bytes.size());
      DataBits = 8 * NumLetters;
      break;
  }

  // Sized twice, as the count field's width depends on the version class.
  const int Provisional = SmallestVersion(CountBits(Mode, 1) + 4 + DataBits, Level);
  if (Provisional == 0) {
    return false;
  }
  const int Version = SmallestVersion(CountBits(Mode, Provisional) + 4 + DataBits, Level);
  if (Version == 0) {
    return false;
  }

  const int NumTotal = table::TotalCodewords(Version);
  const int NumData = table::DataCodewords(Version, Level);
  const int NumBlocks = table::NumBlocks(Version, Level);

  // Mode indicator, count, data, terminator, zero fill and pad codewords (ISO/IEC 18004 7.4).
  Data.assign(static_cast<std::size_t>(NumData) + 2, 0);
  BitWriter Writer(Data.data());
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
  Out.Mode = Mode;
  Out.Version = Version;
  Out.MaskPattern = Best;
  return true;
}

}  // namespace qrcode::fast

// SPDX-License-Identifier: MIT
#include "render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <queue>
#include <stdexcept>
#include <string>

namespace tavolux::render {

namespace {

constexpr long long MAX_SIDE = 1000000;

// ---- Deflate (RFC 1951) for pictures of modules ------------------------------------------------
//
// The picture's rows repeat: each row of modules is Scale identical pixel rows, and neighbouring
// rows of modules are often identical too (the quiet zone, the finder patterns). A general
// compressor looks for those repeats byte by byte through every pixel row; this one knows where
// they are. Each pixel row that differs from the one before goes in as bytes, a run of one byte
// as a copy of the byte before it; each row that repeats the one before is a copy of it, one row
// back. The copies and bytes are then coded with Huffman codes made for them (a dynamic block).

// A byte (Length 0, Value the byte) or a copy of Length (3..258) bytes from Value bytes back.
struct TToken {
  std::uint16_t Length;
  std::uint16_t Value;
};

constexpr int MIN_MATCH = 3;
constexpr int MAX_MATCH = 258;
constexpr int WINDOW = 32768;
constexpr int END_OF_BLOCK = 256;
// Tokens per block: a block holds its own codes, so memory stays bounded for any picture.
constexpr std::size_t BLOCK_TOKENS = 1 << 16;

// Length codes 257..285: the shortest length of each and its extra bits.
constexpr std::array<std::uint16_t, 29> LENGTH_BASE = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance codes 0..29.
constexpr std::array<std::uint16_t, 30> DISTANCE_BASE = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DISTANCE_EXTRA = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the lengths of the code-length code are sent.
constexpr std::array<std::uint8_t, 19> CODE_LENGTH_ORDER = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length code (0..28, symbol 257 + code) of a copy of Length bytes: four codes for each
// number of extra bits from 1 on, the first eight with none, and 258 alone.
int LengthCode(int Length) {
  const auto X = static_cast<unsigned>(Length - MIN_MATCH);
  if (Length == MAX_MATCH) {
    return 28;
  }
  if (X < 8) {
    return static_cast<int>(X);
  }
  const int Bits = std::bit_width(X);
  return 4 * (Bits - 2) + static_cast<int>((X >> (Bits - 3)) & 3);
}

// The distance code (0..29) of a copy from Distance bytes back: two codes for each number of
// extra bits, the first four with none.
int DistanceCode(int Distance) {
  const auto X = static_cast<unsigned>(Distance - 1);
  if (X < 4) {
    return static_cast<int>(X);
  }
  const int Bits = std::bit_width(X);
  return 2 * (Bits - 1) + static_cast<int>((X >> (Bits - 2)) & 1);
}

// Bits in the order deflate reads them: the first bit is the lowest of the first byte.
class TBitWriter {
 public:
  explicit TBitWriter(std::vector<std::uint8_t>& Out) : FOut(Out) {}
  void Put(std::uint32_t Bits, int Count) {
    FBits |= static_cast<std::uint64_t>(Bits) << FCount;
    FCount += Count;
    while (FCount >= 8) {
      FOut.push_back(static_cast<std::uint8_t>(FBits));
      FBits >>= 8;
      FCount -= 8;
    }
  }
  void Finish() {
    if (FCount > 0) {
      FOut.push_back(static_cast<std::uint8_t>(FBits));
    }
    FBits = 0;
    FCount = 0;
  }

 private:
  std::vector<std::uint8_t>& FOut;
  std::uint64_t FBits = 0;
  int FCount = 0;
};

// Code lengths of a Huffman code for Frequency, none longer than Limit. A code needs two
// symbols at least to be complete, as inflaters want: a lone symbol gets a partner.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint32_t> Frequency, int Limit) {
  const int N = static_cast<int>(Frequency.size());
  int Used = 0;
  for (const std::uint32_t F : Frequency) {
    Used += F > 0 ? 1 : 0;
  }
  for (int S = 0; S < N && Used < 2; ++S) {
    if (Frequency[S] == 0) {
      Frequency[S] = 1;
      ++Used;
    }
  }
  std::vector<std::uint8_t> Lengths(N, 0);
  for (;;) {
    // Huffman's merging of the two least frequent trees; a node's parent gives its depth.
    struct TNode {
      std::uint64_t Weight;
      int Index;
      bool operator>(const TNode& Other) const {
        return Weight != Other.Weight ? Weight > Other.Weight : Index > Other.Index;
      }
    };
    std::vector<int> Parent(2 * N, -1);
    std::priority_queue<TNode, std::vector<TNode>, std::greater<>> Queue;
    for (int S = 0; S < N; ++S) {
      if (Frequency[S] > 0) {
        Queue.push({Frequency[S], S});
      }
    }
    int Next = N;
    while (Queue.size() > 1) {
      const TNode A = Queue.top();
      Queue.pop();
      const TNode B = Queue.top();
      Queue.pop();
      Parent[A.Index] = Next;
      Parent[B.Index] = Next;
      Queue.push({A.Weight + B.Weight, Next});
      ++Next;
    }
    // Parents are made after their children: depths from the root down.
    std::vector<int> Depth(2 * N, 0);
    for (int I = Next - 2; I >= 0; --I) {
      if (Parent[I] >= 0) {
        Depth[I] = Depth[Parent[I]] + 1;
      }
    }
    int Longest = 0;
    for (int S = 0; S < N; ++S) {
      Lengths[S] = Frequency[S] > 0 ? static_cast<std::uint8_t>(Depth[S]) : 0;
      Longest = std::max(Longest, Depth[S]);
    }
    if (Longest <= Limit) {
      return Lengths;
    }
    // Too deep: flatten the frequencies and build again.
    for (std::uint32_t& F : Frequency) {
      if (F > 0) {
        F = std::max<std::uint32_t>(1, F >> 1);
      }
    }
  }
}

// Canonical codes of Lengths (RFC 1951 3.2.2), bit-reversed for TBitWriter.
std::vector<std::uint16_t> Codes(const std::vector<std::uint8_t>& Lengths) {
  std::array<int, 16> Count{};
  for (const std::uint8_t L : Lengths) {
    ++Count[L];
  }
  Count[0] = 0;
  std::array<int, 16> Next{};
  int Code = 0;
  for (int Bits = 1; Bits < 16; ++Bits) {
    Code = (Code + Count[Bits - 1]) << 1;
    Next[Bits] = Code;
  }
  std::vector<std::uint16_t> Out(Lengths.size(), 0);
  for (std::size_t S = 0; S < Lengths.size(); ++S) {
    const int L = Lengths[S];
    if (L == 0) {
      continue;
    }
    int C = Next[L]++;
    int Reversed = 0;
    for (int I = 0; I < L; ++I, C >>= 1) {
      Reversed = (Reversed << 1) | (C & 1);
    }
    Out[S] = static_cast<std::uint16_t>(Reversed);
  }
  return Out;
}

// One dynamic block of Tokens.
void WriteBlock(TBitWriter& Bits, const std::vector<TToken>& Tokens, bool Last) {
  std::vector<std::uint32_t> LiteralFrequency(286, 0);
  std::vector<std::uint32_t> DistanceFrequency(30, 0);
  for (const TToken& T : Tokens) {
    if (T.Length == 0) {
      ++LiteralFrequency[T.Value];
    } else {
      ++LiteralFrequency[257 + LengthCode(T.Length)];
      ++DistanceFrequency[DistanceCode(T.Value)];
    }
  }
  ++LiteralFrequency[END_OF_BLOCK];
  const std::vector<std::uint8_t> LiteralLengths = CodeLengths(LiteralFrequency, 15);
  const std::vector<std::uint8_t> DistanceLengths = CodeLengths(DistanceFrequency, 15);
  const std::vector<std::uint16_t> LiteralCodes = Codes(LiteralLengths);
  const std::vector<std::uint16_t> DistanceCodes = Codes(DistanceLengths);

  int LiteralCount = 286;
  while (LiteralCount > 257 && LiteralLengths[LiteralCount - 1] == 0) {
    --LiteralCount;
  }
  int DistanceCount = 30;
  while (DistanceCount > 1 && DistanceLengths[DistanceCount - 1] == 0) {
    --DistanceCount;
  }
  // Both sets of lengths, run-length coded: 16 repeats the last length 3..6 times, 17 and 18
  // give 3..10 and 11..138 zeros.
  std::vector<std::uint8_t> All(LiteralLengths.begin(), LiteralLengths.begin() + LiteralCount);
  All.insert(All.end(), DistanceLengths.begin(), DistanceLengths.begin() + DistanceCount);
  struct TLengthSymbol {
    std::uint8_t Symbol;
    std::uint8_t Extra;
  };
  std::vector<TLengthSymbol> Sequence;
  for (std::size_t I = 0; I < All.size();) {
    const std::uint8_t L = All[I];
    std::size_t Run = 1;
    while (I + Run < All.size() && All[I + Run] == L) {
      ++Run;
    }
    I += Run;
    if (L == 0) {
      while (Run >= 11) {
        const std::size_t Take = std::min<std::size_t>(Run, 138);
        Sequence.push_back({18, static_cast<std::uint8_t>(Take - 11)});
        Run -= Take;
      }
      if (Run >= 3) {
        Sequence.push_back({17, static_cast<std::uint8_t>(Run - 3)});
        Run = 0;
      }
    } else {
      Sequence.push_back({L, 0});
      --Run;
      while (Run >= 3) {
        const std::size_t Take = std::min<std::size_t>(Run, 6);
        Sequence.push_back({16, static_cast<std::uint8_t>(Take - 3)});
        Run -= Take;
      }
    }
    for (; Run > 0; --Run) {
      Sequence.push_back({L, 0});
    }
  }
  std::vector<std::uint32_t> LengthFrequency(19, 0);
  for (const TLengthSymbol& S : Sequence) {
    ++LengthFrequency[S.Symbol];
  }
  const std::vector<std::uint8_t> LengthLengths = CodeLengths(LengthFrequency, 7);
  const std::vector<std::uint16_t> LengthCodes = Codes(LengthLengths);
  int LengthCount = 19;
  while (LengthCount > 4 && LengthLengths[CODE_LENGTH_ORDER[LengthCount - 1]] == 0) {
    --LengthCount;
  }

  Bits.Put(Last ? 1 : 0, 1);
  Bits.Put(2, 2);  // dynamic Huffman codes
  Bits.Put(static_cast<std::uint32_t>(LiteralCount - 257), 5);
  Bits.Put(static_cast<std::uint32_t>(DistanceCount - 1), 5);
  Bits.Put(static_cast<std::uint32_t>(LengthCount - 4), 4);
  for (int I = 0; I < LengthCount; ++I) {
    Bits.Put(LengthLengths[CODE_LENGTH_ORDER[I]], 3);
  }
  for (const TLengthSymbol& S : Sequence) {
    Bits.Put(LengthCodes[S.Symbol], LengthLengths[S.Symbol]);
    if (S.Symbol == 16) {
      Bits.Put(S.Extra, 2);
    } else if (S.Symbol == 17) {
      Bits.Put(S.Extra, 3);
    } else if (S.Symbol == 18) {
      Bits.Put(S.Extra, 7);
    }
  }
  for (const TToken& T : Tokens) {
    if (T.Length == 0) {
      Bits.Put(LiteralCodes[T.Value], LiteralLengths[T.Value]);
      continue;
    }
    const int L = LengthCode(T.Length);
    Bits.Put(LiteralCodes[257 + L], LiteralLengths[257 + L]);
    Bits.Put(static_cast<std::uint32_t>(T.Length - LENGTH_BASE[L]), LENGTH_EXTRA[L]);
    const int D = DistanceCode(T.Value);
    Bits.Put(DistanceCodes[D], DistanceLengths[D]);
    Bits.Put(static_cast<std::uint32_t>(T.Value - DISTANCE_BASE[D]), DISTANCE_EXTRA[D]);
  }
  Bits.Put(LiteralCodes[END_OF_BLOCK], LiteralLengths[END_OF_BLOCK]);
}

// The tokens of a stream of pixel rows, written out a block at a time.
class TRowCompressor {
 public:
  explicit TRowCompressor(std::vector<std::uint8_t>& Out) : FBits(Out) { FTokens.reserve(1024); }

  // Bytes as they are, a run of one value as the value and copies of the byte before.
  void Bytes(const std::uint8_t* Data, std::size_t Count) {
    for (std::size_t I = 0; I < Count;) {
      const std::uint8_t Value = Data[I];
      std::size_t Run = 1;
      while (I + Run < Count && Data[I + Run] == Value) {
        ++Run;
      }
      I += Run;
      Literal(Value);
      Copy(Run - 1, 1, &Value);
    }
  }

  // Count bytes that repeat the Period bytes Last, which end the stream so far (Period at most
  // the window), as copies from Period bytes back.
  void Copy(std::size_t Count, std::size_t Period, const std::uint8_t* Last) {
    std::size_t Done = 0;
    while (Count - Done >= MIN_MATCH) {
      std::size_t Take = std::min<std::size_t>(Count - Done, MAX_MATCH);
      // Never leave one or two bytes behind, which no copy can take.
      if (Count - Done - Take > 0 && Count - Done - Take < MIN_MATCH) {
        Take = Count - Done - MIN_MATCH;
      }
      Push({static_cast<std::uint16_t>(Take), static_cast<std::uint16_t>(Period)});
      Done += Take;
    }
    for (; Done < Count; ++Done) {
      Literal(Last[Done % Period]);
    }
  }

  void Finish() {
    WriteBlock(FBits, FTokens, true);
    FBits.Finish();
  }

 private:
  void Literal(std::uint8_t Value) { Push({0, Value}); }
  void Push(TToken Token) {
    FTokens.push_back(Token);
    if (FTokens.size() >= BLOCK_TOKENS) {
      WriteBlock(FBits, FTokens, false);
      FTokens.clear();
    }
  }

  TBitWriter FBits;
  std::vector<TToken> FTokens;
};

// ---- The PNG file (ISO/IEC 15948) ------------------------------------------------------------

void PutBigEndian(std::vector<std::uint8_t>& Out, std::uint32_t Value) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) {
    Out.push_back(static_cast<std::uint8_t>(Value >> Shift));
  }
}

// A chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& Out, const char* Type, const std::uint8_t* Data,
              std::size_t Size) {
  PutBigEndian(Out, static_cast<std::uint32_t>(Size));
  const std::size_t Start = Out.size();
  Out.insert(Out.end(), Type, Type + 4);
  Out.insert(Out.end(), Data, Data + Size);
  const uLong Crc = crc32(crc32(0L, Z_NULL, 0), Out.data() + Start, static_cast<uInt>(4 + Size));
  PutBigEndian(Out, static_cast<std::uint32_t>(Crc));
}

// Packs one module row into a 1-bit pixel row (most significant bit first, 1 = light): each run
// of dark modules clears its pixels, whole bytes at once.
void PackRow(const TModuleRows& Rows, int R, int Scale, std::uint8_t* Pixels, std::size_t Bytes) {
  std::memset(Pixels, 0xFF, Bytes);
  for (int C = 0; C < Rows.Width;) {
    if (!Rows.IsDark(C, R)) {
      ++C;
      continue;
    }
    int End = C + 1;
    while (End < Rows.Width && Rows.IsDark(End, R)) {
      ++End;
    }
    std::size_t X = static_cast<std::size_t>(C) * Scale;
    const std::size_t Stop = static_cast<std::size_t>(End) * Scale;
    for (; X < Stop && (X & 7) != 0; ++X) {
      Pixels[X >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (X & 7)));
    }
    if (Stop - X >= 8) {
      std::memset(Pixels + (X >> 3), 0, (Stop - X) >> 3);
      X += (Stop - X) & ~std::size_t{7};
    }
    for (; X < Stop; ++X) {
      Pixels[X >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (X & 7)));
    }
    C = End;
  }
}

// The zlib stream (RFC 1950) of the pixel rows, each behind its filter byte 0 (none).
std::vector<std::uint8_t> CompressRows(const TModuleRows& Rows, int Scale, std::size_t RowBytes) {
  std::vector<std::uint8_t> Out = {0x78, 0x01};  // deflate, 32 KiB window, fastest
  const std::size_t Line = RowBytes + 1;
  // The previous pixel row and this one, each with its filter byte.
  std::vector<std::uint8_t> Previous(Line, 0);
  std::vector<std::uint8_t> Current(Line, 0);
  uLong Adler = adler32(0L, Z_NULL, 0);
  const uLong NoBytes = Adler;
  {
    TRowCompressor Compressor(Out);
    for (int R = 0; R < Rows.RowCount(); ++R) {
      PackRow(Rows, R, Scale, Current.data() + 1, RowBytes);
      // The checksum of the uncompressed stream: this row Scale times.
      const uLong RowAdler = adler32(NoBytes, Current.data(), static_cast<uInt>(Line));
      for (int I = 0; I < Scale; ++I) {
        Adler = adler32_combine(Adler, RowAdler, static_cast<z_off_t>(Line));
      }
      int Repeats = Scale;
      if (R == 0 || Current != Previous) {
        Compressor.Bytes(Current.data(), Line);
        --Repeats;
        Previous.swap(Current);
      }
      if (Line <= static_cast<std::size_t>(WINDOW)) {
        Compressor.Copy(static_cast<std::size_t>(Repeats) * Line, Line, Previous.data());
      } else {
        for (int I = 0; I < Repeats; ++I) {
          Compressor.Bytes(Previous.data(), Line);
        }
      }
    }
    Compressor.Finish();
  }
  PutBigEndian(Out, static_cast<std::uint32_t>(Adler));
  return Out;
}

}  // namespace

std::vector<std::uint8_t> WritePng(const TModuleRows& Rows, const TPngOptions& Options) {
  if (Rows.Empty()) {
    throw std::invalid_argument("no modules to draw");
  }
  if (Options.Scale < 1 ||
      static_cast<long long>(std::max(Rows.Width, Rows.RowCount())) * Options.Scale > MAX_SIDE) {
    throw std::invalid_argument("scale out of range");
  }
  const auto Width = static_cast<std::uint32_t>(Rows.Width * Options.Scale);
  const auto Height = static_cast<std::uint32_t>(Rows.RowCount() * Options.Scale);
  const std::size_t RowBytes = (static_cast<std::size_t>(Width) + 7) / 8;
  // Pixel value 0 is a dark module, 1 a light one, in grey and palette pictures alike.
  const bool Grey = Options.Dark == BLACK && Options.Light == WHITE;

  std::vector<std::uint8_t> Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> Header;
  PutBigEndian(Header, Width);
  PutBigEndian(Header, Height);
  // Bit depth 1; grey or palette; deflate, adaptive filtering (method 0), no interlace.
  Header.insert(Header.end(), {1, static_cast<std::uint8_t>(Grey ? 0 : 3), 0, 0, 0});
  PutChunk(Out, "IHDR", Header.data(), Header.size());
  if (!Grey) {
    const std::uint8_t Palette[6] = {Options.Dark.R,  Options.Dark.G,  Options.Dark.B,
                                     Options.Light.R, Options.Light.G, Options.Light.B};
    PutChunk(Out, "PLTE", Palette, sizeof(Palette));
    if (Options.Dark.A != 255 || Options.Light.A != 255) {
      const std::uint8_t Alpha[2] = {Options.Dark.A, Options.Light.A};
      PutChunk(Out, "tRNS", Alpha, sizeof(Alpha));
    }
  }
  if (Options.DotsPerInch > 0) {
    // Dots per inch over 0.0254 metres, rounded: 10000 / 254 per dot, in integers; unit metre.
    const auto PerMetre = static_cast<std::uint32_t>((Options.DotsPerInch * 10000LL + 127) / 254);
    std::vector<std::uint8_t> Physical;
    PutBigEndian(Physical, PerMetre);
    PutBigEndian(Physical, PerMetre);
    Physical.push_back(1);
    PutChunk(Out, "pHYs", Physical.data(), Physical.size());
  }
  const std::vector<std::uint8_t> Data = CompressRows(Rows, Options.Scale, RowBytes);
  PutChunk(Out, "IDAT", Data.data(), Data.size());
  PutChunk(Out, "IEND", nullptr, 0);
  return Out;
}

}  // namespace tavolux::render

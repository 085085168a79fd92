// SPDX-License-Identifier: MIT
#include "qrcode/Segmentation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <numeric>

#include "qrcode/Segment.h"
#include "qrcode/ShiftJis.h"

namespace qrcode {

// The split is a shortest path. Costs are keys Bits * Scale + Segments, with Scale above any
// number of segments, so that the fewest bits win and, among those, the fewest segments.
//
// Numeric and alphanumeric data cost ceil(10n/3) and ceil(11n/2) bits, which depend on the
// length of the whole segment, not on each character alone: a digit opening a group of three
// costs 4 bits, the next two 3 each (4, 7, 10), and an alphanumeric character 6 bits when it
// opens a pair and 5 when it closes one (6, 11). Keeping the open segment's length modulo 3 (or
// 2) in the state makes every step's cost exact, so the path over the states (mode, residue) is
// the exact minimum (FastSplit).
//
// The count fields cap the length of a segment. The states do not see the caps, but when their
// minimum keeps to them it is the minimum with caps too; it does whenever it fits in a symbol,
// since a segment one past a cap never fits in the versions that have that cap. Otherwise a
// second programme over segment boundaries keeps, per mode and residue, the cheapest start within
// the cap's reach (BoundedSplit).

namespace {

using TKey = std::int64_t;
constexpr TKey INF = TKey{1} << 60;
constexpr std::size_t MAX_BYTES = std::size_t{1} << 24;

// A character of the byte form: what it may go as, and its length in bytes.
constexpr std::uint8_t DIGIT = 1;
constexpr std::uint8_t ALNUM = 2;
constexpr std::uint8_t KANJI = 4;
constexpr std::uint8_t DOUBLE = 8;

constexpr std::array<std::uint8_t, 256> ByteClasses() {
  std::array<std::uint8_t, 256> C{};
  for (int B = '0'; B <= '9'; ++B) {
    C[B] = DIGIT | ALNUM;
  }
  for (int B = 'A'; B <= 'Z'; ++B) {
    C[B] = ALNUM;
  }
  for (const char B : {' ', '$', '%', '*', '+', '-', '.', '/', ':'}) {
    C[static_cast<unsigned char>(B)] = ALNUM;
  }
  return C;
}
constexpr std::array<std::uint8_t, 256> BYTE_CLASS = ByteClasses();

constexpr bool IsShiftJisLead(std::uint8_t B) {
  return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC);
}

constexpr int Length(std::uint8_t Class) {
  return (Class & DOUBLE) != 0 ? 2 : 1;
}

enum TModeIndex { miNumeric, miAlphanumeric, miByte, miKanji, miCount };
constexpr std::array<TMode, miCount> MODE_OF = {TMode::qmNumeric, TMode::qmAlphanumeric,
                                                TMode::qmByte, TMode::qmKanji};

// One character of the byte form at Bytes[I]: with Shift JIS, a lead byte and the byte after it
// are one character.
template <bool ShiftJis>
std::uint8_t ClassAt(std::span<const std::uint8_t> Bytes, std::size_t I) {
  if (ShiftJis && IsShiftJisLead(Bytes[I]) && I + 1 < Bytes.size()) {
    return DOUBLE | (IsKanjiPair(Bytes[I], Bytes[I + 1]) ? KANJI : 0);
  }
  return BYTE_CLASS[Bytes[I]];
}

// The classes of the characters of a byte form, in order.
std::vector<std::uint8_t> Classify(std::span<const std::uint8_t> Bytes, bool ShiftJis) {
  std::vector<std::uint8_t> Class;
  Class.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size(); I += Length(Class.back())) {
    Class.push_back(ShiftJis ? ClassAt<true>(Bytes, I) : ClassAt<false>(Bytes, I));
  }
  return Class;
}

// A run of characters in one mode: its bytes [Start, End) and its count.
struct TCharRun {
  int Mode;
  int Start;
  int End;
  int Chars;
};

// What the widths give each mode: whether it exists, the key of its header (one segment more),
// and the most characters one segment counts.
struct TModeCosts {
  std::array<bool, miCount> Has{};
  std::array<TKey, miCount> Header{};
  std::array<int, miCount> Cap{};
  std::array<int, miCount> CountBits{};
};

TModeCosts CostsOf(const TSegmentWidths& W, bool ShiftJis, TKey Scale) {
  const std::array<int, miCount> Count = {W.NumericCountBits, W.AlphanumericCountBits,
                                          W.ByteCountBits, ShiftJis ? W.KanjiCountBits : 0};
  TModeCosts M;
  for (int I = 0; I < miCount; ++I) {
    M.Has[I] = Count[I] > 0;
    M.CountBits[I] = Count[I];
    M.Header[I] = (W.ModeIndicatorBits + Count[I]) * Scale + 1;
    M.Cap[I] = Count[I] >= 31 ? INT_MAX : static_cast<int>((1u << Count[I]) - 1);
  }
  return M;
}

// The states of the open segment: numeric with 0, 1 or 2 digits in its last group, alphanumeric
// with 0 or 1 characters in its last pair, byte, Kanji.
enum TState { stN0, stN1, stN2, stA0, stA1, stByte, stKanji, stCount };
// Per character boundary: the state of the cheapest prefix in the low three bits, and which
// states began a new segment on the character before it.
constexpr std::uint8_t BEGAN_N = 8;
constexpr std::uint8_t BEGAN_A = 16;
constexpr std::uint8_t BEGAN_BYTE = 32;
constexpr std::uint8_t BEGAN_KANJI = 64;
constexpr std::uint8_t DOUBLE_BEFORE = 128;

// A state and its key; of two, the cheaper, the first on a tie.
struct TPick {
  TKey Key;
  int State;
};
constexpr TPick Cheaper(TPick A, TPick B) {
  return B.Key < A.Key ? B : A;
}

// The exact split when no segment reaches its count cap (the caller checks the runs). One pass
// over the bytes: the characters are read as they come.
template <bool ShiftJis>
std::vector<TCharRun> FastSplit(std::span<const std::uint8_t> Bytes, const TModeCosts& M,
                                TKey Scale, TKey Bound) {
  // Per character boundary: the state of the cheapest prefix, the states that began a segment on
  // the character before it, and whether that character is a double byte.
  std::vector<std::uint8_t> Trace(Bytes.size() + 1);
  const TKey HN = M.Has[miNumeric] ? M.Header[miNumeric] : INF;
  const TKey HA = M.Has[miAlphanumeric] ? M.Header[miAlphanumeric] : INF;
  const TKey HB = M.Has[miByte] ? M.Header[miByte] : INF;
  const TKey HK = M.Has[miKanji] ? M.Header[miKanji] : INF;
  // The states, in registers: each character's work hangs on the previous Best, so the loop
  // is as fast as that chain is short.
  TKey N0 = INF, N1 = INF, N2 = INF, A0 = INF, A1 = INF, By = INF, Kj = INF;
  TKey Best = 0;
  int N = 0;  // characters so far
  for (std::size_t P = 0; P < Bytes.size(); P += 1 + ((Trace[N] & DOUBLE_BEFORE) != 0)) {
    const std::uint8_t C = ClassAt<ShiftJis>(Bytes, P);
    // Every state is computed and the ones this character cannot be in are set to INF:
    // selects instead of branches, since mixed texts flip the classes all the time.
    const TKey OpenN = Best + HN;
    const TKey OpenA = Best + HA;
    const TKey OpenB = Best + HB;
    const TKey OpenK = Best + HK;
    const std::uint8_t Began =
        static_cast<std::uint8_t>((OpenN < N0 ? BEGAN_N : 0) | (OpenA < A0 ? BEGAN_A : 0) |
                                  (OpenB < By ? BEGAN_BYTE : 0) | (OpenK < Kj ? BEGAN_KANJI : 0));
    const bool Digit = (C & DIGIT) != 0;
    const bool Alnum = (C & ALNUM) != 0;
    const bool Kanji = (C & KANJI) != 0;
    const TKey NextN1 = Digit ? std::min(OpenN, N0) + 4 * Scale : INF;
    const TKey NextN2 = Digit ? N1 + 3 * Scale : INF;
    const TKey NextN0 = Digit ? N2 + 3 * Scale : INF;
    const TKey NextA1 = Alnum ? std::min(OpenA, A0) + 6 * Scale : INF;
    const TKey NextA0 = Alnum ? A1 + 5 * Scale : INF;
    const TKey NextBy = std::min(OpenB, By) + 8 * Length(C) * Scale;
    const TKey NextKj = Kanji ? std::min(OpenK, Kj) + 13 * Scale : INF;
    N0 = NextN0, N1 = NextN1, N2 = NextN2, A0 = NextA0, A1 = NextA1, By = NextBy, Kj = NextKj;
    // The cheapest state, by a tree of comparisons that keeps the lower state on a tie.
    const TPick Cheapest =
        Cheaper(Cheaper(Cheaper({N0, stN0}, {N1, stN1}), Cheaper({N2, stN2}, {A0, stA0})),
                Cheaper(Cheaper({A1, stA1}, {By, stByte}), {Kj, stKanji}));
    Best = Cheapest.Key;
    const int Arg = Cheapest.State;
    // The cheapest prefix only grows with the prefix, so past the bound the whole is too.
    if (Best > Bound) {
      return {};
    }
    Trace[++N] = static_cast<std::uint8_t>(Arg | Began | ((C & DOUBLE) != 0 ? DOUBLE_BEFORE : 0));
  }
  // Back from the end: a state that began its segment on character I - 1 hands over to the
  // cheapest state before that character; any other state to the state it grew from.
  std::vector<TCharRun> Runs;
  int State = Trace[N] & 7;
  int End = static_cast<int>(Bytes.size());
  int Position = End;
  int Chars = 0;
  for (int I = N; I > 0; --I) {
    const std::uint8_t T = Trace[I];
    Position -= (T & DOUBLE_BEFORE) != 0 ? 2 : 1;
    ++Chars;
    bool Began = false;
    int Mode = miNumeric;
    switch (State) {
      case stN0:
        State = stN2;
        break;
      case stN2:
        State = stN1;
        break;
      case stN1:
        Began = (T & BEGAN_N) != 0;
        State = stN0;
        break;
      case stA0:
        State = stA1;
        break;
      case stA1:
        Began = (T & BEGAN_A) != 0;
        Mode = miAlphanumeric;
        State = stA0;
        break;
      case stByte:
        Began = (T & BEGAN_BYTE) != 0;
        Mode = miByte;
        break;
      default:
        Began = (T & BEGAN_KANJI) != 0;
        Mode = miKanji;
        break;
    }
    if (Began) {
      Runs.push_back({Mode, Position, End, Mode == miByte ? End - Position : Chars});
      End = Position;
      Chars = 0;
      State = Trace[I - 1] & 7;
    }
  }
  std::reverse(Runs.begin(), Runs.end());
  return Runs;
}

// Candidate segment starts of one mode and one residue class, cheapest first, within the reach
// of the count cap: a monotone queue over the starts, which only ever grow.
class TStartQueue {
 public:
  explicit TStartQueue(int Capacity) : FStart(static_cast<std::size_t>(Capacity)) {}
  void Clear() { FHead = FTail = 0; }
  bool Empty() const { return FHead == FTail; }
  int Front() const { return FStart[FHead]; }
  void PopFront() { ++FHead; }
  // Adds start J, dropping the starts behind it that are no cheaper (Value gives their cost).
  template <typename TValue>
  void Push(int J, TValue Value) {
    const TKey V = Value(J);
    while (FTail > FHead && Value(FStart[FTail - 1]) >= V) {
      --FTail;
    }
    FStart[FTail++] = J;
  }

 private:
  std::vector<int> FStart;
  std::size_t FHead = 0;
  std::size_t FTail = 0;
};

// How a mode's data grows (ISO/IEC 18004 7.4.3-7.4.6): Bits bits for every Group units, where
// Group * ceil(Bits * n / Group) = Bits * n + Round[n % Group]. Units are characters, or bytes
// for byte mode; Class is what a character needs to go in the mode (nothing for byte mode).
struct TGrowth {
  std::uint8_t Class;
  int Group;
  int Bits;
  std::array<int, 3> Round;
  bool ByBytes;
};
constexpr std::array<TGrowth, miCount> GROWTH = {{
    {DIGIT, 3, 10, {0, 2, 1}, false},  // numeric: 4, 7, 10 bits for 1, 2, 3 digits
    {ALNUM, 2, 11, {0, 1, 0}, false},  // alphanumeric: 6, 11 bits for 1, 2 characters
    {0, 1, 8, {0, 0, 0}, true},        // byte
    {KANJI, 1, 13, {0, 0, 0}, false},  // Kanji
}};

// The exact split when a count cap may bind: Cost[I] is the cheapest split of the first I
// characters; a segment [J, I) in a mode adds its header and data to Cost[J]. The data cost is
// linear in the segment's units but for the rounding of the last group, so each residue class of
// the start keeps a queue ordered by the part of the cost that depends on the start alone.
std::vector<TCharRun> BoundedSplit(const std::vector<std::uint8_t>& Class, const TModeCosts& M,
                                   TKey Scale, TKey Bound) {
  const int N = static_cast<int>(Class.size());
  std::vector<TKey> Cost(N + 1, INF);
  std::vector<int> From(N + 1, 0);
  std::vector<std::uint8_t> ModeAt(N + 1, 0);
  std::vector<int> Offset(N + 1, 0);  // byte offset of each character boundary
  for (int I = 0; I < N; ++I) {
    Offset[I + 1] = Offset[I] + Length(Class[I]);
  }
  Cost[0] = 0;
  // Queue R of mode Mode at Queues[Mode * 3 + R], for the residues the mode has.
  std::vector<TStartQueue> Queues;
  for (int Mode = 0; Mode < miCount; ++Mode) {
    for (int R = 0; R < 3; ++R) {
      Queues.emplace_back(M.Has[Mode] && R < GROWTH[Mode].Group ? N + 1 : 0);
    }
  }

  for (int I = 1; I <= N; ++I) {
    const int J = I - 1;  // the newest start: a segment of character J alone
    TKey Best = INF;
    int BestFrom = 0;
    int BestMode = 0;
    for (int Mode = 0; Mode < miCount; ++Mode) {
      if (!M.Has[Mode]) {
        continue;
      }
      const TGrowth& G = GROWTH[Mode];
      TStartQueue* Q = &Queues[Mode * 3];
      if ((Class[J] & G.Class) != G.Class) {
        for (int R = 0; R < G.Group; ++R) {
          Q[R].Clear();
        }
        continue;
      }
      const auto Unit = [&](int K) { return G.ByBytes ? Offset[K] : K; };
      // The part of a segment's scaled cost that depends on its start K alone.
      const auto Value = [&](int K) {
        return G.Group * (Cost[K] + M.Header[Mode]) - G.Bits * Scale * Unit(K);
      };
      Q[Unit(J) % G.Group].Push(J, Value);
      for (int R = 0; R < G.Group; ++R) {
        while (!Q[R].Empty() && Unit(I) - Unit(Q[R].Front()) > M.Cap[Mode]) {
          Q[R].PopFront();
        }
        if (Q[R].Empty()) {
          continue;
        }
        const int Start = Q[R].Front();
        const int Units = Unit(I) - Unit(Start);
        const TKey Key =
            (Value(Start) + G.Bits * Scale * Unit(I) + Scale * G.Round[Units % G.Group]) / G.Group;
        if (Key < Best) {
          Best = Key;
          BestFrom = Start;
          BestMode = Mode;
        }
      }
    }
    if (Best > Bound) {
      return {};  // too many bits already, or no mode of these widths holds this character
    }
    Cost[I] = Best;
    From[I] = BestFrom;
    ModeAt[I] = static_cast<std::uint8_t>(BestMode);
  }
  std::vector<TCharRun> Runs;
  for (int I = N; I > 0; I = From[I]) {
    const int Start = Offset[From[I]];
    const int End = Offset[I];
    Runs.push_back({ModeAt[I], Start, End, ModeAt[I] == miByte ? End - Start : I - From[I]});
  }
  std::reverse(Runs.begin(), Runs.end());
  return Runs;
}

}  // namespace

std::vector<TSegmentRun> OptimalSegments(std::span<const std::uint8_t> Bytes,
                                         const TSegmentWidths& Widths, bool ShiftJis, int MaxBits) {
  if (Bytes.empty() || Bytes.size() >= MAX_BYTES || MaxBits < 0) {
    return {};
  }
  // More segments than bytes never help, so this scale keeps the count of segments below one
  // bit.
  const TKey Scale = static_cast<TKey>(Bytes.size()) + 1;
  const TModeCosts M = CostsOf(Widths, ShiftJis, Scale);
  // Keys up to MaxBits whole bits, with any number of segments; below INF / 2 in any case, so
  // that a character that no mode holds ends the search too.
  const TKey Bound = std::min<TKey>(INF / 2, (static_cast<TKey>(MaxBits) + 1) * Scale - 1);
  std::vector<TCharRun> CharRuns =
      ShiftJis ? FastSplit<true>(Bytes, M, Scale, Bound) : FastSplit<false>(Bytes, M, Scale, Bound);
  // The minimum without caps is the minimum with them when it keeps to them, and over MaxBits
  // when it is; only a run past its cap calls for the bounded programme.
  const bool OverCap = std::any_of(CharRuns.begin(), CharRuns.end(),
                                   [&](const TCharRun& R) { return R.Chars > M.Cap[R.Mode]; });
  if (OverCap) {
    CharRuns = BoundedSplit(Classify(Bytes, ShiftJis), M, Scale, Bound);
  }
  std::vector<TSegmentRun> Runs;
  Runs.reserve(CharRuns.size());
  for (const TCharRun& R : CharRuns) {
    TSegmentRun Run;
    Run.Mode = MODE_OF[R.Mode];
    Run.Start = R.Start;
    Run.Length = R.End - R.Start;
    Run.Chars = R.Chars;
    Run.Bits = Widths.ModeIndicatorBits + M.CountBits[R.Mode] + DataBits(Run.Mode, Run.Chars);
    Runs.push_back(Run);
  }
  return Runs;
}

int TotalBits(const std::vector<TSegmentRun>& Runs) {
  return std::accumulate(Runs.begin(), Runs.end(), 0,
                         [](int Sum, const TSegmentRun& R) { return Sum + R.Bits; });
}

}  // namespace qrcode

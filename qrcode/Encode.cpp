// SPDX-License-Identifier: MIT
#include "qrcode/Encode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "qrcode/Blocks.h"
#include "qrcode/Driver.h"
#include "qrcode/MaskChoice.h"
#include "qrcode/RMQRTable.h"
#include "qrcode/Segment.h"
#include "qrcode/Segmentation.h"
#include "qrcode/Symbol.h"
#include "qrcode/SymbolShape.h"
#include "qrcode/TextForm.h"

namespace qrcode {

namespace {

// rMQR versions in the order of automatic choice: smallest area first, the lower height on a tie
// (a stable sort keeps the version order, lower heights first, within equal areas).
constexpr std::array<int, rmqrtable::VERSIONS> RMQRByArea() {
  std::array<int, rmqrtable::VERSIONS> Order{};
  for (int I = 0; I < rmqrtable::VERSIONS; ++I) {
    Order[I] = I + 1;
  }
  auto Area = [](int Version) {
    const rmqrtable::Row& R = rmqrtable::Rows[Version - 1];
    return R.Width * R.Height;
  };
  for (int I = 1; I < rmqrtable::VERSIONS; ++I) {
    for (int J = I; J > 0 && Area(Order[J]) < Area(Order[J - 1]); --J) {
      std::swap(Order[J], Order[J - 1]);
    }
  }
  return Order;
}
constexpr std::array<int, rmqrtable::VERSIONS> RMQR_ORDER = RMQRByArea();

// The version at position I of the automatic order of a kind.
int VersionInOrder(TSymbolKind Kind, int I) {
  return Kind == TSymbolKind::skRMQR ? RMQR_ORDER[I] : I + 1;
}

int HeightOf(TSymbolKind Kind, int Version) {
  return Kind == TSymbolKind::skRMQR ? rmqrtable::Rows[Version - 1].Height : 0;
}

}  // namespace

int LevelFor(TSymbolKind Kind, int Version, int Asked) {
  if (Asked != LEVEL_NONE) {
    return Asked;
  }
  switch (Kind) {
    case TSymbolKind::skQR:
      return LEVEL_L;
    case TSymbolKind::skMicroQR:
      return Version == 1 ? LEVEL_NONE : LEVEL_L;
    default:
      return LEVEL_M;
  }
}

bool KindHasLevel(TSymbolKind Kind, int Level) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return Level == LEVEL_NONE || (Level >= LEVEL_L && Level <= LEVEL_H);
    case TSymbolKind::skMicroQR:
      return Level == LEVEL_NONE || (Level >= LEVEL_L && Level <= LEVEL_Q);
    default:
      return Level == LEVEL_NONE || Level == LEVEL_M || Level == LEVEL_H;
  }
}

namespace {

bool ValidSettings(const TEncodeSettings& S) {
  const int Versions = VersionCount(S.Kind);
  if (S.Kind > TSymbolKind::skRMQR || S.Encoding > TQRCodeEncoding::qrShiftJIS ||
      S.Segmentation > TSegmentation::sgOptimal || S.Version < 0 || S.Version > Versions ||
      (S.Level < LEVEL_NONE || S.Level > LEVEL_H)) {
    return false;
  }
  switch (S.Kind) {
    case TSymbolKind::skQR:
      if (S.Mask < MASK_AUTO || S.Mask > 7 || S.Height != 0) {
        return false;
      }
      break;
    case TSymbolKind::skMicroQR:
      // Micro QR has neither ECI nor structured append.
      if (S.Mask < MASK_AUTO || S.Mask > 3 || S.Height != 0 || S.Eci) {
        return false;
      }
      break;
    default:
      if (S.Mask != MASK_AUTO || (S.Height != 0 && (S.Version != VERSION_AUTO || S.Height < 7 ||
                                                    S.Height > 17 || S.Height % 2 == 0))) {
        return false;
      }
      break;
  }
  if (S.StructuredAppend.has_value()) {
    const TStructuredAppend& A = *S.StructuredAppend;
    if (S.Kind != TSymbolKind::skQR || A.Total < 2 || A.Total > 16 || A.Index < 0 ||
        A.Index >= A.Total) {
      return false;
    }
  }
  return true;
}

// The segments of the text at each version: one run under sgSingle; under sgOptimal the split
// with the fewest bits for the version's count widths, worked out once per width (QR's three
// classes of versions, every version of Micro QR and rMQR). Under the numeric and alphanumeric
// options the text has one mode anyway, and optimal is single.
class TRunSource {
 public:
  TRunSource(const TTextForm& Form, const std::vector<std::uint8_t>& Bytes, bool Optimal,
             const THeaders& Headers)
      : FBytes(Bytes),
        FHeaders(Headers),
        FShiftJis(Form.EncodeOptions == static_cast<int>(TQRCodeEncoding::qrShiftJIS)),
        FOptimal(Optimal && Form.EncodeOptions != static_cast<int>(TQRCodeEncoding::qrNumeric) &&
                 Form.EncodeOptions != static_cast<int>(TQRCodeEncoding::qrAlphanumeric)) {
    // Kept per thread, so that a run list allocates nothing once warmed up.
    thread_local std::vector<TRun> Runs;
    FRuns = &Runs;
    if (!FOptimal) {
      Runs.assign(1, TRun{Form.Mode, 0, static_cast<int>(Bytes.size()), Form.Used});
    }
  }
  // The runs at Shape; empty when no split fits the widths within Shape's class's capacity (a
  // text under optimal that is empty has no runs either, and fits every version).
  const std::vector<TRun>& RunsAt(const TSymbolShape& Shape) {
    if (!FOptimal) {
      return *FRuns;
    }
    TSegmentWidths Widths;
    Widths.ModeIndicatorBits = Shape.ModeIndicatorBits;
    Widths.NumericCountBits = Shape.CountBits[0];
    Widths.AlphanumericCountBits = Shape.CountBits[1];
    Widths.ByteCountBits = Shape.CountBits[2];
    Widths.KanjiCountBits = Shape.CountBits[3];
    const int MaxBits = ClassCapacity(Shape) - HeaderBits(Shape, FHeaders);
    if (FHaveRuns && SameWidths(Widths, FWidths) && MaxBits == FMaxBits) {
      return *FRuns;
    }
    FWidths = Widths;
    FMaxBits = MaxBits;
    FHaveRuns = true;
    FRuns->clear();
    if (MaxBits < 0) {
      FFailed = true;
      return *FRuns;
    }
    const std::vector<TSegmentRun> Split = OptimalSegments(
        std::span<const std::uint8_t>(FBytes.data(), FBytes.size()), Widths, FShiftJis, MaxBits);
    for (const TSegmentRun& Run : Split) {
      FRuns->push_back(TRun{Run.Mode, Run.Start, Run.Length, Run.Chars});
    }
    FFailed = Split.empty() && !FBytes.empty();
    return *FRuns;
  }
  // The last RunsAt found no split.
  bool Failed() const { return FOptimal && FFailed; }

 private:
  // The largest capacity among the versions that share Shape's count widths at its level: QR's
  // class of versions 1-9, 10-26 or 27-40, else the version itself.
  static int ClassCapacity(const TSymbolShape& Shape) {
    if (Shape.Kind != TSymbolKind::skQR) {
      return Shape.CapacityBits;
    }
    const int Last = Shape.Version <= 9 ? 9 : Shape.Version <= 26 ? 26 : 40;
    TSymbolShape LastShape;
    MakeShape(TSymbolKind::skQR, Last, Shape.Level, LastShape);
    return LastShape.CapacityBits;
  }
  static bool SameWidths(const TSegmentWidths& A, const TSegmentWidths& B) {
    return A.ModeIndicatorBits == B.ModeIndicatorBits && A.NumericCountBits == B.NumericCountBits &&
           A.AlphanumericCountBits == B.AlphanumericCountBits &&
           A.ByteCountBits == B.ByteCountBits && A.KanjiCountBits == B.KanjiCountBits;
  }

  const std::vector<std::uint8_t>& FBytes;
  THeaders FHeaders;
  bool FShiftJis;
  bool FOptimal;
  std::vector<TRun>* FRuns = nullptr;
  TSegmentWidths FWidths;
  int FMaxBits = 0;
  bool FHaveRuns = false;
  bool FFailed = false;
};

// Shape and bits of Version at Level when the stream fits it; false otherwise.
bool Fits(TSymbolKind Kind, int Version, int Level, TRunSource& Runs, const THeaders& Headers,
          TSymbolShape& Shape, int& Bits) {
  if (!MakeShape(Kind, Version, Level, Shape)) {
    return false;
  }
  const std::vector<TRun>& At = Runs.RunsAt(Shape);
  if (Runs.Failed()) {
    return false;
  }
  Bits = StreamBits(Shape, At, Headers);
  return Bits >= 0 && Bits <= Shape.CapacityBits;
}

// The first version of the automatic order (of one height when Height is not 0) that holds the
// stream at the asked level; 0 when none does.
int ChooseAutomatic(TSymbolKind Kind, int Height, int Asked, TRunSource& Runs,
                    const THeaders& Headers, TSymbolShape& Shape, int& Bits) {
  const int Count = VersionCount(Kind);
  for (int I = 0; I < Count; ++I) {
    const int Version = VersionInOrder(Kind, I);
    if (Height != 0 && HeightOf(Kind, Version) != Height) {
      continue;
    }
    if (Fits(Kind, Version, LevelFor(Kind, Version, Asked), Runs, Headers, Shape, Bits)) {
      return Version;
    }
  }
  return 0;
}

void Fail(TEncodeResult& R, TFailure Why) {
  R.Failure = Why;
  R.Width = R.Height = R.RowWords = 0;
  R.Modules.clear();
  R.Segments.clear();
  R.DataBits = R.CapacityBits = 0;
}

// The most units of the text's mode that the largest symbol of the kind holds at the level.
int MostThatFits(TSymbolKind Kind, int Asked, TMode Mode, const THeaders& Headers) {
  const int Largest = VersionCount(Kind);
  TSymbolShape Shape;
  if (!MakeShape(Kind, Largest, LevelFor(Kind, Largest, Asked), Shape)) {
    return 0;
  }
  return RunCapacity(Shape, Mode, Headers);
}

// VersionName of a valid version, made once per process.
const std::string& KnownName(TSymbolKind Kind, int Version) {
  static const std::array<std::string, 40 + 4 + 32> Names = [] {
    std::array<std::string, 40 + 4 + 32> All;
    for (int V = 1; V <= 40; ++V) {
      All[V - 1] = VersionName(TSymbolKind::skQR, V);
    }
    for (int V = 1; V <= 4; ++V) {
      All[40 + V - 1] = VersionName(TSymbolKind::skMicroQR, V);
    }
    for (int V = 1; V <= 32; ++V) {
      All[44 + V - 1] = VersionName(TSymbolKind::skRMQR, V);
    }
    return All;
  }();
  return Names[(Kind == TSymbolKind::skQR        ? 0
                : Kind == TSymbolKind::skMicroQR ? 40
                                                 : 44) +
               Version - 1];
}

}  // namespace

TPackedSymbol& LastSymbol() {
  thread_local TPackedSymbol Out;
  return Out;
}

void RunEncoder(const std::u16string& Text, const TEncodeSettings& Settings, int EncodeOptions,
                TEncodeResult& Result, TEncodeDepth Depth) {
  Result.Kind = Settings.Kind;
  Result.Mode = TMode::qmTerminator;
  Result.Used = Result.MostThatFits = Result.FilteredOut = Result.NeededVersion = 0;
  Result.BadCharacter = 0;
  Result.BadIndex = -1;
  Result.Version = 0;
  Result.VersionName.clear();
  Result.Level = LEVEL_NONE;
  Result.Mask = -1;
  Result.Eci = false;
  if (!ValidSettings(Settings)) {
    Fail(Result, TFailure::frBadSetting);
    return;
  }
  const TSymbolKind Kind = Settings.Kind;
  if (!KindHasLevel(Kind, Settings.Level)) {
    Fail(Result, TFailure::frNoSuchLevel);
    return;
  }

  // Scratch kept per thread, so that an encoding allocates little once warmed up.
  thread_local std::vector<std::uint8_t> Bytes;
  thread_local std::vector<std::uint8_t> Data;
  thread_local std::vector<std::uint8_t> Final;
  thread_local TPackedSymbol Base;
  TPackedSymbol& Out = LastSymbol();

  // Mode, filter and byte form of the text.
  TTextForm Form = FormText(Text, EncodeOptions, Settings.Strict, Bytes);
  Result.Mode = Form.Mode;
  Result.Used = Form.Used;
  Result.FilteredOut = Form.FilteredOut;
  if (Form.BadIndex >= 0) {
    Result.BadCharacter = Form.BadCharacter;
    Result.BadIndex = Form.BadIndex;
    Fail(Result, TFailure::frBadCharacter);
    return;
  }
  const bool Optimal = Settings.Segmentation == TSegmentation::sgOptimal;
  // Byte mode does not say which character set its bytes are in, and readers guess. UTF-8 data
  // gets the designator when asked for and, under optimal, whenever it holds a character beyond
  // ASCII: a split puts other segments beside the bytes, and readers that guess are misled by
  // them. A series keeps its data as it is: its parity covers the bytes of every part. Micro QR
  // has no ECI.
  const bool Marked = Form.EncodeOptions == static_cast<int>(TQRCodeEncoding::qrUTF8BOM);
  const bool Beyond = Optimal && Form.Utf8 && Kind != TSymbolKind::skMicroQR &&
                      !Settings.StructuredAppend.has_value() &&
                      std::any_of(Bytes.begin() + (Marked ? 3 : 0), Bytes.end(),
                                  [](std::uint8_t B) { return B >= 0x80; });
  const THeaders Headers{
      (Settings.Eci && Form.Utf8) || Beyond,
      Settings.StructuredAppend.has_value() ? &*Settings.StructuredAppend : nullptr};
  // Behind the designator the byte-order mark is left out: the designator already says UTF-8,
  // and readers would show the mark as a character.
  if (Headers.Eci) {
    DropMark(Form, Bytes);
    Result.Used = Form.Used;
  }
  Result.Eci = Headers.Eci;
  TRunSource Runs(Form, Bytes, Settings.Segmentation == TSegmentation::sgOptimal, Headers);

  // Version and level: the given version, or the first of the automatic order that holds the
  // stream; then, with Boost, the highest level that version still holds the stream at.
  TSymbolShape Shape;
  int Bits = 0;
  int Version = Settings.Version;
  if (Version != VERSION_AUTO) {
    const int Level = LevelFor(Kind, Version, Settings.Level);
    if (!MakeShape(Kind, Version, Level, Shape)) {
      Fail(Result, TFailure::frNoSuchLevel);
      return;
    }
    if (!Fits(Kind, Version, Level, Runs, Headers, Shape, Bits)) {
      TSymbolShape Needed;
      Result.NeededVersion = ChooseAutomatic(Kind, 0, Settings.Level, Runs, Headers, Needed, Bits);
      if (Result.NeededVersion == 0) {
        Result.MostThatFits = MostThatFits(Kind, Settings.Level, Form.Mode, Headers);
      }
      Fail(Result, Result.NeededVersion != 0 ? TFailure::frVersionTooSmall : TFailure::frTooLong);
      return;
    }
  } else {
    Version = ChooseAutomatic(Kind, Settings.Height, Settings.Level, Runs, Headers, Shape, Bits);
    if (Version == 0) {
      TSymbolShape Any;
      Result.NeededVersion =
          Settings.Height == 0 ? 0
                               : ChooseAutomatic(Kind, 0, Settings.Level, Runs, Headers, Any, Bits);
      if (Result.NeededVersion == 0) {
        Result.MostThatFits = MostThatFits(Kind, Settings.Level, Form.Mode, Headers);
      }
      Fail(Result, Result.NeededVersion != 0 ? TFailure::frVersionTooSmall : TFailure::frTooLong);
      return;
    }
  }
  if (Settings.Boost && Shape.Level != LEVEL_NONE) {
    for (int Level = LEVEL_H; Level > Shape.Level; --Level) {
      TSymbolShape Higher;
      int HigherBits = 0;
      if (Fits(Kind, Version, Level, Runs, Headers, Higher, HigherBits)) {
        Shape = Higher;
        Bits = HigherBits;
        break;
      }
    }
  }

  // What was chosen: version, level and the segments at that version.
  const std::vector<TRun>& Chosen = Runs.RunsAt(Shape);
  Result.Failure = TFailure::frNone;
  Result.Version = Version;
  Result.VersionName = KnownName(Kind, Version);
  Result.Level = Shape.Level;
  Result.Segments.clear();
  if (Headers.StructuredAppend != nullptr) {
    Result.Segments.push_back({TMode::qmStructuredAppend, 0, 20});
  }
  if (Headers.Eci) {
    Result.Segments.push_back({TMode::qmECI, 0, Shape.EciHeaderBits});
  }
  for (const TRun& Run : Chosen) {
    Result.Segments.push_back({Run.Mode, Run.Chars, RunBits(Shape, Run)});
  }
  Result.DataBits = Bits;
  Result.CapacityBits = Shape.CapacityBits;
  if (Depth == TEncodeDepth::edChoicesOnly) {
    Result.Mask = -1;
    Result.Width = Result.Height = Result.RowWords = 0;
    Result.Modules.clear();
    return;
  }

  // Header, segments, terminator and pad codewords.
  WriteStream(Shape, Chosen, Bytes.data(), Headers, Data);
  // Blocks, Reed-Solomon codewords of each, interleaved.
  InterleaveBlocks(Data, Shape.TotalCodewords, Shape.DataCodewords, Shape.NumBlocks, Final);
  // Function patterns of the version, then the codewords in placement order.
  const TSymbolTemplate& Template = TemplateFor(Kind, Version);
  PlaceCodewords(Template, Final, Shape.HalfCodeword ? Shape.DataCodewords - 1 : -1, Base);
  // The mask of the kind's rule (or the given one), with the format information.
  const int Mask = MaskAndFormat(Template, Base, Shape, Settings.Mask, Out);

  Result.Mask = Kind == TSymbolKind::skRMQR ? -1 : Mask;
  Result.Width = Shape.Width;
  Result.Height = Shape.Height;
  Result.RowWords = (Shape.Width + 63) / 64;
  Result.Modules.resize(static_cast<std::size_t>(Result.Height) * Result.RowWords);
  for (int Y = 0; Y < Result.Height; ++Y) {
    for (int W = 0; W < Result.RowWords; ++W) {
      Result.Modules[static_cast<std::size_t>(Y) * Result.RowWords + W] = Out.RowWord(Y, W);
    }
  }
}

TEncodeResult Encode(const std::u16string& Text, const TEncodeSettings& Settings) {
  TEncodeResult Result;
  RunEncoder(Text, Settings, static_cast<int>(Settings.Encoding), Result);
  return Result;
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
// Times our encoder against libqrencode and libzint on the same texts at level L, then prints our
// median time divided by each peer's.

#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <sys/resource.h>
#include <zint.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "qrcode/Encode.h"
#include "qrcode/QRCodeGenerator.h"

namespace {

// Times the encoder next to libqrencode and libzint and prints how they compare. main registers
// the ordinary texts, the Micro QR and rMQR cases and the mixed text under names of the form
// peer/case. A MedianReporter gathers the medians during the run, and main then looks them up by
// the same names, so a name changed at registration must change in the printing code too. The
// texts and cases are function-local statics that registration and printing both walk. The memory
// benchmark reports peak memory as counters and has no row in the printed tables.
enum class TextKind { Bytes, Digits, Alphanumeric };

// Name is the second half of the benchmark's name and the label of its row. Kind decides which
// libqrencode call is used; the other encoders take Value alone.
struct Text {
  const char* Name;
  TextKind Kind;
  std::string Value;
};

// Makes a repeatable text without random numbers, so that every run and every encoder gets the
// same input. The step of 7 scatters the characters and I / 3 shifts the pattern after every third
// one: the ten digits give 0, 7, 4, 2, 9, 6, 4 and so on. Alphabet must not be empty, since its
// size is the divisor.
std::string Cycle(const std::string& Alphabet, std::size_t Length) {
  std::string S;
  for (std::size_t I = 0; I < Length; ++I) {
    S += Alphabet[(I * 7 + I / 3) % Alphabet.size()];
  }
  return S;
}

const std::vector<Text>& Texts() {
  // 2953 bytes, 7089 digits and 4296 alphanumeric characters are exactly what version 40 holds at
  // level L, so these three texts cannot grow by a single character.
  static const std::vector<Text> All = {
      {"url_45B_v3", TextKind::Bytes, "https://www.example.com/menu/today?table=12ab"},
      {"bytes_250_v10", TextKind::Bytes, Cycle("abcdefghijklmnopqrstuvwxyz0123456789-._~", 250)},
      {"bytes_1200_v25", TextKind::Bytes, Cycle("abcdefghijklmnopqrstuvwxyz0123456789-._~", 1200)},
      {"bytes_2953_v40", TextKind::Bytes, Cycle("abcdefghijklmnopqrstuvwxyz0123456789-._~", 2953)},
      {"digits_7089_v40", TextKind::Digits, Cycle("0123456789", 7089)},
      {"alnum_4296_v40", TextKind::Alphanumeric,
       Cycle("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 4296)},
  };
  return All;
}

void Tavolux(benchmark::State& State, const Text& T) {
  // Every text here is ASCII, so widening byte by byte is its UTF-16 form. Auto picks numeric,
  // alphanumeric or ISO-8859-1 byte mode, as the peers do for these texts.
  const std::u16string Wide(T.Value.begin(), T.Value.end());
  for (auto _ : State) {
    auto Grid = qrcode::GenerateQRCode(Wide, 0);
    // Makes the result count as used, so that the compiler cannot drop the encoding being timed.
    // The other benchmarks do the same with their results.
    benchmark::DoNotOptimize(Grid.data());
    if (Grid.empty()) {
      State.SkipWithError("no symbol");
    }
  }
}

// Byte texts go in as one 8-bit string. Digits and alphanumeric texts go through the call that
// parses its input, which can choose the denser modes; as plain bytes 7089 digits would not fit
// any version. Version 0 leaves the size to the library.
void QRencode(benchmark::State& State, const Text& T) {
  for (auto _ : State) {
    QRcode* Code = T.Kind == TextKind::Bytes
                       ? QRcode_encodeString8bit(T.Value.c_str(), 0, QR_ECLEVEL_L)
                       : QRcode_encodeString(T.Value.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    // A null result must leave the loop before Code->data is read.
    if (Code == nullptr) {
      State.SkipWithError("no symbol");
      break;
    }
    benchmark::DoNotOptimize(Code->data);
    // The caller owns the symbol. Freeing it inside the loop keeps memory level and makes the
    // release part of the measured time.
    QRcode_free(Code);
  }
}

void Zint(benchmark::State& State, const Text& T) {
  for (auto _ : State) {
    // A new symbol for each pass, as ZBarcode_Encode writes its result into it; creating and
    // deleting it are therefore timed along with the encoding.
    zint_symbol* Symbol = ZBarcode_Create();
    Symbol->symbology = BARCODE_QRCODE;
    Symbol->option_1 = 1;  // level L
    Symbol->input_mode = DATA_MODE;
    const int Error =
        ZBarcode_Encode(Symbol, reinterpret_cast<const unsigned char*>(T.Value.data()),
                        static_cast<int>(T.Value.size()));
    benchmark::DoNotOptimize(Symbol->encoded_data);
    ZBarcode_Delete(Symbol);
    // Codes below ZINT_ERROR are warnings, and the symbol was still made. Error was copied out
    // earlier, so the symbol is already deleted when this leaves the loop.
    if (Error >= ZINT_ERROR) {
      State.SkipWithError("no symbol");
      break;
    }
  }
}

// Micro QR and rMQR at their smallest and largest versions, each symbol made by us and by libzint
// with the same version and level.
struct FamilyCase {
  const char* Name;
  qrcode::TSymbolKind Kind;
  int Version;  // ours and zint's option_2
  int Level;    // ours; zint's option_1 is L 1, M 2, Q 3 (Micro QR) or M 2, H 4 (rMQR)
  std::string Value;
};

const std::vector<FamilyCase>& FamilyCases() {
  // M1 holds at most five digits and only detects errors, hence LEVEL_NONE. The 15 characters of
  // the second text fill M4 at level L.
  static const std::vector<FamilyCase> All = {
      {"micro_M1_5digits", qrcode::TSymbolKind::skMicroQR, 1, qrcode::LEVEL_NONE, "12345"},
      {"micro_M4L_15B", qrcode::TSymbolKind::skMicroQR, 4, qrcode::LEVEL_L, "tavolux.example"},
      {"rmqr_R7x43M_5digits", qrcode::TSymbolKind::skRMQR, 1, qrcode::LEVEL_M, "12345"},
      {"rmqr_R17x139M_150B", qrcode::TSymbolKind::skRMQR, 32, qrcode::LEVEL_M,
       Cycle("abcdefghijklmnopqrstuvwxyz0123456789-._~", 150)},
  };
  return All;
}

void TavoluxFamily(benchmark::State& State, const FamilyCase& C) {
  const std::u16string Wide(C.Value.begin(), C.Value.end());
  // The settings are filled in once, outside the timed loop. The fixed version makes both encoders
  // build a symbol of the same size.
  qrcode::TEncodeSettings Settings;
  Settings.Kind = C.Kind;
  Settings.Version = C.Version;
  Settings.Level = C.Level;
  for (auto _ : State) {
    const qrcode::TEncodeResult Code = qrcode::Encode(Wide, Settings);
    benchmark::DoNotOptimize(Code.Modules.data());
    if (!Code.Ok()) {
      State.SkipWithError("no symbol");
      break;
    }
  }
}

void ZintFamily(benchmark::State& State, const FamilyCase& C) {
  const bool Micro = C.Kind == qrcode::TSymbolKind::skMicroQR;
  for (auto _ : State) {
    zint_symbol* Symbol = ZBarcode_Create();
    Symbol->symbology = Micro ? BARCODE_MICROQR : BARCODE_RMQR;
    // Translates our level to zint's numbering. For Micro QR a negative level becomes 1 and the
    // others move up by one, so 0 becomes 1; rMQR has just M and H, so whatever is not LEVEL_H
    // becomes 2.
    Symbol->option_1 =
        Micro ? (C.Level < 0 ? 1 : C.Level + 1) : (C.Level == qrcode::LEVEL_H ? 4 : 2);
    Symbol->option_2 = C.Version;
    Symbol->input_mode = DATA_MODE;
    const int Error =
        ZBarcode_Encode(Symbol, reinterpret_cast<const unsigned char*>(C.Value.data()),
                        static_cast<int>(C.Value.size()));
    benchmark::DoNotOptimize(Symbol->encoded_data);
    ZBarcode_Delete(Symbol);
    if (Error >= ZINT_ERROR) {
      State.SkipWithError("no symbol");
      break;
    }
  }
}

// The same mixed text (words, numbers, codes) at version 40 with one segment and with the optimal
// split, and what the peers make of it (each splits into segments in its own way).
const std::string& MixedText() {
  static const std::string Text = [] {
    const std::string Pieces[] = {"order ",      "20261216", " item ", "0123456789012",
                                  " CODE-AB12/", "price ",   "4242",   " eur; "};
    std::string T;
    // The eight pieces make 60 characters, so 46 rounds give 2760. Four more pieces and the fifth
    // bring that to 2804, and the cut to 2800 ends the text inside " CODE-AB12/", after the first
    // A. The result stays below the 2953 bytes of version 40 at level L, so it fits even as a
    // single byte segment.
    for (int I = 0; T.size() < 2800; ++I) {
      T += Pieces[I % 8];
    }
    return T.substr(0, 2800);
  }();
  return Text;
}

// The two registrations differ only in Segmentation. Encoding and version are fixed here, so the
// ratio of their times shows what the optimal split costs and not the effect of another symbol
// size.
void TavoluxSegments(benchmark::State& State, qrcode::TSegmentation Segmentation) {
  const std::string& T = MixedText();
  const std::u16string Wide(T.begin(), T.end());
  qrcode::TEncodeSettings Settings;
  Settings.Encoding = qrcode::TQRCodeEncoding::qrISO88591;
  Settings.Version = 40;
  Settings.Segmentation = Segmentation;
  for (auto _ : State) {
    const qrcode::TEncodeResult Code = qrcode::Encode(Wide, Settings);
    benchmark::DoNotOptimize(Code.Modules.data());
    if (!Code.Ok()) {
      State.SkipWithError("no symbol");
      break;
    }
  }
}

void QRencodeMixed(benchmark::State& State) {
  const std::string& T = MixedText();
  for (auto _ : State) {
    // libqrencode takes the version as a minimum; 40 is the largest there is, so the size is fixed
    // here as well.
    QRcode* Code = QRcode_encodeString(T.c_str(), 40, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (Code == nullptr) {
      State.SkipWithError("no symbol");
      break;
    }
    benchmark::DoNotOptimize(Code->data);
    QRcode_free(Code);
  }
}

void ZintMixed(benchmark::State& State) {
  const std::string& T = MixedText();
  for (auto _ : State) {
    zint_symbol* Symbol = ZBarcode_Create();
    Symbol->symbology = BARCODE_QRCODE;
    Symbol->option_1 = 1;
    // option_2 is the version for this symbology, matching the 40 asked of the other two encoders.
    Symbol->option_2 = 40;
    Symbol->input_mode = DATA_MODE;
    const int Error = ZBarcode_Encode(Symbol, reinterpret_cast<const unsigned char*>(T.data()),
                                      static_cast<int>(T.size()));
    benchmark::DoNotOptimize(Symbol->encoded_data);
    ZBarcode_Delete(Symbol);
    if (Error >= ZINT_ERROR) {
      State.SkipWithError("no symbol");
      break;
    }
  }
}

// Peak resident memory must not grow with the number of encodings: the per-version layouts and
// tables are built once and nothing else is kept.
void TavoluxMemory(benchmark::State& State) {
  const std::u16string Wide(2953, u'x');
  // ru_maxrss is the high-water mark of the whole process and does not fall again. What earlier
  // benchmarks used is thus in both readings, and growth shows only once it passes that peak.
  // Linux counts it in KiB.
  auto PeakKiB = [] {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return static_cast<double>(Usage.ru_maxrss);
  };
  for (auto _ : State) {
    // The first 100 encodings let the tables be built and the heap settle. Memory kept per
    // encoding would then show as a gap between this reading and the one after 10000 more.
    for (int I = 0; I < 100; ++I) {
      benchmark::DoNotOptimize(qrcode::GenerateQRCode(Wide, 3).size());
    }
    const double After100 = PeakKiB();
    for (int I = 0; I < 10000; ++I) {
      benchmark::DoNotOptimize(qrcode::GenerateQRCode(Wide, 3).size());
    }
    State.counters["peak_KiB_after_100"] = After100;
    State.counters["peak_KiB_after_10100"] = PeakKiB();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Text& T : Texts()) {
    // The first pair is spelled out because the list's element type is deduced from it; the bare
    // braces after it cannot supply one.
    for (const auto& [Peer, Function] :
         {std::pair{"tavolux", &Tavolux}, {"qrencode", &QRencode}, {"zint", &Zint}}) {
      benchmark::RegisterBenchmark((std::string(Peer) + "/" + T.Name).c_str(), Function, T)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (const FamilyCase& C : FamilyCases()) {
    benchmark::RegisterBenchmark((std::string("tavolux/") + C.Name).c_str(), TavoluxFamily, C)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("zint/") + C.Name).c_str(), ZintFamily, C)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("tavolux/mixed_2800B_v40_single", TavoluxSegments,
                               qrcode::TSegmentation::sgSingle)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("tavolux/mixed_2800B_v40_optimal", TavoluxSegments,
                               qrcode::TSegmentation::sgOptimal)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("qrencode/mixed_2800B_v40", QRencodeMixed)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("zint/mixed_2800B_v40", ZintMixed)->Unit(benchmark::kMicrosecond);
  // One iteration already makes 10100 symbols. A second would take its "after 100" reading when
  // all of those had been made, and overwrite the first one's counters.
  benchmark::RegisterBenchmark("tavolux_memory/10000_v40", TavoluxMemory)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);

  // Medians of five repetitions unless told otherwise on the command line.
  if (!tavolux::bench::InitializeWithMedians(argc, argv)) {
    return 1;
  }
  // Must outlive the run, because the tables below read its Medians.
  tavolux::bench::MedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();

  std::printf("\nOur median time divided by each peer's (lower is better):\n");
  std::printf("%-18s %12s %12s %12s %12s %12s\n", "text", "tavolux_us", "qrencode", "zint",
              "vs_qrencode", "vs_zint");
  for (const Text& T : Texts()) {
    auto Median = [&](const char* Peer) {
      const auto It = Reporter.Medians.find(std::string(Peer) + "/" + T.Name);
      // 0 stands for a benchmark without a median, for instance one that was not run.
      return It == Reporter.Medians.end() ? 0.0 : It->second;
    };
    const double Ours = Median("tavolux");
    const double Qr = Median("qrencode");
    const double Zi = Median("zint");
    // Drops the row unless all three medians exist, which also keeps zero out of the divisions. A
    // ratio of 0.250 means our encoder needed a quarter of the peer's time.
    if (Ours <= 0 || Qr <= 0 || Zi <= 0) {
      continue;
    }
    std::printf("%-18s %12.2f %12.2f %12.2f %12.3f %12.3f\n", T.Name, Ours, Qr, Zi, Ours / Qr,
                Ours / Zi);
  }
  // Takes the full name, unlike the lambda in the loop above, because the mixed benchmarks have no
  // entry in Texts().
  auto Median = [&](const std::string& Name) {
    const auto It = Reporter.Medians.find(Name);
    return It == Reporter.Medians.end() ? 0.0 : It->second;
  };
  const double Single = Median("tavolux/mixed_2800B_v40_single");
  const double Optimal = Median("tavolux/mixed_2800B_v40_optimal");
  const double MixedQr = Median("qrencode/mixed_2800B_v40");
  const double MixedZint = Median("zint/mixed_2800B_v40");
  if (Single > 0 && Optimal > 0) {
    std::printf("\nOptimal segments at version 40: %.2f us, %.3f x our single segment (%.2f us)",
                Optimal, Optimal / Single, Single);
    // The comparison with our own single segment stands without the peers; their part is added to
    // the same line when both were measured, so the line break comes after it.
    if (MixedQr > 0 && MixedZint > 0) {
      std::printf(", %.3f x libqrencode, %.3f x libzint", Optimal / MixedQr, Optimal / MixedZint);
    }
    std::printf("\n");
  }

  std::printf("\nMicro QR and rMQR, our median time divided by libzint's:\n");
  std::printf("%-22s %12s %12s %12s\n", "symbol", "tavolux_us", "zint_us", "vs_zint");
  for (const FamilyCase& C : FamilyCases()) {
    // Only our encoder and libzint are registered for these cases, so a row needs just two
    // medians.
    auto Median = [&](const char* Peer) {
      const auto It = Reporter.Medians.find(std::string(Peer) + "/" + C.Name);
      return It == Reporter.Medians.end() ? 0.0 : It->second;
    };
    const double Ours = Median("tavolux");
    const double Zi = Median("zint");
    if (Ours <= 0 || Zi <= 0) {
      continue;
    }
    std::printf("%-22s %12.2f %12.2f %12.3f\n", C.Name, Ours, Zi, Ours / Zi);
  }
  return 0;
}

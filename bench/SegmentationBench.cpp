// SPDX-License-Identifier: MIT
// Times the split into segments with the fewest bits on texts that fill version 40, once at the
// count widths of versions 27-40 and once for all three width classes, each bounded by its
// capacity (what the version choice asks), beside our single-segment encoding of the same text;
// then prints the time per byte and the ratio of the two.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "qrcode/Describe.h"
#include "qrcode/QRCodeGenerator.h"
#include "qrcode/Segmentation.h"
#include "qrcode/VersionTable.h"

namespace {

struct TText {
  const char* Name;
  std::string Value;
  bool ShiftJis;
};

std::string Cycle(const std::string& Alphabet, std::size_t Length) {
  std::string S;
  for (std::size_t I = 0; I < Length; ++I) {
    S += Alphabet[(I * 7 + I / 3) % Alphabet.size()];
  }
  return S;
}

// Links with order numbers: runs of digits, of upper case and of lower case, as in real texts.
std::string Mixed(std::size_t Length) {
  std::string S;
  for (int I = 0; S.size() < Length; ++I) {
    S += "https://shop.example.com/ORDER/" + std::to_string(1000000007ll * (I + 1)) + "?ref=ab" +
         std::to_string(I) + "&SKU=XK-" + std::to_string(I * 37) + "\n";
  }
  S.resize(Length);
  return S;
}

// Shift JIS: Kanji pairs (935F, 8ABF, 8E9A) between ASCII digits and letters.
std::string Japanese(std::size_t Length) {
  std::string S;
  for (int I = 0; S.size() < Length; ++I) {
    S += "\x93\x5F\x8A\xBF\x8E\x9A No." + std::to_string(12345 + I) + " ";
  }
  S.resize(Length - Length % 2);
  return S;
}

const std::vector<TText>& Texts() {
  static const std::vector<TText> All = {
      {"bytes_2953", Cycle("abcdefghijklmnopqrstuvwxyz0123456789-._~", 2953), false},
      {"mixed_2900", Mixed(2900), false},
      {"digits_7089", Cycle("0123456789", 7089), false},
      {"alnum_4296", Cycle("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 4296), false},
      {"kanji_2600", Japanese(2600), true},
  };
  return All;
}

// The count widths of QR versions 1-9, 10-26 and 27-40 (ISO/IEC 18004 Table 3).
constexpr qrcode::TSegmentWidths QR_WIDTHS[3] = {
    {4, 10, 9, 8, 8}, {4, 12, 11, 16, 10}, {4, 14, 13, 16, 12}};

std::span<const std::uint8_t> BytesOf(const std::string& S) {
  return {reinterpret_cast<const std::uint8_t*>(S.data()), S.size()};
}

void OptimalLargest(benchmark::State& State, const TText& T) {
  for (auto _ : State) {
    benchmark::DoNotOptimize(qrcode::OptimalSegments(BytesOf(T.Value), QR_WIDTHS[2], T.ShiftJis));
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * T.Value.size()));
}

// What the version choice asks: the split at each width class, bounded by the capacity of the
// class's largest version at level L, so that a class far too small is ruled out early.
void OptimalAllClasses(benchmark::State& State, const TText& T) {
  const int Capacity[3] = {8 * qrcode::table::DataCodewords(9, qrcode::LEVEL_L),
                           8 * qrcode::table::DataCodewords(26, qrcode::LEVEL_L),
                           8 * qrcode::table::DataCodewords(40, qrcode::LEVEL_L)};
  for (auto _ : State) {
    for (int C = 0; C < 3; ++C) {
      benchmark::DoNotOptimize(
          qrcode::OptimalSegments(BytesOf(T.Value), QR_WIDTHS[C], T.ShiftJis, Capacity[C]));
    }
  }
}

// Our whole encoding of the text as one segment (ISO-8859-1 bytes, digits or alphanumeric; the
// Shift JIS text as ISO-8859-1 bytes of the same length).
void Single(benchmark::State& State, const TText& T) {
  std::u16string Wide;
  for (const char C : T.Value) {
    Wide += static_cast<char16_t>(static_cast<unsigned char>(C));
  }
  for (auto _ : State) {
    auto Grid = qrcode::GenerateQRCode(Wide, 0);
    benchmark::DoNotOptimize(Grid.data());
    if (Grid.empty()) {
      State.SkipWithError("no symbol");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const TText& T : Texts()) {
    benchmark::RegisterBenchmark((std::string("optimal_27_40/") + T.Name).c_str(), OptimalLargest,
                                 T)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("optimal_3_classes/") + T.Name).c_str(),
                                 OptimalAllClasses, T)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("single/") + T.Name).c_str(), Single, T)
        ->Unit(benchmark::kMicrosecond);
  }
  if (!tavolux::bench::InitializeWithMedians(argc, argv)) {
    return 1;
  }
  tavolux::bench::MedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();

  std::printf(
      "\nThe split at versions 27-40, and for all three width classes, against our "
      "single-segment encoding:\n");
  std::printf("%-12s %8s %10s %12s %12s %10s\n", "text", "bytes", "ns/byte", "3_classes_us",
              "single_us", "ratio");
  for (const TText& T : Texts()) {
    auto Median = [&](const char* Kind) {
      const auto It = Reporter.Medians.find(std::string(Kind) + "/" + T.Name);
      return It == Reporter.Medians.end() ? 0.0 : It->second;
    };
    const double Largest = Median("optimal_27_40");
    const double All = Median("optimal_3_classes");
    const double One = Median("single");
    if (Largest <= 0 || All <= 0 || One <= 0) {
      continue;
    }
    std::printf("%-12s %8zu %10.2f %12.2f %12.2f %10.3f\n", T.Name, T.Value.size(),
                Largest * 1000.0 / static_cast<double>(T.Value.size()), All, One, All / One);
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Times the window's Update (encode, then paint the module bitmap) against one encoding of the
// same text, and prints the ratio. Runs offscreen; the window is not shown, so no screen
// painting is counted.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/MainForm.h"
#include "bench/MedianReporter.h"
#include "qrcode/QRCodeGenerator.h"

namespace {

// Name is also the tail of both benchmark names, and the ratio table in main finds its medians by
// those names, so each must be unique.
struct Case {
  const char* Name;
  std::u16string Text;
};

const Case kCases[] = {
    {"url_45B_v3", u"https://www.example.com/menu/today?table=12ab"},
    {"bytes_2953_v40", std::u16string(2953, u'x')},
    {"digits_7089_v40", std::u16string(7089, u'7')},
};

void Encoding(benchmark::State& State, const Case& C) {
  for (auto _ : State) {
    // DoNotOptimize makes the size count as used, so that the compiler cannot drop the encoding
    // being timed.
    benchmark::DoNotOptimize(qrcode::GenerateQRCode(C.Text, 0).size());
  }
}

void WindowUpdate(benchmark::State& State, const Case& C) {
  tavolux::TForm1 Form;
  // The form is built and filled before the loop, so whatever setText sets off is not timed.
  Form.edtText->setText(QString::fromStdU16String(C.Text));
  for (auto _ : State) {
    Form.Update();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. This must come before
  // QApplication, which picks its platform plugin when it is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  for (const Case& C : kCases) {
    benchmark::RegisterBenchmark((std::string("encode/") + C.Name).c_str(), Encoding, C)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("update/") + C.Name).c_str(), WindowUpdate, C)
        ->Unit(benchmark::kMicrosecond);
  }
  if (!tavolux::bench::InitializeWithMedians(argc, argv)) {
    return 1;
  }
  tavolux::bench::MedianReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();

  std::printf("\nTForm1::Update divided by one encoding of the same text:\n");
  for (const Case& C : kCases) {
    // A benchmark that did not run, as when a filter leaves it out, has no entry: operator[] then
    // yields 0, and the test below skips the row instead of dividing by zero.
    const double Encode = Reporter.Medians[std::string("encode/") + C.Name];
    const double Update = Reporter.Medians[std::string("update/") + C.Name];
    if (Encode > 0 && Update > 0) {
      std::printf("%-18s encode %9.2f us   update %9.2f us   ratio %.3f\n", C.Name, Encode, Update,
                  Update / Encode);
    }
  }
  return 0;
}

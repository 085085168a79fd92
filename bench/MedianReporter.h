// SPDX-License-Identifier: MIT
#pragma once

// A console reporter that also keeps the median of each repeated benchmark, so that a benchmark
// program can print ratios between them once all have run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tavolux::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Median real time per benchmark name, in the benchmark's own time unit.
  std::map<std::string, double> Medians;

  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      if (R.aggregate_name == "median") {
        Medians[R.run_name.function_name] = R.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(Runs);
  }
};

// Initialises the library with five repetitions reported as aggregates, unless the command line
// says otherwise. False when the command line holds an argument the library does not know.
inline bool InitializeWithMedians(int argc, char** argv) {
  std::vector<char*> Args(argv, argv + argc);
  static std::string Repetitions = "--benchmark_repetitions=5";
  static std::string AggregatesOnly = "--benchmark_report_aggregates_only=true";
  Args.insert(Args.begin() + 1, {Repetitions.data(), AggregatesOnly.data()});
  int Count = static_cast<int>(Args.size());
  benchmark::Initialize(&Count, Args.data());
  return !benchmark::ReportUnrecognizedArguments(Count, Args.data());
}

}  // namespace tavolux::bench

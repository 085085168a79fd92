// SPDX-License-Identifier: MIT
#pragma once

// Runs tavolux-cli as a separate process: arguments as given (bytes, not re-encoded), standard
// input from a string, standard output and error captured, in a working folder of the caller's.

#include <string>
#include <vector>

namespace tavolux::test {

struct TCliResult {
  int Status = -1;  // exit status; -1 when the process did not exit normally
  std::string Out;
  std::string Err;
};

// Runs the program at Program with Arguments in folder Folder, Input on its standard input.
TCliResult RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                      const std::string& Input, const std::string& Folder);

// A run started and not yet waited for, so that a test can act while it works (send it a signal).
class TCliProcess {
 public:
  TCliProcess(const std::string& Program, const std::vector<std::string>& Arguments,
              const std::string& Input, const std::string& Folder);
  TCliProcess(const TCliProcess&) = delete;
  TCliProcess& operator=(const TCliProcess&) = delete;
  ~TCliProcess();
  int Pid() const { return FPid; }
  // Waits for the end. Status is 128 + the signal's number when a signal ended the process.
  TCliResult Wait();

 private:
  std::string FStreams;
  int FPid = -1;
  bool FWaited = false;
};

// Runs the program with its standard output on a terminal (a pseudo-terminal Columns wide); Out
// is what the terminal shows, Err the standard error. Standard input is empty.
TCliResult RunInTerminal(const std::string& Program, const std::vector<std::string>& Arguments,
                         int Columns);

// Runs a shell command line (sh -c) the same way.
TCliResult RunShell(const std::string& Command, const std::string& Input,
                    const std::string& Folder);

}  // namespace tavolux::test

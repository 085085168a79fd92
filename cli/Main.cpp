// SPDX-License-Identifier: MIT
// tavolux-cli: QR codes from the command line.

#include <csignal>
#include <string>
#include <vector>

#include "cli/Run.h"

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write should fail with EFBIG, so that the partial file
  // is removed and the reason reported, rather than end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  return tavolux::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tavolux::cli {

// The whole program: Arguments are those after the program's name. Reads standard input when the
// text or the batch comes from there, writes the code or the files, messages on standard error.
// Returns the exit status: 0 success, 1 a code could not be made, checked or written, 2 bad usage.
int Run(const std::vector<std::string>& Arguments);

}  // namespace tavolux::cli

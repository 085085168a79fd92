// SPDX-License-Identifier: MIT
// Writes tavolux-cli's completion script for a shell, from the program's table of options.
// Usage: tavolux_cli_completion bash|zsh FILE

#include <cstdio>
#include <string>

#include "cli/Options.h"

int main(int argc, char** argv) {
  const std::string Shell = argc == 3 ? argv[1] : "";
  if (Shell != "bash" && Shell != "zsh") {
    std::fputs("usage: tavolux_cli_completion bash|zsh FILE\n", stderr);
    return 2;
  }
  const std::string Script =
      Shell == "bash" ? tavolux::cli::BashCompletion() : tavolux::cli::ZshCompletion();
  std::FILE* File = std::fopen(argv[2], "wb");
  if (File == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const bool Written = std::fwrite(Script.data(), 1, Script.size(), File) == Script.size();
  if (std::fclose(File) != 0 || !Written) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}

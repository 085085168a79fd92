// SPDX-License-Identifier: MIT
#pragma once

// The zint command (Debian's), run as a program: an independent encoder for Micro QR and rMQR.
// Its --dump output gives one line per row of modules, in hexadecimal digits, the leftmost module
// in the most significant bit, padded to whole digits.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tavolux::test {

// Whether the zint command runs here.
inline bool ZintAvailable() {
  FILE* Pipe = popen("zint --version 2>/dev/null", "r");
  if (Pipe == nullptr) {
    return false;
  }
  char Buffer[256];
  std::string Out;
  while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr) {
    Out += Buffer;
  }
  return pclose(Pipe) == 0 && Out.find("Zint") != std::string::npos;
}

// The rows of the symbol zint makes from Options (such as "-b MICROQR --vers=2 --secure=1") and
// the data Text (ASCII, given with -d in single quotes), each a string of '0' and '1' of Width
// modules; nothing when zint refuses.
inline std::optional<std::vector<std::string>> ZintRows(const std::string& Options,
                                                        const std::string& Text, int Width) {
  std::string Quoted = "'";
  for (const char C : Text) {
    Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  }
  Quoted += "'";
  const std::string Command = "zint " + Options + " --dump -d " + Quoted + " 2>/dev/null";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (Pipe == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string> Rows;
  char Buffer[1024];
  bool Bad = false;
  while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr) {
    std::string Row;
    for (const char* P = Buffer; *P != '\0' && *P != '\n'; ++P) {
      int V = 0;
      if (*P == ' ') {
        continue;
      }
      if (*P >= '0' && *P <= '9') {
        V = *P - '0';
      } else if (*P >= 'A' && *P <= 'F') {
        V = *P - 'A' + 10;
      } else {
        Bad = true;  // an error message, not a row
        break;
      }
      for (int Bit = 3; Bit >= 0; --Bit) {
        Row += ((V >> Bit) & 1) != 0 ? '1' : '0';
      }
    }
    if (static_cast<int>(Row.size()) < Width) {
      Bad = true;
    } else {
      Row.resize(static_cast<std::size_t>(Width));
      Rows.push_back(Row);
    }
  }
  if (pclose(Pipe) != 0 || Bad || Rows.empty()) {
    return std::nullopt;
  }
  return Rows;
}

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#pragma once

// A copy of a built program, with the libraries it loads from outside the system's folders (the
// build tree's own, such as libtavolux-qrcode.so.1), in a folder that every user may enter and
// read. For tests that run the program as another user (nobody): that user may not reach the
// build tree at all, since a checkout in a private folder (mode 700, as home folders often are)
// shuts everyone else out, and the loader would then fail with status 127. Run the copy with
// LibraryPath() in LD_LIBRARY_PATH: the copy's own RUNPATH still names the build tree.

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace tavolux::test {

class TProgramCopy {
 public:
  explicit TProgramCopy(const std::filesystem::path& Program) {
    namespace fs = std::filesystem;
    const auto Open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(FFolder.Path(), Open);
    FProgram = FFolder.Path() / Program.filename();
    fs::copy_file(Program, FProgram);
    fs::permissions(FProgram, Open);
    // ldd's lines: "\tlibname.so.1 => /path/libname.so.1 (0x...)".
    const std::string Command = "ldd '" + Program.string() + "' 2>/dev/null";
    FILE* Pipe = popen(Command.c_str(), "r");
    if (Pipe == nullptr) {
      throw std::runtime_error("cannot run ldd");
    }
    char Buffer[1024];
    while (std::fgets(Buffer, sizeof Buffer, Pipe) != nullptr) {
      const std::string Line(Buffer);
      const std::size_t Arrow = Line.find(" => /");
      if (Arrow == std::string::npos) {
        continue;
      }
      const std::size_t NameStart = Line.find_first_not_of(" \t");
      const std::string Name = Line.substr(NameStart, Arrow - NameStart);
      const std::size_t PathEnd = Line.find(" (", Arrow);
      const std::string Path = Line.substr(Arrow + 4, PathEnd - Arrow - 4);
      if (!IsSystemPath(Path)) {
        fs::copy_file(Path, FFolder.Path() / Name);
        fs::permissions(FFolder.Path() / Name, Open);
      }
    }
    if (pclose(Pipe) != 0) {
      throw std::runtime_error("ldd cannot list the libraries of " + Program.string());
    }
  }

  // The copy of the program.
  const std::filesystem::path& Program() const { return FProgram; }
  // The folder of the copies of the libraries, for LD_LIBRARY_PATH.
  const std::filesystem::path& LibraryPath() const { return FFolder.Path(); }

 private:
  static bool IsSystemPath(const std::string& Path) {
    for (const char* Prefix : {"/lib/", "/lib32/", "/lib64/", "/usr/", "/libx32/"}) {
      if (Path.rfind(Prefix, 0) == 0) {
        return true;
      }
    }
    return false;
  }

  TTempFolder FFolder;
  std::filesystem::path FProgram;
};

}  // namespace tavolux::test

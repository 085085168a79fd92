// SPDX-License-Identifier: MIT
#pragma once

// Tests that need an outside program (zint, zsh, node, ...) that scripts/deps.sh installs with the
// build's packages. Where the program is missing, such a test cannot check anything: on a
// developer's machine it is skipped, saying which program it needs; in continuous integration
// (CI=true in the environment, as scripts/test.sh sets it) it fails, naming the program, since a
// skipped test would pass there and hide that nothing was checked.
//
// GoogleTest:
//   if (!test::RequireTool("zint")) {
//     return;  // skipped, or failed under CI
//   }
// or, for a program found some other way: test::RequireTool("zsh", !ZshPath.empty()).
//
// Other frameworks (Qt Test) and scripts use ToolsMustBePresent() and MissingToolNote(); a test
// script run by ctest uses tests/support/require-tool.sh.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#ifndef TAVOLUX_REQUIRED_TOOL_NO_GTEST
#include <gtest/gtest.h>
#endif

namespace tavolux::test {

// Whether a missing program fails the test instead of skipping it: CI is set, and not to "false"
// or "0".
inline bool ToolsMustBePresent() {
  const char* Value = std::getenv("CI");
  if (Value == nullptr) {
    return false;
  }
  const std::string_view V(Value);
  return !V.empty() && V != "false" && V != "0";
}

// Whether Name (a command name, or a path with a slash) is an executable file, looked up in PATH
// as a shell does.
inline bool ToolOnPath(const std::string& Name) {
  std::error_code Error;
  auto Runnable = [&Error](const std::filesystem::path& P) {
    return std::filesystem::is_regular_file(P, Error) && access(P.c_str(), X_OK) == 0;
  };
  if (Name.empty()) {
    return false;
  }
  if (Name.find('/') != std::string::npos) {
    return Runnable(Name);
  }
  const char* Path = std::getenv("PATH");
  std::string_view Rest = Path != nullptr ? Path : "/usr/bin:/bin";
  while (true) {
    const std::size_t Colon = Rest.find(':');
    const std::string_view Folder = Rest.substr(0, Colon);
    if (Runnable(std::filesystem::path(Folder.empty() ? "." : std::string(Folder)) / Name)) {
      return true;
    }
    if (Colon == std::string_view::npos) {
      return false;
    }
    Rest.remove_prefix(Colon + 1);
  }
}

// What a test says when Tool is missing.
inline std::string MissingToolNote(const std::string& Tool) {
  return Tool + " is missing, and this test needs it (scripts/deps.sh installs it)" +
         (ToolsMustBePresent() ? "; CI is set, so the test fails"
                               : "; skipped here, but it fails where CI=true");
}

#ifndef TAVOLUX_REQUIRED_TOOL_NO_GTEST
namespace detail {
inline void RecordMissingTool(const std::string& Tool) {
  if (ToolsMustBePresent()) {
    ADD_FAILURE() << MissingToolNote(Tool);
    return;
  }
  GTEST_SKIP() << MissingToolNote(Tool);
}
}  // namespace detail

// True when the test may go on. Otherwise it has been marked skipped (or failed, under CI), and
// the caller returns at once.
inline bool RequireTool(const std::string& Tool, bool Present) {
  if (!Present) {
    detail::RecordMissingTool(Tool);
  }
  return Present;
}

inline bool RequireTool(const std::string& Tool) {
  return RequireTool(Tool, ToolOnPath(Tool));
}
#endif

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tavolux::test {

// The constructor creates the folder on disk and stores its path in FPath, which the accessors
// read and the destructor deletes, so paths handed out are good only while the object lives.
class TTempFolder {
 public:
  TTempFolder() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "tavolux-XXXXXX").string();
    // mkdtemp replaces the six X in place, so Pattern must be writable and names the real folder
    // only after success.
    if (mkdtemp(Pattern.data()) == nullptr) {
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    }
    FPath = Pattern;
  }
  // A copy would share the path, and whichever object died first would delete the folder under the
  // other.
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code Ignored;
    // Removing entries needs owner access to the folder, which a test may have taken away. Errors
    // land in Ignored, as a destructor must not throw.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(FPath, Ignored);
  }
  const std::filesystem::path& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }
  // The names of the entries, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(FPath)) {
      Names.push_back(Entry.path().filename().string());
    }
    std::sort(Names.begin(), Names.end());
    return Names;
  }

 private:
  std::filesystem::path FPath;
};

}  // namespace tavolux::test

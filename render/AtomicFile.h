// SPDX-License-Identifier: MIT
#pragma once

// Writing a whole file so that readers see either the old file or the complete new one.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace tavolux::render {

// A file that could not be written: the path and the system's reason (strerror's text).
class TFileError : public std::runtime_error {
 public:
  TFileError(const std::filesystem::path& Path, const std::string& Reason);
  const std::filesystem::path& Path() const { return FPath; }
  const std::string& Reason() const { return FReason; }

 private:
  std::filesystem::path FPath;
  std::string FReason;
};

// Whether a write waits until the data is on the disk.
enum class TFlush {
  // fsync of the file before the rename and of the folder after it: the new file survives a
  // crash or power cut right after the call. Costs a disk round trip, often milliseconds.
  flDisk,
  // The system writes the data back in its own time, as cp or a compiler leave it. A crash can
  // still lose the new file; a failure reported by write or close is still caught.
  flSystem,
};

// Writes Bytes to Path, creating it or replacing an existing file (whose permissions the new file
// keeps). The bytes go to a temporary file in Path's folder with a short name of its own (a few
// characters, whatever the length of Path's name, so a name that fits NAME_MAX always works), are
// flushed as Flush says, and the temporary file is renamed over Path: a reader never sees a
// partial file. On any failure the temporary file is removed, an existing file at Path stays as
// it was, and TFileError carries the system's reason.
//
// A process limited in file size (ulimit -f) gets SIGXFSZ when it writes past the limit, and that
// signal ends the process before any clean-up: a program that wants the error instead ignores
// SIGXFSZ (signal(SIGXFSZ, SIG_IGN)), and the write then fails with EFBIG.
void WriteFileAtomic(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes,
                     TFlush Flush = TFlush::flDisk);

}  // namespace tavolux::render

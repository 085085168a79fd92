// SPDX-License-Identifier: MIT
#pragma once

// Writing a whole file so that readers see either the old file or the complete new one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace tavolux::files {

// A file that could not be written: the path, the system's reason (strerror's text) and its
// errno value.
class TFileError : public std::runtime_error {
 public:
  TFileError(const std::filesystem::path& Path, int Error);
  const std::filesystem::path& Path() const { return FPath; }
  const std::string& Reason() const { return FReason; }
  int Error() const { return FError; }

 private:
  std::filesystem::path FPath;
  std::string FReason;
  int FError;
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

// Writes Bytes to Path, creating it or replacing what is there, the way a user expects of "save"
// and of cp:
// - a regular file, or a name that does not exist yet, is written whole or not at all: the bytes
//   go to a temporary file in the same folder with a short name of its own (a few characters,
//   whatever the length of Path's name, so a name that fits NAME_MAX always works), are flushed
//   as Flush says, and the temporary file is renamed over the name. A replaced file keeps its
//   permission bits (and, where the process may set them, its owner and group);
// - an existing file that the process may not write (its permission bits, a read-only file
//   system) is refused with the system's reason, "Permission denied", as cp refuses it, although
//   the folder would let a rename replace it. The test is the one open() makes, so a process
//   running as root replaces a write-protected file, as cp run as root does;
// - a symbolic link is followed (through any chain of links, even to a name that does not exist
//   yet) and its target is replaced as above: the link stays a link;
// - a name of one of the process's open descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N, or a link to one of them) is written through that descriptor, where it
//   stands: a file that the shell opened with ">>" is appended to, one shared with other
//   commands keeps what they wrote, a pipe gets the bytes; nothing is replaced;
// - a device, a named pipe or a socket is written to directly, as a shell's ">" writes to it,
//   through Path itself: a reader of the pipe gets the bytes, /dev/null stays a device;
// - a folder is refused ("Is a directory").
// On any failure a temporary file is removed, an existing file stays as it was, and TFileError
// carries Path (as given) and the system's reason.
//
// A process limited in file size (ulimit -f) gets SIGXFSZ when it writes past the limit, and that
// signal ends the process before any clean-up: a program that wants the error instead ignores
// SIGXFSZ (signal(SIGXFSZ, SIG_IGN)), and the write then fails with EFBIG.
void WriteFileAtomic(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes,
                     TFlush Flush = TFlush::flDisk);

// For a program about to end on a signal, called from an ordinary thread (one that waits for the
// signal with sigwait, not a signal handler): removes every temporary file that a write of this
// process has in flight, and holds every write that has not yet created its temporary file or
// renamed it until the process ends. Files already renamed stay whole. Returns the number of
// writes that completed before. Never returns control to the writes: the caller ends the process.
std::size_t StopWritesForExit();

}  // namespace tavolux::files

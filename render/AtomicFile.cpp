// SPDX-License-Identifier: MIT
#include "render/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tavolux::render {

TFileError::TFileError(const std::filesystem::path& Path, const std::string& Reason)
    : std::runtime_error(Path.string() + ": " + Reason), FPath(Path), FReason(Reason) {}

namespace {

std::string SystemReason(int Error) {
  return std::strerror(Error);
}

// A short name for the temporary file, ".tvx" and eight letters or digits: unlikely to exist, and
// far below any name-length limit.
std::filesystem::path::string_type TemporaryName() {
  static std::atomic<std::uint64_t> Counter{0};
  static const std::uint64_t Seed = [] {
    std::random_device Device;
    return (static_cast<std::uint64_t>(Device()) << 32) ^ Device() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  // splitmix64 of seed plus counter: distinct for every call of this process.
  std::uint64_t X = Seed + 0x9E3779B97F4A7C15ull * (++Counter);
  X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
  X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
  X ^= X >> 31;
  static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::filesystem::path::string_type Name = {'.', 't', 'v', 'x'};
  for (int I = 0; I < 8; ++I) {
    Name.push_back(static_cast<std::filesystem::path::value_type>(LETTERS[X % 36]));
    X /= 36;
  }
  return Name;
}

#ifdef _WIN32
using TNativeChar = wchar_t;
int OpenNew(const wchar_t* Name, int Mode) {
  return _wopen(Name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, Mode);
}
int WriteSome(int File, const std::uint8_t* Data, std::size_t Size) {
  const unsigned Chunk = Size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(Size);
  return _write(File, Data, Chunk);
}
int FlushFile(int File) {
  return _commit(File);
}
int CloseFile(int File) {
  return _close(File);
}
void RemoveFile(const wchar_t* Name) {
  _wunlink(Name);
}
// rename() on Windows refuses an existing target.
bool ReplaceFile(const wchar_t* From, const wchar_t* To, int& Error) {
  if (MoveFileExW(From, To, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  Error = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}
int DefaultMode(const wchar_t*) {
  return _S_IREAD | _S_IWRITE;
}
void SyncFolder(const std::filesystem::path&) {}
#else
int OpenNew(const char* Name, int Mode) {
  return ::open(Name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
}
ssize_t WriteSome(int File, const std::uint8_t* Data, std::size_t Size) {
  return ::write(File, Data, Size);
}
int FlushFile(int File) {
  return ::fsync(File);
}
int CloseFile(int File) {
  return ::close(File);
}
void RemoveFile(const char* Name) {
  ::unlink(Name);
}
bool ReplaceFile(const char* From, const char* To, int& Error) {
  if (::rename(From, To) == 0) {
    return true;
  }
  Error = errno;
  return false;
}
// A replaced file keeps its permission bits; a new one gets 0666 less the umask, as any new file
// (-1: nothing to keep).
int ExistingMode(const char* Target) {
  struct stat Info {};
  if (::stat(Target, &Info) == 0 && S_ISREG(Info.st_mode)) {
    return static_cast<int>(Info.st_mode & 07777);
  }
  return -1;
}
// The rename is itself an entry of the folder; flushing the folder makes it last. Best effort:
// the file is complete either way.
void SyncFolder(const std::filesystem::path& Folder) {
  const int Handle =
      ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle >= 0) {
    ::fsync(Handle);
    ::close(Handle);
  }
}
#endif

}  // namespace

void WriteFileAtomic(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes,
                     TFlush Flush) {
  const std::filesystem::path Folder = Path.parent_path();
  [[maybe_unused]] const int Kept = ExistingMode(Path.c_str());
#ifdef _WIN32
  const int Mode = _S_IREAD | _S_IWRITE;
#else
  const int Mode = Kept >= 0 ? Kept : 0666;
#endif
  std::filesystem::path Temporary;
  int File = -1;
  for (int Attempt = 0; Attempt < 100 && File < 0; ++Attempt) {
    Temporary = Folder / TemporaryName();
    File = OpenNew(Temporary.c_str(), Mode);
    if (File < 0 && errno != EEXIST) {
      throw TFileError(Path, SystemReason(errno));
    }
  }
  if (File < 0) {
    throw TFileError(Path, SystemReason(EEXIST));
  }
#ifndef _WIN32
  // open() applied the umask; a replaced file keeps exactly its old permission bits.
  if (Kept >= 0) {
    ::fchmod(File, static_cast<mode_t>(Kept));
  }
#endif

  // From here every failure removes the temporary file before reporting.
  auto Fail = [&](int Error) {
    CloseFile(File);
    RemoveFile(Temporary.c_str());
    throw TFileError(Path, SystemReason(Error));
  };
  const std::uint8_t* Data = Bytes.data();
  std::size_t Remaining = Bytes.size();
  while (Remaining > 0) {
    const auto Written = WriteSome(File, Data, Remaining);
    if (Written < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(errno);
    }
    if (Written == 0) {
      Fail(EIO);
    }
    Data += Written;
    Remaining -= static_cast<std::size_t>(Written);
  }
  if (Flush == TFlush::flDisk && FlushFile(File) != 0) {
    Fail(errno);
  }
  if (CloseFile(File) != 0) {
    const int Error = errno;
    RemoveFile(Temporary.c_str());
    throw TFileError(Path, SystemReason(Error));
  }
  int Error = 0;
  if (!ReplaceFile(Temporary.c_str(), Path.c_str(), Error)) {
    RemoveFile(Temporary.c_str());
    throw TFileError(Path, SystemReason(Error));
  }
  if (Flush == TFlush::flDisk) {
    SyncFolder(Folder);
  }
}

}  // namespace tavolux::render

// SPDX-License-Identifier: MIT
#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tavolux::files {

TFileError::TFileError(const std::filesystem::path& Path, int Error)
    : std::runtime_error(Path.string() + ": " + std::strerror(Error)),
      FPath(Path),
      FReason(std::strerror(Error)),
      FError(Error) {}

namespace {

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

// Writes all of Data; 0, or the errno value of the failure.
int WriteWhole(int File, std::span<const std::uint8_t> Bytes) {
  const std::uint8_t* Data = Bytes.data();
  std::size_t Remaining = Bytes.size();
  while (Remaining > 0) {
    const auto Written = WriteSome(File, Data, Remaining);
    if (Written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (Written == 0) {
      return EIO;
    }
    Data += Written;
    Remaining -= static_cast<std::size_t>(Written);
  }
  return 0;
}

// The temporary files that writes of this process have created and not yet renamed or removed,
// so that a program ending on a signal can remove them (StopWritesForExit). Creating a temporary
// file and renaming it happen under the lock, so that none is created after the sweep and the
// count of completed writes is exact. Never destroyed: a thread may still hold the lock while the
// process ends.
struct TInFlight {
  std::mutex Lock;
  std::vector<std::filesystem::path> Names;
  std::size_t Completed = 0;
};

TInFlight& InFlight() {
  static TInFlight* const Writes = new TInFlight;
  return *Writes;
}

void Forget(TInFlight& Writes, const std::filesystem::path& Name) {
  const auto At = std::find(Writes.Names.begin(), Writes.Names.end(), Name);
  if (At != Writes.Names.end()) {
    *At = std::move(Writes.Names.back());
    Writes.Names.pop_back();
  }
}

#ifndef _WIN32
// Follows symbolic links from Path to the name that a write replaces: the last link's target,
// which may not exist yet (cp writes through a dangling link too). Info gets lstat's record of
// that name; Exists says whether there is one. Returns 0 or an errno value.
int FollowLinks(std::filesystem::path& Path, struct stat& Info, bool& Exists) {
  // As many links as the system follows in one path before ELOOP.
  constexpr int MAX_LINKS = 40;
  for (int Links = 0;; ++Links) {
    if (::lstat(Path.c_str(), &Info) != 0) {
      Exists = false;
      // A missing name is a new file; a missing folder is reported by the temporary file.
      return errno == ENOENT ? 0 : errno;
    }
    Exists = true;
    if (!S_ISLNK(Info.st_mode)) {
      return 0;
    }
    if (Links == MAX_LINKS) {
      return ELOOP;
    }
    std::error_code Failure;
    const std::filesystem::path Target = std::filesystem::read_symlink(Path, Failure);
    if (Failure) {
      return Failure.value();
    }
    Path = Target.is_absolute() ? Target : Path.parent_path() / Target;
  }
}

// A Unix-domain socket takes the bytes through a connection, as a stream when it listens for
// one, else as one datagram. Returns 0 or an errno value.
int WriteSocket(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  const std::string& Name = Path.native();
  if (Name.size() >= sizeof(Address.sun_path)) {
    return ENAMETOOLONG;
  }
  std::memcpy(Address.sun_path, Name.c_str(), Name.size() + 1);
  int Error = 0;
  for (const int Type : {SOCK_STREAM, SOCK_DGRAM}) {
    const int Socket = ::socket(AF_UNIX, Type | SOCK_CLOEXEC, 0);
    if (Socket < 0) {
      return errno;
    }
    if (::connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0) {
      Error = WriteWhole(Socket, Bytes);
      ::close(Socket);
      return Error;
    }
    Error = errno;
    ::close(Socket);
    if (Error != EPROTOTYPE) {
      return Error;
    }
  }
  return Error;
}

// The descriptor of this process that Path names, directly or through symbolic links:
// /dev/stdin, /dev/stdout, /dev/stderr (0, 1, 2), /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N and /proc/PID/fd/N with this process's PID; -1 for any other name.
// These names are links that the system resolves to whatever the descriptor has open; writing
// through the name would open that afresh (at its start, and for a file replaced whole), while
// the shell's ">>", or the place where "echo" left a shared file, lives in the descriptor.
int DescriptorNamed(std::filesystem::path Path) {
  const auto Number = [](const std::string& Digits) {
    if (Digits.empty() || Digits.size() > 9 ||
        Digits.find_first_not_of("0123456789") != std::string::npos) {
      return -1;
    }
    return std::stoi(Digits);
  };
  const std::string Self = std::to_string(::getpid());
  constexpr int MAX_LINKS = 40;
  for (int Links = 0; Links <= MAX_LINKS; ++Links) {
    const std::filesystem::path Name = Path.lexically_normal();
    const std::string Text = Name.string();
    if (Text == "/dev/stdin" || Text == "/dev/stdout" || Text == "/dev/stderr") {
      return Text == "/dev/stdin" ? 0 : Text == "/dev/stdout" ? 1 : 2;
    }
    const std::string Folder = Name.parent_path().string();
    if (Folder == "/dev/fd" || Folder == "/proc/self/fd" || Folder == "/proc/thread-self/fd" ||
        Folder == "/proc/" + Self + "/fd") {
      return Number(Name.filename().string());
    }
    struct stat Info {};
    if (::lstat(Name.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) {
      return -1;
    }
    std::error_code Failure;
    const std::filesystem::path Target = std::filesystem::read_symlink(Name, Failure);
    if (Failure) {
      return -1;
    }
    Path = Target.is_absolute() ? Target : Name.parent_path() / Target;
  }
  return -1;
}

// Writes into an existing device, pipe or socket, as a shell's ">" does. Returns 0 or an errno
// value.
int WriteInPlace(const std::filesystem::path& Path, const struct stat& Info,
                 std::span<const std::uint8_t> Bytes) {
  if (S_ISSOCK(Info.st_mode)) {
    return WriteSocket(Path, Bytes);
  }
  // A pipe's open waits for a reader, as the shell's does.
  const int File = ::open(Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (File < 0) {
    return errno;
  }
  const int Error = WriteWhole(File, Bytes);
  if (::close(File) != 0 && Error == 0) {
    return errno;
  }
  return Error;
}
#endif

}  // namespace

void WriteFileAtomic(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes,
                     TFlush Flush) {
  std::filesystem::path Target = Path;
#ifdef _WIN32
  const int Mode = _S_IREAD | _S_IWRITE;
#else
  if (const int Descriptor = DescriptorNamed(Path); Descriptor >= 0) {
    // Through the descriptor already open, where the shell's redirection put it: ">>" appends, a
    // pipe gets the bytes, a file that others write too keeps what they wrote.
    const int Error = ::fcntl(Descriptor, F_GETFL) < 0 ? errno : WriteWhole(Descriptor, Bytes);
    if (Error != 0) {
      throw TFileError(Path, Error);
    }
    TInFlight& Writes = InFlight();
    const std::lock_guard Hold(Writes.Lock);
    ++Writes.Completed;
    return;
  }
  struct stat Info {};
  // What the name leads to, through any links, as the system resolves it: a device, pipe or
  // socket is opened by the name itself, which also works through the links of /proc whose text
  // is no path (/dev/stdout on a pipe: "pipe:[1234]").
  if (::stat(Path.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode) && !S_ISDIR(Info.st_mode)) {
    if (const int Error = WriteInPlace(Path, Info, Bytes); Error != 0) {
      throw TFileError(Path, Error);
    }
    TInFlight& Writes = InFlight();
    const std::lock_guard Hold(Writes.Lock);
    ++Writes.Completed;
    return;
  }
  bool Exists = false;
  if (const int Error = FollowLinks(Target, Info, Exists); Error != 0) {
    throw TFileError(Path, Error);
  }
  if (Exists && S_ISDIR(Info.st_mode)) {
    throw TFileError(Path, EISDIR);
  }
  if (Exists && !S_ISREG(Info.st_mode)) {
    // Became something else since the look above: leave it alone.
    throw TFileError(Path, EEXIST);
  }
  // The check that open(O_WRONLY) makes of an existing file, with the effective ids.
  if (Exists && ::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0) {
    throw TFileError(Path, errno);
  }
  // A replaced file keeps its permission bits; a new one gets 0666 less the umask, as any new
  // file.
  const int Mode = Exists ? static_cast<int>(Info.st_mode & 07777) : 0666;
#endif
  const std::filesystem::path Folder = Target.parent_path();
  TInFlight& Writes = InFlight();
  std::filesystem::path Temporary;
  int File = -1;
  {
    const std::lock_guard Hold(Writes.Lock);
    // Room for its name first: once the file exists, nothing may fail before it is listed.
    Writes.Names.reserve(Writes.Names.size() + 1);
    for (int Attempt = 0; Attempt < 100 && File < 0; ++Attempt) {
      Temporary = Folder / TemporaryName();
      std::filesystem::path Listed = Temporary;
      File = OpenNew(Temporary.c_str(), Mode);
      if (File >= 0) {
        Writes.Names.push_back(std::move(Listed));  // no allocation: the room is there
      } else if (errno != EEXIST) {
        throw TFileError(Path, errno);
      }
    }
    if (File < 0) {
      throw TFileError(Path, EEXIST);
    }
  }
  // From here every failure removes the temporary file before reporting.
  auto Fail = [&](int Error, bool Open) {
    if (Open) {
      CloseFile(File);
    }
    const std::lock_guard Hold(Writes.Lock);
    RemoveFile(Temporary.c_str());
    Forget(Writes, Temporary);
    throw TFileError(Path, Error);
  };
#ifndef _WIN32
  if (Exists) {
    // open() applied the umask: the new file takes exactly the old permission bits, and the old
    // owner and group where the process may give them (root replacing another user's file).
    ::fchmod(File, static_cast<mode_t>(Mode));
    if (Info.st_uid != ::geteuid() || Info.st_gid != ::getegid()) {
      if (::fchown(File, Info.st_uid, Info.st_gid) == 0) {
        ::fchmod(File, static_cast<mode_t>(Mode));
      }
    }
  }
#endif
  if (const int Error = WriteWhole(File, Bytes); Error != 0) {
    Fail(Error, true);
  }
  if (Flush == TFlush::flDisk && FlushFile(File) != 0) {
    Fail(errno, true);
  }
  if (CloseFile(File) != 0) {
    Fail(errno, false);
  }
  {
    const std::lock_guard Hold(Writes.Lock);
    int Error = 0;
    if (!ReplaceFile(Temporary.c_str(), Target.c_str(), Error)) {
      RemoveFile(Temporary.c_str());
      Forget(Writes, Temporary);
      throw TFileError(Path, Error);
    }
    Forget(Writes, Temporary);
    ++Writes.Completed;
  }
  if (Flush == TFlush::flDisk) {
    SyncFolder(Folder);
  }
}

std::size_t StopWritesForExit() {
  TInFlight& Writes = InFlight();
  // Never unlocked: every write stays where it is until the process ends.
  Writes.Lock.lock();
  for (const auto& Name : Writes.Names) {
    RemoveFile(Name.c_str());
  }
  return Writes.Completed;
}

}  // namespace tavolux::files

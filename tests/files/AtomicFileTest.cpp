// SPDX-License-Identifier: MIT
// The atomic write: replaces whole files, keeps permissions, works for names near NAME_MAX, and
// leaves nothing behind on failure, with the system's reason in the error; follows symbolic links,
// writes into pipes and sockets in place, refuses a write-protected file.

#include "files/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <future>
#include <vector>

#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"

using namespace tavolux;

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

TEST(AtomicFileTest, CreatesThenReplacesKeepingPermissions) {
  test::TTempFolder Folder;
  const std::string Path = Folder / "code.png";
  files::WriteFileAtomic(Path, BytesOf("first"));
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("first"));
  ASSERT_EQ(::chmod(Path.c_str(), 0640), 0);
  files::WriteFileAtomic(Path, BytesOf("second, longer"));
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("second, longer"));
  struct stat Info {};
  ASSERT_EQ(::stat(Path.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"code.png"});
}

TEST(AtomicFileTest, NameOfNameMaxLengthSavesAgainAndAgain) {
  test::TTempFolder Folder;
  const std::string Name(NAME_MAX - 4, 'n');
  const std::string Path = Folder / (Name + ".png");
  for (const char* Content : {"one", "two", "three"}) {
    files::WriteFileAtomic(Path, BytesOf(Content));
    EXPECT_EQ(test::ReadFileBytes(Path), BytesOf(Content));
  }
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{Name + ".png"});
}

TEST(AtomicFileTest, FailuresGiveTheSystemsReasonAndLeaveNothing) {
  test::TTempFolder Folder;
  struct TFailure {
    std::string Path;
    int Error;
  };
  const TFailure Failures[] = {
      {Folder / "missing/code.png", ENOENT},
      {Folder / (std::string(NAME_MAX + 1, 'x')), ENAMETOOLONG},
  };
  // An existing folder at the target: the rename fails.
  std::filesystem::create_directory(Folder / "taken");
  for (const auto& Failure : Failures) {
    try {
      files::WriteFileAtomic(Failure.Path, BytesOf("data"));
      ADD_FAILURE() << Failure.Path;
    } catch (const files::TFileError& Error) {
      EXPECT_EQ(Error.Reason(), std::strerror(Failure.Error));
      EXPECT_EQ(Error.Error(), Failure.Error);
      EXPECT_EQ(Error.Path(), Failure.Path);
    }
  }
  try {
    files::WriteFileAtomic(Folder / "taken", BytesOf("data"));
    ADD_FAILURE() << "a folder was replaced";
  } catch (const files::TFileError& Error) {
    EXPECT_EQ(Error.Error(), EISDIR);
  }
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"taken"});
}

TEST(AtomicFileTest, WriteStoppedByTheFileSizeLimitLeavesTheOldFile) {
  test::TTempFolder Folder;
  const std::string Path = Folder / "code.png";
  files::WriteFileAtomic(Path, BytesOf("old"));
  // In a child, so that the limit and the signal setting stay there.
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit Limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    try {
      files::WriteFileAtomic(Path, std::vector<std::uint8_t>(100000, 'x'));
    } catch (const files::TFileError& Error) {
      ::_exit(Error.Reason() == std::strerror(EFBIG) ? 0 : 2);
    }
    ::_exit(1);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0);
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("old"));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"code.png"});
}

// Everything a reader of File gets until the writer closes it.
std::string ReadToEnd(int File) {
  std::string Got;
  char Buffer[4096];
  ssize_t Size = 0;
  while ((Size = ::read(File, Buffer, sizeof(Buffer))) > 0) {
    Got.append(Buffer, static_cast<std::size_t>(Size));
  }
  ::close(File);
  return Got;
}

TEST(AtomicFileTest, NamedPipeIsWrittenToAndStaysAPipe) {
  test::TTempFolder Folder;
  const std::string Pipe = Folder / "pipe";
  ASSERT_EQ(::mkfifo(Pipe.c_str(), 0600), 0);
  // The reader opens the pipe as the writer does, and gets the whole of the bytes.
  auto Reader = std::async(std::launch::async,
                           [&] { return ReadToEnd(::open(Pipe.c_str(), O_RDONLY | O_CLOEXEC)); });
  const std::string Big(200000, 'p');  // larger than a pipe's buffer
  files::WriteFileAtomic(Pipe, BytesOf(Big));
  EXPECT_EQ(Reader.get(), Big);
  struct stat Info {};
  ASSERT_EQ(::lstat(Pipe.c_str(), &Info), 0);
  EXPECT_TRUE(S_ISFIFO(Info.st_mode));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"pipe"});
}

TEST(AtomicFileTest, SocketGetsTheBytesThroughAConnection) {
  test::TTempFolder Folder;
  const std::string Path = Folder / "socket";
  const int Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(Listener, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  ASSERT_LT(Path.size(), sizeof(Address.sun_path));
  std::memcpy(Address.sun_path, Path.c_str(), Path.size() + 1);
  ASSERT_EQ(::bind(Listener, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)), 0);
  ASSERT_EQ(::listen(Listener, 1), 0);
  auto Reader = std::async(std::launch::async,
                           [&] { return ReadToEnd(::accept(Listener, nullptr, nullptr)); });
  files::WriteFileAtomic(Path, BytesOf("through the socket"));
  EXPECT_EQ(Reader.get(), "through the socket");
  ::close(Listener);
  struct stat Info {};
  ASSERT_EQ(::lstat(Path.c_str(), &Info), 0);
  EXPECT_TRUE(S_ISSOCK(Info.st_mode));
}

TEST(AtomicFileTest, SymbolicLinksAreFollowedAndKept) {
  test::TTempFolder Folder;
  std::filesystem::create_directory(Folder / "real");
  // A relative link, a chain of two links across folders, and a link to a name not yet there.
  struct TLink {
    std::string Link;
    std::string Points;
    std::string Target;
  };
  const TLink Links[] = {
      {"relative.png", "real/one.png", "real/one.png"},
      {"first.png", "real/second.png", "real/two.png"},
      {"dangling.png", "real/new.png", "real/new.png"},
  };
  ASSERT_EQ(::symlink("two.png", (Folder / "real/second.png").c_str()), 0);
  std::ofstream(Folder / "real/one.png") << "old one";
  std::ofstream(Folder / "real/two.png") << "old two";
  ASSERT_EQ(::chmod((Folder / "real/two.png").c_str(), 0604), 0);
  for (const auto& Link : Links) {
    ASSERT_EQ(::symlink(Link.Points.c_str(), (Folder / Link.Link).c_str()), 0);
    files::WriteFileAtomic(Folder / Link.Link, BytesOf("new through " + Link.Link));
    EXPECT_EQ(test::ReadFileBytes(Folder / Link.Target), BytesOf("new through " + Link.Link));
    struct stat Info {};
    ASSERT_EQ(::lstat((Folder / Link.Link).c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode)) << Link.Link;
  }
  struct stat Info {};
  ASSERT_EQ(::stat((Folder / "real/two.png").c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0604u);
  EXPECT_EQ(Folder.Entries(),
            (std::vector<std::string>{"dangling.png", "first.png", "real", "relative.png"}));
  // A loop of links is the system's error.
  ASSERT_EQ(::symlink("loop-b", (Folder / "loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", (Folder / "loop-b").c_str()), 0);
  try {
    files::WriteFileAtomic(Folder / "loop-a", BytesOf("x"));
    ADD_FAILURE() << "a loop of links was written";
  } catch (const files::TFileError& Error) {
    EXPECT_EQ(Error.Error(), ELOOP);
  }
}

// Runs Body in a child process as an ordinary user (nobody) when the test runs as root, who may
// write any file; returns the child's exit status.
template <typename TBody>
int AsOrdinaryUser(TBody Body) {
  const pid_t Child = ::fork();
  if (Child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(99);
    }
    ::_exit(Body());
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(AtomicFileTest, WriteProtectedFileIsRefusedInAWritableFolder) {
  test::TTempFolder Folder;
  const std::string Locked = Folder / "locked.png";
  std::ofstream(Locked) << "keep me";
  ASSERT_EQ(::chmod(Locked.c_str(), 0444), 0);
  // The folder lets anyone rename over the file, as a shared folder would.
  ASSERT_EQ(::chmod(Folder.Path().c_str(), 0777), 0);
  const int Status = AsOrdinaryUser([&] {
    try {
      files::WriteFileAtomic(Locked, BytesOf("replaced"));
    } catch (const files::TFileError& Error) {
      return Error.Reason() == std::strerror(EACCES) ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(test::ReadFileBytes(Locked), BytesOf("keep me"));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"locked.png"});
}

}  // namespace

// SPDX-License-Identifier: MIT
// The atomic write: replaces whole files, keeps permissions, works for names near NAME_MAX, and
// leaves nothing behind on failure, with the system's reason in the error.

#include "render/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"

using namespace tavolux;

namespace {

// Drives the atomic writer inside a new temporary folder per test and judges it only from outside,
// by the target's bytes, its mode bits and the folder's listing. The listing carries much of the
// proof, since a temporary file left behind would appear as an extra entry. Success, refused paths
// and a write cut off midway are covered, the last in a forked child.
std::vector<std::uint8_t> BytesOf(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

TEST(AtomicFileTest, CreatesThenReplacesKeepingPermissions) {
  test::TTempFolder Folder;
  const std::string Path = Folder / "code.png";
  render::WriteFileAtomic(Path, BytesOf("first"));
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("first"));
  // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so a
  // replacement that took default permissions would show.
  ASSERT_EQ(::chmod(Path.c_str(), 0640), 0);
  render::WriteFileAtomic(Path, BytesOf("second, longer"));
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("second, longer"));
  struct stat Info {};
  ASSERT_EQ(::stat(Path.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"code.png"});
}

TEST(AtomicFileTest, NameOfNameMaxLengthSavesAgainAndAgain) {
  test::TTempFolder Folder;
  // With ".png" added the name is exactly NAME_MAX long, so a temporary name formed by lengthening
  // the target's own would be refused with ENAMETOOLONG.
  const std::string Name(NAME_MAX - 4, 'n');
  const std::string Path = Folder / (Name + ".png");
  for (const char* Content : {"one", "two", "three"}) {
    render::WriteFileAtomic(Path, BytesOf(Content));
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
      render::WriteFileAtomic(Failure.Path, BytesOf("data"));
      // Reached only when nothing was thrown; it records the failure and lets the next case run.
      ADD_FAILURE() << Failure.Path;
    } catch (const render::TFileError& Error) {
      EXPECT_EQ(Error.Reason(), std::strerror(Failure.Error));
      EXPECT_EQ(Error.Path(), Failure.Path);
    }
  }
  EXPECT_THROW(render::WriteFileAtomic(Folder / "taken", BytesOf("data")), render::TFileError);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"taken"});
}

TEST(AtomicFileTest, WriteStoppedByTheFileSizeLimitLeavesTheOldFile) {
  test::TTempFolder Folder;
  const std::string Path = Folder / "code.png";
  render::WriteFileAtomic(Path, BytesOf("old"));
  // In a child, so that the limit and the signal setting stay there.
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    // By default SIGXFSZ kills the process; once ignored, the write past the limit fails with
    // EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit Limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    // Exit code 0 means the expected reason, 2 another reason, 1 no error. Leaving by _exit runs
    // no destructors, so the child leaves the parent's Folder alone.
    try {
      render::WriteFileAtomic(Path, std::vector<std::uint8_t>(100000, 'x'));
    } catch (const render::TFileError& Error) {
      ::_exit(Error.Reason() == std::strerror(EFBIG) ? 0 : 2);
    }
    ::_exit(1);
  }
  int Status = 0;
  // The child must have ended before the folder is inspected.
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0);
  EXPECT_EQ(test::ReadFileBytes(Path), BytesOf("old"));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"code.png"});
}

}  // namespace

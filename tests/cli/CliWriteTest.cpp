// SPDX-License-Identifier: MIT
// tavolux-cli's writes as a user meets them: -o onto a pipe, a device, a symbolic link or a
// write-protected file; Ctrl-C and kill during a large batch; a batch into a missing folder or
// onto a full device.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/RequiredTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZbarDecode.h"

using namespace tavolux;

namespace {

test::TCliResult Cli(const std::vector<std::string>& Arguments, const std::string& Folder) {
  return test::RunProgram(TAVOLUX_CLI, Arguments, "", Folder);
}

// The text that zbar reads from the PNG in Bytes; empty when it is no PNG or holds no code.
std::string ScanPng(const std::vector<std::uint8_t>& Bytes) {
  const auto Picture = test::ReadPngBytes(Bytes);
  if (!Picture) {
    return {};
  }
  const auto Found = test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height);
  return Found.size() == 1 ? Found.front() : std::string();
}

struct stat LinkInfo(const std::string& Path) {
  struct stat Info {};
  ::lstat(Path.c_str(), &Info);
  return Info;
}

TEST(CliTargetTest, NamedPipeGetsThePictureAndStaysAPipe) {
  test::TTempFolder Folder;
  const std::string Pipe = Folder / "code.png";
  ASSERT_EQ(::mkfifo(Pipe.c_str(), 0600), 0);
  auto Reader = std::async(std::launch::async, [&] {
    std::ifstream In(Pipe, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(In), {});
  });
  const auto Made = Cli({"-o", "code.png", "https://example.com/pipe"}, Folder.Path().string());
  EXPECT_EQ(Made.Status, 0) << Made.Err;
  EXPECT_EQ(ScanPng(Reader.get()), "https://example.com/pipe");
  EXPECT_TRUE(S_ISFIFO(LinkInfo(Pipe).st_mode));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"code.png"});
}

// A null device of the scratch folder's own (not the system's /dev/null), where the system lets
// the test make one.
TEST(CliTargetTest, DeviceIsWrittenToAndStaysADevice) {
  test::TTempFolder Folder;
  const std::string Device = Folder / "null";
  if (::mknod(Device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  const auto Made = Cli({"-o", "null", "-f", "png", "text"}, Folder.Path().string());
  EXPECT_EQ(Made.Status, 0) << Made.Err;
  EXPECT_TRUE(S_ISCHR(LinkInfo(Device).st_mode));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"null"});
}

TEST(CliTargetTest, SymbolicLinkIsFollowedAndKept) {
  test::TTempFolder Folder;
  std::filesystem::create_directory(Folder / "real");
  std::ofstream(Folder / "real/code.png") << "old";
  ASSERT_EQ(::symlink("real/code.png", (Folder / "link.png").c_str()), 0);
  const auto Made = Cli({"-o", "link.png", "through the link"}, Folder.Path().string());
  EXPECT_EQ(Made.Status, 0) << Made.Err;
  EXPECT_TRUE(S_ISLNK(LinkInfo(Folder / "link.png").st_mode));
  EXPECT_EQ(ScanPng(*test::ReadFileBytes(Folder / "real/code.png")), "through the link");
}

// The link that /dev/stdout is, made in the scratch folder: on a pipe its target's text is no
// path ("pipe:[1234]"), and the system's own resolution reaches the pipe.
TEST(CliTargetTest, LinkToStandardOutputOnAPipeWritesIntoThePipe) {
  test::TTempFolder Folder;
  ASSERT_EQ(::symlink("/proc/self/fd/1", (Folder / "stdout").c_str()), 0);
  const auto Piped =
      test::RunShell(std::string("'") + TAVOLUX_CLI + "' -o stdout -f txt HELLO | cat", "",
                     Folder.Path().string());
  EXPECT_EQ(Piped.Status, 0) << Piped.Err;
  EXPECT_EQ(Piped.Out, Cli({"-f", "txt", "HELLO"}, Folder.Path().string()).Out);
  EXPECT_TRUE(S_ISLNK(LinkInfo(Folder / "stdout").st_mode));
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"stdout"});
}

// Whether Text is a txt drawing: rows of "0" and "1" of one length, as many as its columns.
bool IsTxtDrawing(const std::string& Text) {
  std::vector<std::string> Rows;
  std::size_t At = 0;
  while (At < Text.size()) {
    const std::size_t End = Text.find('\n', At);
    if (End == std::string::npos) {
      return false;
    }
    Rows.push_back(Text.substr(At, End - At));
    At = End + 1;
  }
  return !Rows.empty() && std::all_of(Rows.begin(), Rows.end(), [&](const std::string& Row) {
    return Row.size() == Rows.size() && Row.find_first_not_of("01") == std::string::npos;
  });
}

// The names of descriptors that a shell opened: written through the descriptor, where it
// stands, never by replacing the file behind it. A log opened with >> keeps its lines, and what
// other commands of the same redirection wrote stays around the code.
TEST(CliTargetTest, StandardStreamNamesWriteThroughTheOpenDescriptor) {
  struct TCase {
    const char* Command;  // with T for the program
    const char* Before;
    const char* After;
  };
  const TCase CASES[] = {
      {"echo head > log; T -o /dev/stdout -f txt A >> log", "head\n", ""},
      {"{ echo head; T -o /dev/stdout -f txt A; echo foot; } > log", "head\n", "foot\n"},
      {"{ echo head >&2; T -o /dev/stderr -f txt A; echo foot >&2; } 2> log", "head\n", "foot\n"},
      {"echo head > log; exec 3>> log; T -o /dev/fd/3 -f txt A", "head\n", ""},
      {"echo head > log; exec 4>> log; T -o /proc/self/fd/4 -f txt A", "head\n", ""},
      {"echo head > log; ln -s /dev/stdout out; T -o out -f txt A >> log; rm out", "head\n", ""},
  };
  for (const TCase& Case : CASES) {
    test::TTempFolder Folder;
    std::string Command = Case.Command;
    Command.replace(Command.find('T'), 1, std::string("'") + TAVOLUX_CLI + "'");
    const auto Run = test::RunShell(Command, "", Folder.Path().string());
    EXPECT_EQ(Run.Status, 0) << Case.Command << ": " << Run.Err;
    const auto Log = test::ReadFileBytes(Folder / "log");
    ASSERT_TRUE(Log.has_value());
    const std::string Text(Log->begin(), Log->end());
    const std::string Before = Case.Before;
    const std::string After = Case.After;
    ASSERT_GE(Text.size(), Before.size() + After.size()) << Case.Command;
    EXPECT_EQ(Text.substr(0, Before.size()), Before) << Case.Command;
    EXPECT_EQ(Text.substr(Text.size() - After.size()), After) << Case.Command;
    EXPECT_TRUE(
        IsTxtDrawing(Text.substr(Before.size(), Text.size() - Before.size() - After.size())))
        << Case.Command << ":\n"
        << Text;
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"log"}) << Case.Command;
  }
}

TEST(CliTargetTest, ReplacedFileKeepsItsPermissions) {
  test::TTempFolder Folder;
  std::ofstream(Folder / "code.png") << "old";
  ASSERT_EQ(::chmod((Folder / "code.png").c_str(), 0640), 0);
  ASSERT_EQ(Cli({"-o", "code.png", "text"}, Folder.Path().string()).Status, 0);
  EXPECT_EQ(LinkInfo(Folder / "code.png").st_mode & 07777, 0640u);
}

TEST(CliTargetTest, WriteProtectedFileIsRefusedAsCpRefusesIt) {
  test::TTempFolder Folder;
  std::ofstream(Folder / "locked.png") << "keep me";
  ASSERT_EQ(::chmod((Folder / "locked.png").c_str(), 0444), 0);
  // A folder where anyone may rename over the file.
  ASSERT_EQ(::chmod(Folder.Path().c_str(), 0777), 0);
  // As an ordinary user: root may write any file, and cp run as root replaces it too.
  std::string Command = std::string("exec '") + TAVOLUX_CLI + "' -o locked.png text";
  std::optional<test::TProgramCopy> Copy;
  if (::geteuid() == 0) {
    if (!test::RequireTool("setpriv (util-linux), to become an ordinary user",
                           ::access("/usr/bin/setpriv", X_OK) == 0)) {
      return;
    }
    // nobody may not reach the build tree (a checkout in a private folder): a copy it can run.
    Copy.emplace(TAVOLUX_CLI);
    Command = "LD_LIBRARY_PATH='" + Copy->LibraryPath().string() +
              "' exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups '" +
              Copy->Program().string() + "' -o locked.png text";
  }
  const auto Made = test::RunShell(Command, "", Folder.Path().string());
  EXPECT_EQ(Made.Status, 1);
  EXPECT_EQ(Made.Err,
            std::string("tavolux-cli: cannot write locked.png: ") + std::strerror(EACCES) + "\n");
  const auto Kept = test::ReadFileBytes(Folder / "locked.png");
  ASSERT_TRUE(Kept.has_value());
  EXPECT_EQ(std::string(Kept->begin(), Kept->end()), "keep me");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"locked.png"});
}

// ---- Interrupts ---------------------------------------------------------------------------------

struct TSignalCase {
  int Signal;
  int Status;
};

class CliInterruptTest : public ::testing::TestWithParam<TSignalCase> {};

TEST_P(CliInterruptTest, BatchEndsCleanlyWithItsSummary) {
  test::TTempFolder Folder;
  constexpr int LINES = 100000;
  {
    std::ofstream Links(Folder / "links.txt");
    for (int I = 1; I <= LINES; ++I) {
      Links << "https://example.com/a/longer/link/to/item/" << I << "\n";
    }
  }
  test::TCliProcess Process(TAVOLUX_CLI, {"--batch", "links.txt", "-s", "12", "-o", "code-{n}.png"},
                            "", Folder.Path().string());
  // Interrupt once it is writing: when the first picture is there, whole (renamed into place),
  // however long the machine takes to get there. Should the program end instead, it is a zombie
  // until Wait, and the checks below tell what it said.
  const std::string Stat = "/proc/" + std::to_string(Process.Pid()) + "/stat";
  auto Ended = [&Stat] {
    std::string Line;
    std::getline(std::ifstream(Stat), Line);
    const std::size_t Paren = Line.rfind(')');
    return Paren == std::string::npos || Line.compare(Paren, 4, ") Z ") == 0;
  };
  while (!std::filesystem::exists(Folder / "code-1.png") && !Ended()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(::kill(Process.Pid(), GetParam().Signal), 0);
  const auto Result = Process.Wait();
  EXPECT_EQ(Result.Status, GetParam().Status);
  std::smatch Match;
  ASSERT_TRUE(
      std::regex_match(Result.Err, Match,
                       std::regex("tavolux-cli: interrupted; ([0-9]+) of 100000 lines written\n")))
      << Result.Err;
  const std::size_t Written = std::stoul(Match[1]);
  EXPECT_GT(Written, 0u);
  EXPECT_LT(Written, static_cast<std::size_t>(LINES));
  // Nothing but the batch file and the whole pictures, as many as the summary says.
  std::size_t Pictures = 0;
  for (const auto& Name : Folder.Entries()) {
    if (Name == "links.txt") {
      continue;
    }
    ASSERT_EQ(Name.rfind("code-", 0), 0u) << "left behind: " << Name;
    ++Pictures;
    EXPECT_TRUE(test::ReadPngBytes(*test::ReadFileBytes(Folder / Name)).has_value()) << Name;
  }
  EXPECT_EQ(Pictures, Written);
  EXPECT_EQ(ScanPng(*test::ReadFileBytes(Folder / "code-1.png")),
            "https://example.com/a/longer/link/to/item/1");
}

INSTANTIATE_TEST_SUITE_P(Signals, CliInterruptTest,
                         ::testing::Values(TSignalCase{SIGINT, 130}, TSignalCase{SIGTERM, 143}),
                         [](const auto& Info) {
                           return std::string(Info.param.Signal == SIGINT ? "Int" : "Term");
                         });

// ---- A batch that every line would fail -------------------------------------------------------

std::string ManyLines(int Count) {
  std::string Lines;
  for (int I = 1; I <= Count; ++I) {
    Lines += "item " + std::to_string(I) + "\n";
  }
  return Lines;
}

TEST(CliBatchStopTest, MissingFolderIsOneMessageBeforeAnyWork) {
  test::TTempFolder Folder;
  const auto Result = test::RunProgram(TAVOLUX_CLI, {"--batch", "-", "-o", "out/code-{n}.png"},
                                       ManyLines(100001), Folder.Path().string());
  EXPECT_EQ(Result.Status, 1);
  EXPECT_EQ(Result.Err,
            std::string("tavolux-cli: cannot write into out: ") + std::strerror(ENOENT) + "\n");
  EXPECT_TRUE(Folder.Entries().empty());
}

TEST(CliBatchStopTest, FolderPerLineIsCheckedLineByLine) {
  test::TTempFolder Folder;
  std::filesystem::create_directory(Folder / "2");
  const auto Result = test::RunProgram(TAVOLUX_CLI, {"--batch", "-", "-o", "{n}/code.png"},
                                       ManyLines(3), Folder.Path().string());
  EXPECT_EQ(Result.Status, 1);
  EXPECT_NE(Result.Err.find("line 1: cannot write 1/code.png"), std::string::npos) << Result.Err;
  EXPECT_NE(Result.Err.find("line 3: cannot write 3/code.png"), std::string::npos) << Result.Err;
  EXPECT_NE(Result.Err.find("2 of 3 lines failed"), std::string::npos) << Result.Err;
  EXPECT_TRUE(std::filesystem::exists(Folder / "2/code.png"));
}

// A full disk, as the system's full device shows it: a node of the scratch folder's own, where
// the system lets the test make one, behind every name of the pattern.
TEST(CliBatchStopTest, FullDiskStopsAfterTheFirstLineSayingSoOnce) {
  test::TTempFolder Folder;
  if (::mknod((Folder / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  constexpr int LINES = 2000;
  for (int I = 1; I <= LINES; ++I) {
    ASSERT_EQ(::symlink("full", (Folder / ("code-" + std::to_string(I) + ".png")).c_str()), 0);
  }
  const auto Result = test::RunProgram(TAVOLUX_CLI, {"--batch", "-", "-o", "code-{n}.png"},
                                       ManyLines(LINES), Folder.Path().string());
  EXPECT_EQ(Result.Status, 1);
  const std::string Full = std::strerror(ENOSPC);
  EXPECT_EQ(Result.Err, "tavolux-cli: line 1: cannot write code-1.png: " + Full +
                            "\ntavolux-cli: stopped at line 1: every other line would fail the "
                            "same way; 0 of 2000 lines written\n");
}

}  // namespace

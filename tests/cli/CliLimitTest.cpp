// SPDX-License-Identifier: MIT
// tavolux-cli at the edges of its resources, as a user meets them: a limit of virtual memory
// (ulimit -v) from where the program cannot start to where it succeeds, an endless or huge
// input, and every signal that ends a program during a batch.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"

using namespace tavolux;

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory, so a program built
// with it cannot run under a limit of virtual memory at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// Arguments for a POSIX shell, each in single quotes.
std::string Quoted(const std::vector<std::string>& Arguments) {
  std::string Out;
  for (const auto& Argument : Arguments) {
    Out += " '";
    for (const char C : Argument) {
      Out += C == '\'' ? std::string("'\\''") : std::string(1, C);
    }
    Out += '\'';
  }
  return Out;
}

// The files of Folder other than those the test put there.
std::vector<std::string> Made(const test::TTempFolder& Folder) {
  std::vector<std::string> Out;
  for (const auto& Name : Folder.Entries()) {
    if (Name != "text.txt" && Name != "lines.txt") {
      Out.push_back(Name);
    }
  }
  return Out;
}

struct TMemoryCase {
  const char* Name;
  std::vector<std::string> Arguments;
  // Files that a run that succeeds writes; none: it writes standard output.
  std::vector<std::string> Written;
};

const TMemoryCase MEMORY_CASES[] = {
    {"LargeJpeg", {"-s", "30", "-o", "j.jpg", "-i", "text.txt"}, {"j.jpg"}},
    {"TxtOnStandardOutput", {"-f", "txt", "HELLO"}, {}},
    {"VerifiedPng", {"--verify", "-o", "v.png", "-i", "text.txt"}, {"v.png"}},
    {"Series",
     {"--parts", "3", "-s", "2", "-o", "p{p}.png", "-i", "text.txt"},
     {"p1.png", "p2.png", "p3.png"}},
    {"Batch",
     {"--batch", "lines.txt", "-s", "6", "-o", "c{n}.jpg"},
     {"c1.jpg", "c2.jpg", "c3.jpg"}},
};

void PrintTo(const TMemoryCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliMemoryTest : public ::testing::TestWithParam<TMemoryCase> {};

// From a limit where not even the program's libraries load, up to the first one where the run
// succeeds: each run either succeeds whole, or says why on standard error and fails with status
// 1 leaving no file, never aborts or dies of a signal. The steps are finer than the blocks that
// the picture writers allocate, so every allocation of a run fails at one limit or another.
TEST_P(CliMemoryTest, EveryLimitGivesTheWholeResultOrAMessage) {
  if (ADDRESS_SANITIZER) {
    GTEST_SKIP() << "a program built with AddressSanitizer cannot run under ulimit -v; "
                    "CliAllocationTest checks failed allocations under it";
  }
  test::TTempFolder Folder;
  // A text of every byte form: ASCII, ISO-8859-1 and beyond it (UTF-8 behind a mark).
  std::string Text;
  while (Text.size() < 2000) {
    Text += "https://example.com/caf\xC3\xA9/\xE2\x82\xAC/";
  }
  std::ofstream(Folder / "text.txt") << Text;
  std::ofstream(Folder / "lines.txt") << "first\nsecond line\nthird, the last\n";
  const TMemoryCase& Case = GetParam();
  bool Succeeded = false;
  for (int Kilobytes = 4096; Kilobytes <= 262144 && !Succeeded; Kilobytes += 256) {
    const auto Result = test::RunShell("ulimit -v " + std::to_string(Kilobytes) + "; exec '" +
                                           TAVOLUX_CLI + "'" + Quoted(Case.Arguments),
                                       "", Folder.Path().string());
    const std::string At = "at ulimit -v " + std::to_string(Kilobytes) + ": " + Result.Err;
    if (Result.Status == 127 && Result.Err.rfind("tavolux-cli: ", 0) != 0) {
      continue;  // the system's loader or the shell, before the program runs
    }
    if (Result.Status == 0) {
      Succeeded = true;
      EXPECT_EQ(Made(Folder), Case.Written) << At;
      EXPECT_EQ(Result.Out.empty(), !Case.Written.empty()) << At;
      break;
    }
    ASSERT_EQ(Result.Status, 1) << At;
    EXPECT_EQ(Result.Err.rfind("tavolux-cli: ", 0), 0u) << At;
    // A batch keeps the lines that it could write; nothing else stays half done.
    if (std::string(Case.Name) != "Batch") {
      ASSERT_EQ(Made(Folder), std::vector<std::string>{}) << At;
    }
    for (const auto& Name : Made(Folder)) {
      ASSERT_EQ(Name.rfind(".tvx", 0), std::string::npos) << At;
      std::filesystem::remove(Folder / Name);
    }
  }
  EXPECT_TRUE(Succeeded);
}

INSTANTIATE_TEST_SUITE_P(Runs, CliMemoryTest, ::testing::ValuesIn(MEMORY_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Under AddressSanitizer, which cannot run under ulimit -v, its allocator fails every malloc
// above a size instead (max_allocation_size_mb, returning null as a C library expects). A JPEG of 7
// MB grows its buffer through 1, 2 and 4 MB: each limit fails one step of that growth, and the
// sanitizer watches the way back (a buffer freed twice, or lost, ends the run with its report).
// C++'s operator new cannot be failed so under the sanitizer: it reports and aborts.
TEST(CliAllocationTest, FailedMallocsUnderTheSanitizer) {
  if (!ADDRESS_SANITIZER) {
    GTEST_SKIP() << "for builds with AddressSanitizer; CliMemoryTest runs under ulimit -v";
  }
  test::TTempFolder Folder;
  std::ofstream(Folder / "text.txt") << std::string(2900, 'a');
  for (const int Megabytes : {1, 3, 6}) {
    const auto Result = test::RunShell(
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:allocator_may_return_null=1:max_allocation_size_mb=" +
            std::to_string(Megabytes) + "\" exec '" + TAVOLUX_CLI + "' -s 100 -o j.jpg -i text.txt",
        "", Folder.Path().string());
    EXPECT_EQ(Result.Status, 1) << Megabytes << " MB: " << Result.Err;
    // After the sanitizer's own warning of the allocation it refused.
    const std::string Message = "tavolux-cli: out of memory\n";
    EXPECT_TRUE(Result.Err.size() >= Message.size() &&
                Result.Err.compare(Result.Err.size() - Message.size(), Message.size(), Message) ==
                    0)
        << Megabytes << " MB: " << Result.Err;
    EXPECT_EQ(Made(Folder), std::vector<std::string>{}) << Megabytes << " MB";
    std::filesystem::remove(Folder / "j.jpg");
  }
}

// ---- Text that no symbol holds ----------------------------------------------------------------

struct TEndlessCase {
  const char* Name;
  // What the shell's yes repeats on standard input, a line at a time.
  const char* Line;
  std::vector<std::string> Arguments;
  std::string Message;
};

const TEndlessCase ENDLESS_CASES[] = {
    {"Letters", "aaaa", {"-o", "x.png"}, "text too long: at least "},
    {"Digits", "1234567890", {"-o", "x.png"}, "text too long: at least "},
    {"KatakanaUnderShiftJis",
     "\xEF\xBD\xB1",
     {"-e", "shift-jis", "-o", "x.png"},
     "text too long: at least "},
    {"SixteenParts",
     "aaaa",
     {"--parts", "16", "-o", "x{p}.png"},
     "more than 16 of the largest qr codes hold"},
    {"MicroQr",
     "aaaa",
     {"--symbol", "micro", "-o", "x.png"},
     "more than the largest micro code holds"},
    {"NumericKeepsTheDigits",
     "a1",
     {"-e", "numeric", "-o", "x.png"},
     "characters that numeric keeps"},
    {"Latin1KeepsItsOwn",
     "\xC3\xA9\xE2\x82\xAC",
     {"-e", "iso-8859-1", "-o", "x.png"},
     "characters that iso-8859-1 keeps"},
    {"FromAFile", "aaaa", {"-i", "/dev/stdin", "-o", "x.png"}, "text too long: at least "},
};

void PrintTo(const TEndlessCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliEndlessInputTest : public ::testing::TestWithParam<TEndlessCase> {};

// Standard input that never ends: the program stops reading once no symbol of the kind could
// hold what it has read, and says the text is too long. Reading it all would never end; here,
// under a limit of memory, it would run out instead.
TEST_P(CliEndlessInputTest, StopsOnceNoSymbolCanHoldTheText) {
  test::TTempFolder Folder;
  const TEndlessCase& Case = GetParam();
  const std::string Limit = ADDRESS_SANITIZER ? "" : "ulimit -v 400000; ";
  const auto Result = test::RunShell(Limit + "yes '" + Case.Line + "' | '" + TAVOLUX_CLI + "'" +
                                         Quoted(Case.Arguments) + "; echo \"status $?\" >&2",
                                     "", Folder.Path().string());
  EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
  EXPECT_NE(Result.Err.find("status 1\n"), std::string::npos) << Result.Err;
  EXPECT_TRUE(Folder.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, CliEndlessInputTest, ::testing::ValuesIn(ENDLESS_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- Signals that end a program ---------------------------------------------------------------

struct TEndingSignal {
  const char* Name;
  int Signal;
};

const TEndingSignal ENDING_SIGNALS[] = {
    {"Hup", SIGHUP},   {"Quit", SIGQUIT}, {"Alrm", SIGALRM},     {"Usr1", SIGUSR1},
    {"Usr2", SIGUSR2}, {"Xcpu", SIGXCPU}, {"Vtalrm", SIGVTALRM},
};

void PrintTo(const TEndingSignal& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliEndingSignalTest : public ::testing::TestWithParam<TEndingSignal> {};

// A closed terminal (SIGHUP), Ctrl-\, a timer or a user's signal during a batch: the temporary
// files go, the batch says how far it got, and the program ends by that signal.
TEST_P(CliEndingSignalTest, BatchLeavesNoTemporaryFileAndEndsByTheSignal) {
  // SIGQUIT's default action writes a core file, which would land in the folder.
  const rlimit NoCore{0, 0};
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &NoCore), 0);
  test::TTempFolder Folder;
  constexpr int LINES = 20000;
  {
    std::ofstream Links(Folder / "lines.txt");
    for (int I = 1; I <= LINES; ++I) {
      Links << "https://example.com/a/longer/link/to/item/" << I << "\n";
    }
  }
  test::TCliProcess Process(TAVOLUX_CLI, {"--batch", "lines.txt", "-s", "12", "-o", "c-{n}.png"},
                            "", Folder.Path().string());
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Folder.Entries().size() < 30 && std::chrono::steady_clock::now() < Deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(::kill(Process.Pid(), GetParam().Signal), 0);
  const auto Result = Process.Wait();
  EXPECT_EQ(Result.Status, 128 + GetParam().Signal);
  // "tavolux-cli: interrupted; N of 20000 lines written"
  const std::string Head = "tavolux-cli: interrupted; ";
  const std::string Tail = " of 20000 lines written\n";
  ASSERT_TRUE(Result.Err.size() > Head.size() + Tail.size() && Result.Err.rfind(Head, 0) == 0 &&
              Result.Err.compare(Result.Err.size() - Tail.size(), Tail.size(), Tail) == 0)
      << Result.Err;
  const std::string Count =
      Result.Err.substr(Head.size(), Result.Err.size() - Head.size() - Tail.size());
  ASSERT_EQ(Count.find_first_not_of("0123456789"), std::string::npos) << Result.Err;
  std::size_t Pictures = 0;
  for (const auto& Name : Made(Folder)) {
    ASSERT_EQ(Name.rfind("c-", 0), 0u) << "left behind: " << Name;
    ++Pictures;
    EXPECT_TRUE(test::ReadPngBytes(*test::ReadFileBytes(Folder / Name)).has_value()) << Name;
  }
  EXPECT_EQ(Pictures, std::stoul(Count));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliEndingSignalTest, ::testing::ValuesIn(ENDING_SIGNALS),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

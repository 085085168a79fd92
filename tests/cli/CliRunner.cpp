// SPDX-License-Identifier: MIT
#include "tests/cli/CliRunner.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavolux::test {

namespace {

// Forks and executes a program with its standard streams redirected, then gathers its exit status
// and output into one result. The process object makes a temporary folder for its streams when
// built, reads the output back when waited for, and deletes the folder when destroyed, so the
// result has to be taken while the object lives. The plain and the shell runner both go through
// one spawn helper that starts, waits and returns. The terminal runner forks on its own, because
// the parent has to read the pseudo-terminal while the child is still writing to it.
std::string Slurp(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

}  // namespace

// Files rather than pipes carry the three streams: no deadlock whatever the sizes.
TCliProcess::TCliProcess(const std::string& Program, const std::vector<std::string>& Arguments,
                         const std::string& Input, const std::string& Folder) {
  char Pattern[] = "/tmp/tavolux-run-XXXXXX";
  if (mkdtemp(Pattern) == nullptr) {
    throw std::runtime_error("mkdtemp");
  }
  FStreams = Pattern;
  const std::string InPath = FStreams + "/in", OutPath = FStreams + "/out",
                    ErrPath = FStreams + "/err";
  // The unnamed stream is closed at the end of this statement, so the whole input is in the file
  // before the child opens it.
  std::ofstream(InPath, std::ios::binary).write(Input.data(), static_cast<long>(Input.size()));
  // The pointers go straight into Program and Arguments, which both outlive the exec; the list is
  // built before the fork and ends in a null pointer, as execv demands.
  std::vector<char*> Argv;
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const auto& Part : Arguments) {
    Argv.push_back(const_cast<char*>(Part.c_str()));
  }
  Argv.push_back(nullptr);
  FPid = ::fork();
  if (FPid == 0) {
    const int In = ::open(InPath.c_str(), O_RDONLY);
    const int Out = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The folder changes before the exec, so a relative Program is looked up from Folder. On
    // failure the child must leave through _exit, or it would carry on as a second copy of the
    // test run.
    if (In < 0 || Out < 0 || Err < 0 || ::dup2(In, 0) < 0 || ::dup2(Out, 1) < 0 ||
        ::dup2(Err, 2) < 0 || ::chdir(Folder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
}

TCliResult TCliProcess::Wait() {
  TCliResult Result;
  int Status = 0;
  // After a failed fork FPid is -1, nothing is waited for, and Status keeps its default of -1.
  if (FPid > 0 && ::waitpid(FPid, &Status, 0) == FPid) {
    if (WIFEXITED(Status)) {
      Result.Status = WEXITSTATUS(Status);
    } else if (WIFSIGNALED(Status)) {
      // SIGKILL, number 9, gives 137, as a shell would report it.
      Result.Status = 128 + WTERMSIG(Status);
    }
  }
  // Once the child is reaped its number may be given to another process, so the destructor must no
  // longer signal it.
  FWaited = true;
  Result.Out = Slurp(FStreams + "/out");
  Result.Err = Slurp(FStreams + "/err");
  return Result;
}

TCliProcess::~TCliProcess() {
  // A test that leaves early, by a failed assertion for example, neither leaves the program
  // running nor a zombie behind.
  if (!FWaited && FPid > 0) {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }
  // rmdir takes away an empty folder and no other, so the stream files go first.
  for (const char* Name : {"/in", "/out", "/err"}) {
    std::remove((FStreams + Name).c_str());
  }
  ::rmdir(FStreams.c_str());
}

namespace {

TCliResult Spawn(const std::vector<std::string>& Command, const std::string& Input,
                 const std::string& Folder) {
  TCliProcess Process(Command.front(), {Command.begin() + 1, Command.end()}, Input, Folder);
  return Process.Wait();
}

}  // namespace

TCliResult RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                      const std::string& Input, const std::string& Folder) {
  std::vector<std::string> Command = {Program};
  Command.insert(Command.end(), Arguments.begin(), Arguments.end());
  return Spawn(Command, Input, Folder);
}

TCliResult RunShell(const std::string& Command, const std::string& Input,
                    const std::string& Folder) {
  return Spawn({"/bin/sh", "-c", Command}, Input, Folder);
}

}  // namespace tavolux::test

namespace tavolux::test {

TCliResult RunInTerminal(const std::string& Program, const std::vector<std::string>& Arguments,
                         int Columns) {
  // O_NOCTTY keeps this terminal from becoming the controlling terminal of the test process.
  const int Master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string SlaveName = ::ptsname(Master);
  char Pattern[] = "/tmp/tavolux-tty-XXXXXX";
  if (mkdtemp(Pattern) == nullptr) {
    throw std::runtime_error("mkdtemp");
  }
  const std::string ErrPath = std::string(Pattern) + "/err";
  std::vector<char*> Argv;
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const auto& Part : Arguments) {
    Argv.push_back(const_cast<char*>(Part.c_str()));
  }
  Argv.push_back(nullptr);
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::setsid();
    const int Slave = ::open(SlaveName.c_str(), O_RDWR);
    // No line-end translation, so the test sees the bytes the program wrote.
    termios Modes{};
    ::tcgetattr(Slave, &Modes);
    Modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(Slave, TCSANOW, &Modes);
    // The width is set before the exec, so the program finds it from its first query on.
    winsize Size{};
    Size.ws_row = 50;
    Size.ws_col = static_cast<unsigned short>(Columns);
    const int Null = ::open("/dev/null", O_RDONLY);
    const int Err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (Slave < 0 || Null < 0 || Err < 0 || ::ioctl(Slave, TIOCSWINSZ, &Size) != 0 ||
        ::dup2(Null, 0) < 0 || ::dup2(Slave, 1) < 0 || ::dup2(Err, 2) < 0) {
      ::_exit(127);
    }
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
  TCliResult Result;
  char Buffer[4096];
  // Reading comes before waitpid: a drawing larger than the terminal's buffer would block the
  // child, and the wait would never end.
  while (true) {
    const ssize_t Got = ::read(Master, Buffer, sizeof(Buffer));
    if (Got <= 0) {
      break;  // EIO once the program has ended and closed the terminal
    }
    Result.Out.append(Buffer, static_cast<std::size_t>(Got));
  }
  int Status = 0;
  // Death by a signal leaves Status at -1 here, not at 128 plus the number.
  if (::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status)) {
    Result.Status = WEXITSTATUS(Status);
  }
  ::close(Master);
  Result.Err = Slurp(ErrPath);
  std::remove(ErrPath.c_str());
  ::rmdir(Pattern);
  return Result;
}

}  // namespace tavolux::test

// SPDX-License-Identifier: MIT
#include "tests/cli/CliRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavolux::test {

namespace {

std::string Slurp(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// Files rather than pipes carry the three streams: no deadlock whatever the sizes.
TCliResult Spawn(const std::vector<std::string>& Command, const std::string& Input,
                 const std::string& Folder) {
  char Pattern[] = "/tmp/tavolux-run-XXXXXX";
  if (mkdtemp(Pattern) == nullptr) {
    throw std::runtime_error("mkdtemp");
  }
  const std::string Streams = Pattern;
  const std::string InPath = Streams + "/in", OutPath = Streams + "/out",
                    ErrPath = Streams + "/err";
  std::ofstream(InPath, std::ios::binary).write(Input.data(), static_cast<long>(Input.size()));
  std::vector<char*> Argv;
  for (const auto& Part : Command) {
    Argv.push_back(const_cast<char*>(Part.c_str()));
  }
  Argv.push_back(nullptr);
  const pid_t Child = ::fork();
  if (Child == 0) {
    const int In = ::open(InPath.c_str(), O_RDONLY);
    const int Out = ::open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (In < 0 || Out < 0 || Err < 0 || ::dup2(In, 0) < 0 || ::dup2(Out, 1) < 0 ||
        ::dup2(Err, 2) < 0 || ::chdir(Folder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(Argv[0], Argv.data());
    ::_exit(127);
  }
  TCliResult Result;
  int Status = 0;
  if (Child > 0 && ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status)) {
    Result.Status = WEXITSTATUS(Status);
  }
  Result.Out = Slurp(OutPath);
  Result.Err = Slurp(ErrPath);
  std::remove(InPath.c_str());
  std::remove(OutPath.c_str());
  std::remove(ErrPath.c_str());
  ::rmdir(Streams.c_str());
  return Result;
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

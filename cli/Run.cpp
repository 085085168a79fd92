// SPDX-License-Identifier: MIT
#include "cli/Run.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "cli/Arguments.h"
#include "cli/Code.h"
#include "cli/Interrupt.h"
#include "cli/Options.h"
#include "cli/Text.h"
#include "cli/Verify.h"
#include "render/AtomicFile.h"
#include "render/JpegWriter.h"
#include "render/PdfWriter.h"
#include "render/PngWriter.h"
#include "render/SvgWriter.h"
#include "render/TextWriter.h"

#ifndef TAVOLUX_VERSION
#define TAVOLUX_VERSION "unknown"
#endif

namespace tavolux::cli {

namespace {

constexpr const char* PROGRAM = "tavolux-cli";
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

void Say(const std::string& Message) {
  const std::string Line = std::string(PROGRAM) + ": " + Message + "\n";
  std::fwrite(Line.data(), 1, Line.size(), stderr);
}

// Writes all of Bytes to a file descriptor; false with errno set on failure.
bool WriteAll(int File, const void* Data, std::size_t Size) {
  const auto* Bytes = static_cast<const std::uint8_t*>(Data);
  while (Size > 0) {
    const ssize_t Written = ::write(File, Bytes, Size);
    if (Written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    Bytes += Written;
    Size -= static_cast<std::size_t>(Written);
  }
  return true;
}

// Everything from a file descriptor; false with errno set on failure.
bool ReadAll(int File, std::string& Out) {
  char Buffer[65536];
  while (true) {
    const ssize_t Got = ::read(File, Buffer, sizeof(Buffer));
    if (Got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (Got == 0) {
      return true;
    }
    Out.append(Buffer, static_cast<std::size_t>(Got));
  }
}

bool ReadFile(const std::string& Path, std::string& Out) {
  const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) {
    return false;
  }
  const bool Done = ReadAll(File, Out);
  const int Error = errno;
  ::close(File);
  errno = Error;
  return Done;
}

std::vector<std::uint8_t> Render(TFormat Format, const render::TModuleRows& Rows, int Scale) {
  auto Bytes = [](const std::string& Text) {
    return std::vector<std::uint8_t>(Text.begin(), Text.end());
  };
  switch (Format) {
    case TFormat::fmPng:
      return render::WritePng(Rows, {Scale, 0});
    case TFormat::fmJpg:
      return render::WriteJpeg(Rows, {Scale, 80, true});
    case TFormat::fmSvg:
      return Bytes(render::WriteSvg(Rows, {Scale}));
    case TFormat::fmPdf:
      return render::WritePdf(Rows);
    case TFormat::fmTxt:
      return Bytes(render::WriteTxt(Rows));
    case TFormat::fmTerm:
      return Bytes(render::WriteTerm(Rows));
    case TFormat::fmUtf8:
      return Bytes(render::WriteUtf8(Rows));
  }
  return {};
}

// The width of the terminal on standard output in columns; 0 when it is no terminal or does not
// say.
int TerminalColumns() {
  winsize Size{};
  if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) == 0) {
    return Size.ws_col;
  }
  return 0;
}

// The outcome of one code: its messages (each a line without the program's name) and whether it
// failed.
struct TOutcome {
  std::vector<std::string> Messages;
  bool Failed = false;
  bool Written = false;
  // The errno value of a write that failed, 0 otherwise.
  int WriteError = 0;
};

// Makes, checks and writes the code of one text. Where "-" sends it to standard output.
// Prefix goes in front of every message ("line 3: " in a batch).
void MakeOne(TCodeMaker& Maker, const TOptions& Options, TFormat Format, std::string_view Utf8,
             const std::string& Where, const std::string& Prefix, const char* Source,
             TOutcome& Outcome) {
  auto Fail = [&](const std::string& Message) {
    Outcome.Messages.push_back(Prefix + Message);
    Outcome.Failed = true;
  };
  TUtf8Error Error;
  bool Invalid = false;
  const std::u16string Text = DecodeUtf8(Utf8, Error, Invalid);
  if (Invalid) {
    // A batch line names its line in the prefix already.
    const std::string Place =
        Prefix.empty() ? std::string(Source) + " at line " + std::to_string(Error.Line) + ", byte "
                       : std::string("at byte ");
    Fail("invalid UTF-8 " + Place + std::to_string(Error.Byte) + ": " + Error.Reason);
    return;
  }
  const std::string Reason = Maker.Make(Text);
  if (!Reason.empty()) {
    Fail(Reason);
    return;
  }
  const std::string Warning = Maker.FilterWarning();
  if (!Warning.empty()) {
    Outcome.Messages.push_back(Prefix + Warning);
  }
  const render::TModuleRows Rows = Maker.Rows();
  if (Where == "-" && (Format == TFormat::fmTerm || Format == TFormat::fmUtf8)) {
    // A drawing wider than the terminal wraps into something no phone can read.
    const int Columns = TerminalColumns();
    if (Columns > 0 && Rows.Side > Columns) {
      Fail("the code needs " + std::to_string(Rows.Side) + " columns and the terminal has " +
           std::to_string(Columns) + ": widen it, lower -q, or write a file with -o");
      return;
    }
  }
  std::vector<std::uint8_t> Bytes;
  try {
    Bytes = Render(Format, Rows, Options.Scale);
  } catch (const std::exception& Failure) {
    Fail(std::string("cannot draw the code: ") + Failure.what());
    return;
  }
  if (Options.Verify) {
    const std::string Problem =
        VerifyPicture(Format, Bytes, Rows, PayloadOf(Text, Options.Encoding));
    if (!Problem.empty()) {
      Fail(Problem);
      return;
    }
  }
  if (Where == "-") {
    if (!WriteAll(STDOUT_FILENO, Bytes.data(), Bytes.size())) {
      Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
    return;
  }
  try {
    render::WriteFileAtomic(Where, Bytes, render::TFlush::flSystem);
    Outcome.Written = true;
  } catch (const render::TFileError& Failure) {
    Fail("cannot write " + Where + ": " + Failure.Reason());
    Outcome.WriteError = Failure.Error();
  }
}

// The folder of a batch's -o pattern when it is the same for every line (no {n} in it), else
// empty.
std::optional<std::string> FixedFolder(const std::string& Pattern) {
  std::string Folder = std::filesystem::path(Pattern).parent_path().string();
  if (Folder.find("{n}") != std::string::npos) {
    return std::nullopt;
  }
  return Folder.empty() ? std::string(".") : Folder;
}

// Whether a write's failure is one that every later line of the batch would meet too: the file
// system is full or read-only, or the pattern's one folder is missing or closed to writing. A
// file that is write-protected on its own, or a folder of its own per line, is not.
bool EveryLineWouldFail(int Error, const std::optional<std::string>& Folder) {
  switch (Error) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
      return true;
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
      return Folder && ::access(Folder->c_str(), W_OK | X_OK) != 0;
    default:
      return false;
  }
}

int Usage(const std::string& Message) {
  Say(Message);
  const std::string Hint = std::string("Try '") + PROGRAM + " --help' for more information.\n";
  std::fwrite(Hint.data(), 1, Hint.size(), stderr);
  return EXIT_USAGE;
}

int Single(const TOptions& Options, TFormat Format) {
  std::string Input;
  const char* Source = "in TEXT";
  std::string_view Text;
  if (Options.Text) {
    Text = *Options.Text;
  } else {
    Source = "on standard input";
    if (!ReadAll(STDIN_FILENO, Input)) {
      Say(std::string("cannot read standard input: ") + std::strerror(errno));
      return EXIT_FAILED;
    }
    Text = DropFinalLineBreak(DropByteOrderMark(Input));
  }
  TCodeMaker Maker({Options.Encoding, Options.Level, Options.Eci, Options.QuietZone});
  TOutcome Outcome;
  MakeOne(Maker, Options, Format, Text, Options.Output.value_or("-"), "", Source, Outcome);
  for (const auto& Message : Outcome.Messages) {
    Say(Message);
  }
  return Outcome.Failed ? EXIT_FAILED : 0;
}

int Batch(const TOptions& Options, TFormat Format) {
  // A folder that all lines share is checked before any work: one message, not one per line.
  const std::optional<std::string> Folder = FixedFolder(*Options.Output);
  if (Folder && ::access(Folder->c_str(), W_OK | X_OK) != 0) {
    Say("cannot write into " + *Folder + ": " + std::strerror(errno));
    return EXIT_FAILED;
  }
  std::string Input;
  const std::string& Path = *Options.Batch;
  const bool Read = Path == "-" ? ReadAll(STDIN_FILENO, Input) : ReadFile(Path, Input);
  if (!Read) {
    Say("cannot read " + (Path == "-" ? std::string("standard input") : Path) + ": " +
        std::strerror(errno));
    return EXIT_FAILED;
  }
  const std::vector<TLine> Lines = SplitLines(DropByteOrderMark(Input));
  SetBatchLines(Lines.size());
  std::vector<TOutcome> Outcomes(Lines.size());
  std::atomic<std::size_t> Next{0};
  // Set by the first failure that every other line would repeat; no line starts after it.
  std::atomic<bool> Stop{false};
  auto Work = [&] {
    TCodeMaker Maker({Options.Encoding, Options.Level, Options.Eci, Options.QuietZone});
    for (std::size_t I = Next++; I < Lines.size() && !Stop; I = Next++) {
      const std::string Prefix = "line " + std::to_string(Lines[I].Number) + ": ";
      MakeOne(Maker, Options, Format, Lines[I].Text,
              ExpandPattern(*Options.Output, Lines[I].Number), Prefix, "", Outcomes[I]);
      if (Outcomes[I].WriteError != 0 && EveryLineWouldFail(Outcomes[I].WriteError, Folder)) {
        Stop = true;
      }
    }
  };
  const std::size_t Cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t Helpers = std::min(Cores, Lines.size()) - (Lines.empty() ? 0 : 1);
  std::vector<std::thread> Threads;
  for (std::size_t I = 0; I < Helpers; ++I) {
    Threads.emplace_back(Work);
  }
  Work();
  for (auto& Thread : Threads) {
    Thread.join();
  }
  std::size_t Failed = 0;
  std::size_t Written = 0;
  std::optional<long long> StoppedAt;
  for (std::size_t I = 0; I < Outcomes.size(); ++I) {
    const TOutcome& Outcome = Outcomes[I];
    const bool Repeated = Outcome.WriteError != 0 && EveryLineWouldFail(Outcome.WriteError, Folder);
    // The failure that stopped the batch is told once, at its first line.
    if (Repeated && StoppedAt) {
      continue;
    }
    if (Repeated) {
      StoppedAt = Lines[I].Number;
    }
    for (const auto& Message : Outcome.Messages) {
      Say(Message);
    }
    Failed += Outcome.Failed ? 1 : 0;
    Written += Outcome.Written ? 1 : 0;
  }
  const std::string Of =
      " of " + std::to_string(Lines.size()) + (Lines.size() == 1 ? " line" : " lines");
  if (StoppedAt) {
    Say("stopped at line " + std::to_string(*StoppedAt) +
        ": every other line would fail the same way; " + std::to_string(Written) + Of + " written");
    return EXIT_FAILED;
  }
  if (Failed > 0) {
    Say(std::to_string(Failed) + Of + " failed; the others are written");
    return EXIT_FAILED;
  }
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& Arguments) {
  const TParsed Parsed = ParseArguments(Arguments);
  if (!Parsed.Error.empty()) {
    return Usage(Parsed.Error);
  }
  const TOptions& Options = Parsed.Options;
  if (Options.Help || Options.Version) {
    const std::string Text =
        Options.Help ? HelpText() : std::string(PROGRAM) + " " + TAVOLUX_VERSION + "\n";
    if (!WriteAll(STDOUT_FILENO, Text.data(), Text.size())) {
      Say(std::string("cannot write to standard output: ") + std::strerror(errno));
      return EXIT_FAILED;
    }
    return 0;
  }
  const bool ToStandardOutput = !Options.Output || *Options.Output == "-";
  const bool Terminal = ToStandardOutput && ::isatty(STDOUT_FILENO) == 1;
  TFormat Format = TFormat::fmPng;
  if (Options.Format) {
    Format = *Options.Format;
  } else if (!ToStandardOutput) {
    Format = *FormatByExtension(*Options.Output);
  } else if (Terminal) {
    Format = TFormat::fmTerm;
  }
  if (Terminal &&
      (Format == TFormat::fmPng || Format == TFormat::fmJpg || Format == TFormat::fmPdf)) {
    return Usage("will not send a binary picture to a terminal; add -o FILE, or use -f term");
  }
  WatchInterrupts();
  return Options.Batch ? Batch(Options, Format) : Single(Options, Format);
}

}  // namespace tavolux::cli

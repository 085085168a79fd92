// SPDX-License-Identifier: MIT
#include "cli/Run.h"

#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "cli/Arguments.h"
#include "cli/Code.h"
#include "cli/Help.h"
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
  }
  return {};
}

// The outcome of one code: its messages (each a line without the program's name) and whether it
// failed.
struct TOutcome {
  std::vector<std::string> Messages;
  bool Failed = false;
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
  } catch (const render::TFileError& Failure) {
    Fail("cannot write " + Where + ": " + Failure.Reason());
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
    Text = DropFinalLineBreak(Input);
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
  std::string Input;
  const std::string& Path = *Options.Batch;
  const bool Read = Path == "-" ? ReadAll(STDIN_FILENO, Input) : ReadFile(Path, Input);
  if (!Read) {
    Say("cannot read " + (Path == "-" ? std::string("standard input") : Path) + ": " +
        std::strerror(errno));
    return EXIT_FAILED;
  }
  const std::vector<TLine> Lines = SplitLines(Input);
  std::vector<TOutcome> Outcomes(Lines.size());
  std::atomic<std::size_t> Next{0};
  auto Work = [&] {
    TCodeMaker Maker({Options.Encoding, Options.Level, Options.Eci, Options.QuietZone});
    for (std::size_t I = Next++; I < Lines.size(); I = Next++) {
      const std::string Prefix = "line " + std::to_string(Lines[I].Number) + ": ";
      MakeOne(Maker, Options, Format, Lines[I].Text,
              ExpandPattern(*Options.Output, Lines[I].Number), Prefix, "", Outcomes[I]);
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
  for (const TOutcome& Outcome : Outcomes) {
    for (const auto& Message : Outcome.Messages) {
      Say(Message);
    }
    Failed += Outcome.Failed ? 1 : 0;
  }
  if (Failed > 0) {
    Say(std::to_string(Failed) + " of " + std::to_string(Lines.size()) +
        (Lines.size() == 1 ? " line" : " lines") + " failed; the others are written");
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
        Options.Help ? std::string(HELP_TEXT) : std::string(PROGRAM) + " " + TAVOLUX_VERSION + "\n";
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
  return Options.Batch ? Batch(Options, Format) : Single(Options, Format);
}

}  // namespace tavolux::cli

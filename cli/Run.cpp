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
#include "payload/Arguments.h"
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

bool IsText(TFormat Format) {
  return Format == TFormat::fmTxt || Format == TFormat::fmTerm || Format == TFormat::fmUtf8;
}

// The picture of Rows in Format, Scale pixels per module (PNG, JPEG), with the options' colours,
// resolution and size.
std::vector<std::uint8_t> Render(const TOptions& Options, TFormat Format,
                                 const render::TModuleRows& Rows, int Scale) {
  auto Bytes = [](const std::string& Text) {
    return std::vector<std::uint8_t>(Text.begin(), Text.end());
  };
  switch (Format) {
    case TFormat::fmPng:
      return render::WritePng(Rows, {Scale, Options.Dpi, Options.Dark, Options.Light});
    case TFormat::fmJpg:
      return render::WriteJpeg(Rows, {Scale, 80, Options.Dark.IsGrey() && Options.Light.IsGrey(),
                                      Options.Dark, Options.Light, Options.Dpi});
    case TFormat::fmSvg:
      return Bytes(
          render::WriteSvg(Rows, {Scale, Options.SizeHundredths, Options.Dark, Options.Light}));
    case TFormat::fmPdf: {
      render::TPdfOptions Pdf{};
      if (Options.SizeHundredths > 0) {
        // Hundredths of a millimetre over the modules, in points of 1/72 inch.
        Pdf.ModulePoints = Options.SizeHundredths * 72.0 / (2540.0 * Rows.Width);
      }
      Pdf.Dark = Options.Dark;
      Pdf.Light = Options.Light;
      return render::WritePdf(Rows, Pdf);
    }
    case TFormat::fmTxt:
      return Bytes(render::WriteTxt(Rows));
    case TFormat::fmTerm:
      return Bytes(render::WriteTerm(Rows));
    case TFormat::fmUtf8:
      return Bytes(render::WriteUtf8(Rows));
  }
  return {};
}

// A length in hundredths of a millimetre as "24.55 mm".
std::string Millimetres(long long Hundredths) {
  const std::string Fraction = std::to_string(100 + Hundredths % 100);
  return std::to_string(Hundredths / 100) + "." + Fraction.substr(1) + " mm";
}

// The checks of options against the format, once it is known; a usage error or empty.
std::string CheckForFormat(const TOptions& Options, TFormat Format) {
  if (IsText(Format) && (Options.ColoursGiven || Options.Dpi > 0 || Options.SizeHundredths > 0)) {
    return "--dark, --light, --dpi and --size are for png, svg, pdf and jpg, not for " +
           std::string(FORMAT_NAMES[static_cast<std::size_t>(Format)]);
  }
  if (Format == TFormat::fmJpg && (Options.Dark.A != 255 || Options.Light.A != 255)) {
    return "jpg has no transparency: give --dark and --light without an opacity, or with FF";
  }
  if ((Format == TFormat::fmPng || Format == TFormat::fmJpg) && Options.SizeHundredths > 0 &&
      Options.Dpi == 0) {
    return "--size needs --dpi for png and jpg, to know how many pixels make a millimetre";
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
  // A payload that --payload prints, in the order of the lines.
  std::string Printed;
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
    if (Columns > 0 && Rows.Width > Columns) {
      Fail("the code needs " + std::to_string(Rows.Width) + " columns and the terminal has " +
           std::to_string(Columns) + ": widen it, lower -q, or write a file with -o");
      return;
    }
  }
  int Scale = Options.Scale;
  if (Options.SizeHundredths > 0 && (Format == TFormat::fmPng || Format == TFormat::fmJpg)) {
    // The whole pixels per module that come closest to the size without going over.
    const long long Pixels = static_cast<long long>(Options.SizeHundredths) * Options.Dpi / 2540;
    Scale = static_cast<int>(std::min<long long>(Pixels / Rows.Width, 1000000));
    if (Scale < 1) {
      Fail(Millimetres(Options.SizeHundredths) + " at " + std::to_string(Options.Dpi) + " dpi is " +
           std::to_string(Pixels) + " pixels, fewer than the " + std::to_string(Rows.Width) +
           " modules of the code: raise --size or --dpi");
      return;
    }
    const long long Side = static_cast<long long>(Scale) * Rows.Width;
    if (Prefix.empty()) {
      Outcome.Messages.push_back(std::to_string(Rows.Width) + " modules at " +
                                 std::to_string(Scale) + " pixels each: " + std::to_string(Side) +
                                 " pixels, " +
                                 Millimetres((Side * 2540 + Options.Dpi / 2) / Options.Dpi) +
                                 " at " + std::to_string(Options.Dpi) + " dpi");
    }
  }
  std::vector<std::uint8_t> Bytes;
  try {
    Bytes = Render(Options, Format, Rows, Scale);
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

// Whether a payload's faults include a wrong command line (an unknown or missing key) rather than
// only wrong values.
bool IsUsage(const payload::TResult<std::string>& Composed) {
  return std::any_of(
      Composed.Errors().begin(), Composed.Errors().end(),
      [](const payload::TPayloadError& Error) { return payload::IsUsageProblem(Error.Problem); });
}

// Writes Text to standard output, saying why when it cannot.
bool WriteStandardOutput(const std::string& Text) {
  if (!WriteAll(STDOUT_FILENO, Text.data(), Text.size())) {
    Say(std::string("cannot write to standard output: ") + std::strerror(errno));
    return false;
  }
  return true;
}

// The text of one --compose batch line: its shell-quoted key=value arguments composed; nothing,
// with the reason in Outcome, when they do not make a payload.
std::optional<std::string> ComposeLine(const TOptions& Options, std::string_view Line,
                                       const std::string& Prefix, TOutcome& Outcome) {
  std::string Error;
  const auto Words = SplitShellWords(Line, Error);
  if (!Words) {
    Outcome.Messages.push_back(Prefix + Error);
    Outcome.Failed = true;
    return std::nullopt;
  }
  auto Composed = payload::ComposeArguments(*Options.Compose, *Words);
  if (!Composed) {
    Outcome.Messages.push_back(Prefix + Composed.Message());
    Outcome.Failed = true;
    return std::nullopt;
  }
  return std::move(Composed).Value();
}

int Single(const TOptions& Options, TFormat Format) {
  std::string Input;
  std::string Source = "in TEXT";
  std::string_view Text;
  if (Options.Compose) {
    const auto Composed = payload::ComposeArguments(*Options.Compose, Options.Pairs);
    if (!Composed) {
      const std::string Message = "--compose " + *Options.Compose + ": " + Composed.Message();
      return IsUsage(Composed) ? Usage(Message) : (Say(Message), EXIT_FAILED);
    }
    Input = Composed.Value();
    if (Options.Payload) {
      return WriteStandardOutput(Input) ? 0 : EXIT_FAILED;
    }
    Text = Input;
    Source = "in the composed text";
  } else if (Options.Text) {
    Text = *Options.Text;
  } else {
    // Standard input, or the -i file under the same rules.
    const std::string Path = Options.Input.value_or("-");
    Source = Path == "-" ? std::string("on standard input") : "in " + Path;
    const bool Read = Path == "-" ? ReadAll(STDIN_FILENO, Input) : ReadFile(Path, Input);
    if (!Read) {
      Say("cannot read " + (Path == "-" ? std::string("standard input") : Path) + ": " +
          std::strerror(errno));
      return EXIT_FAILED;
    }
    Text = DropFinalLineBreak(DropByteOrderMark(Input));
  }
  TCodeMaker Maker({Options.Encoding, Options.Level, Options.Eci, Options.QuietZone});
  TOutcome Outcome;
  MakeOne(Maker, Options, Format, Text, Options.Output.value_or("-"), "", Source.c_str(), Outcome);
  for (const auto& Message : Outcome.Messages) {
    Say(Message);
  }
  return Outcome.Failed ? EXIT_FAILED : 0;
}

int Batch(const TOptions& Options, TFormat Format) {
  // A folder that all lines share is checked before any work: one message, not one per line.
  const std::optional<std::string> Folder =
      Options.Output ? FixedFolder(*Options.Output) : std::nullopt;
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
      std::string_view Text = Lines[I].Text;
      std::optional<std::string> Composed;
      if (Options.Compose) {
        Composed = ComposeLine(Options, Text, Prefix, Outcomes[I]);
        if (!Composed) {
          continue;
        }
        if (Options.Payload) {
          Outcomes[I].Printed = std::move(*Composed);
          continue;
        }
        Text = *Composed;
      }
      MakeOne(Maker, Options, Format, Text, ExpandPattern(*Options.Output, Lines[I].Number), Prefix,
              "", Outcomes[I]);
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
    if (!Outcome.Printed.empty() && !WriteStandardOutput(Outcome.Printed + "\n")) {
      return EXIT_FAILED;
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
    Say(std::to_string(Failed) + Of + " failed; the others are " +
        (Options.Payload ? "printed" : "written"));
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
  if (const std::string Problem = CheckForFormat(Options, Format); !Problem.empty()) {
    return Usage(Problem);
  }
  WatchInterrupts();
  return Options.Batch ? Batch(Options, Format) : Single(Options, Format);
}

}  // namespace tavolux::cli

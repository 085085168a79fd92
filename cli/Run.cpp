// SPDX-License-Identifier: MIT
#include "cli/Run.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/Arguments.h"
#include "cli/Code.h"
#include "cli/Interrupt.h"
#include "cli/Options.h"
#include "cli/Text.h"
#include "cli/Verify.h"
#include "files/AtomicFile.h"
#include "payload/Arguments.h"
#include "qrcode/Encode.h"
#include "qrcode/StructuredAppend.h"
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
// The largest side, in pixels, that the PNG and JPEG writers draw (JPEG's own limit is 65500).
constexpr long long PNG_MOST_PIXELS = 1000000;
constexpr long long JPEG_MOST_PIXELS = 65500;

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

class TTextLimit;
bool Beyond(TTextLimit* Limit, std::string_view Text);

// Everything from a file descriptor, or what it has until Limit finds the text too long (Ended
// then says whether the end came too); false with errno set on failure.
bool ReadAll(int File, std::string& Out, TTextLimit* Limit = nullptr, bool* Ended = nullptr) {
  char Buffer[65536];
  if (Ended != nullptr) {
    *Ended = false;
  }
  while (!Beyond(Limit, Out)) {
    const ssize_t Got = ::read(File, Buffer, sizeof(Buffer));
    if (Got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (Got == 0) {
      if (Ended != nullptr) {
        *Ended = true;
      }
      return true;
    }
    Out.append(Buffer, static_cast<std::size_t>(Got));
  }
  return true;
}

bool ReadFile(const std::string& Path, std::string& Out, TTextLimit* Limit = nullptr,
              bool* Ended = nullptr) {
  const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) {
    return false;
  }
  const bool Done = ReadAll(File, Out, Limit, Ended);
  const int Error = errno;
  ::close(File);
  errno = Error;
  return Done;
}

bool IsText(TFormat Format) {
  return Format == TFormat::fmTxt || Format == TFormat::fmTerm || Format == TFormat::fmUtf8 ||
         Format == TFormat::fmJson;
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
    case TFormat::fmJson:
      break;  // from the encoder's result: Json
  }
  return {};
}

// One JSON object of the symbol in Result (without its quiet zone), for scripts: what was chosen,
// the segments with their bits, and the modules, "1" for dark. Series adds the structured-append
// header's values.
std::string Json(const qrcode::TEncodeResult& Result,
                 const std::optional<qrcode::TStructuredAppend>& Series) {
  std::string Out = "{\"symbol\":\"";
  Out += SYMBOL_NAMES[static_cast<std::size_t>(Result.Kind)];
  Out += "\",\"version\":\"" + Result.VersionName + "\",\"level\":";
  Out += Result.Level == qrcode::LEVEL_NONE
             ? std::string("null")
             : "\"" + std::string(qrcode::LevelName(Result.Level)) + "\"";
  Out += ",\"mask\":" + (Result.Mask < 0 ? std::string("null") : std::to_string(Result.Mask));
  Out +=
      ",\"width\":" + std::to_string(Result.Width) + ",\"height\":" + std::to_string(Result.Height);
  Out += std::string(",\"eci\":") + (Result.Eci ? "true" : "false");
  if (Series) {
    Out += ",\"sequence\":{\"index\":" + std::to_string(Series->Index) +
           ",\"total\":" + std::to_string(Series->Total) +
           ",\"parity\":" + std::to_string(Series->Parity) + "}";
  }
  Out += ",\"segments\":[";
  for (std::size_t I = 0; I < Result.Segments.size(); ++I) {
    const qrcode::TSegmentInfo& Segment = Result.Segments[I];
    Out += I == 0 ? "{" : ",{";
    Out += "\"mode\":\"" + std::string(qrcode::ModeName(Segment.Mode)) +
           "\",\"chars\":" + std::to_string(Segment.Chars) +
           ",\"bits\":" + std::to_string(Segment.Bits) + "}";
  }
  Out += "],\"data_bits\":" + std::to_string(Result.DataBits) +
         ",\"capacity_bits\":" + std::to_string(Result.CapacityBits) + ",\"modules\":[";
  for (int Y = 0; Y < Result.Height; ++Y) {
    Out += Y == 0 ? "\"" : ",\"";
    for (int X = 0; X < Result.Width; ++X) {
      Out += Result.IsDark(X, Y) ? '1' : '0';
    }
    Out += '"';
  }
  Out += "]}\n";
  return Out;
}

// A length in hundredths of a millimetre as "24.55 mm".
std::string Millimetres(long long Hundredths) {
  const std::string Fraction = std::to_string(100 + Hundredths % 100);
  return std::to_string(Hundredths / 100) + "." + Fraction.substr(1) + " mm";
}

// The encoder's settings from the options: the kind's levels, versions and masks checked here,
// so that a batch reports a wrong choice once. Returns a usage error, or empty.
std::string EncoderSettings(const TOptions& Options, TCodeSettings& Out) {
  qrcode::TEncodeSettings& Settings = Out.Encode;
  Settings.Kind = static_cast<qrcode::TSymbolKind>(Options.Symbol);
  Settings.Encoding = static_cast<qrcode::TQRCodeEncoding>(Options.Encoding);
  Settings.Level = Options.Level;
  Settings.Eci = Options.Eci;
  Settings.Mask = Options.Mask;
  Settings.Boost = Options.Boost;
  Settings.Segmentation = static_cast<qrcode::TSegmentation>(Options.Segments);
  Out.QuietZone = Options.QuietZone;
  Out.EciBeyondAscii = Options.ComposedForm;
  const std::string Kind(SYMBOL_NAMES[static_cast<std::size_t>(Options.Symbol)]);
  if (Options.Level >= 0) {
    const std::string Levels = qrcode::LevelsOf(Settings.Kind);
    if (Levels.find(qrcode::LevelName(Options.Level)) == std::string::npos) {
      return std::string("no level ") + qrcode::LevelName(Options.Level) + " in " + Kind +
             "; it has " + Levels;
    }
  }
  if (Options.SymVersion && !qrcode::ParseVersion(Settings.Kind, *Options.SymVersion,
                                                  Settings.Version, Settings.Height)) {
    static constexpr const char* VERSIONS[3] = {"1..40", "M1..M4",
                                                "R7x43..R17x139, or a height R7..R17"};
    return "no version " + std::string("'") + *Options.SymVersion + "' in " + Kind + ": " +
           VERSIONS[Options.Symbol];
  }
  if (Options.Mask >= 0) {
    const int Masks = Settings.Kind == qrcode::TSymbolKind::skQR        ? 8
                      : Settings.Kind == qrcode::TSymbolKind::skMicroQR ? 4
                                                                        : 0;
    if (Masks == 0) {
      return "rmqr has one fixed mask: leave out --mask";
    }
    if (Options.Mask >= Masks) {
      return "no mask " + std::to_string(Options.Mask) + " in " + Kind + ": 0.." +
             std::to_string(Masks - 1);
    }
  }
  if (Options.Eci && Settings.Kind == qrcode::TSymbolKind::skMicroQR) {
    return "micro has no ECI: leave out --eci";
  }
  // A level that the given version lacks (M1 has none, M2 and M3 no Q): found by encoding a
  // digit, which every version holds.
  if (Options.Level >= 0 && Settings.Version != qrcode::VERSION_AUTO) {
    qrcode::TEncodeSettings Probe = Settings;
    Probe.Encoding = qrcode::TQRCodeEncoding::qrAuto;
    Probe.Segmentation = qrcode::TSegmentation::sgSingle;
    const qrcode::TEncodeResult Result = qrcode::Encode(u"0", Probe);
    if (Result.Failure == qrcode::TFailure::frNoSuchLevel) {
      return qrcode::FailureMessage(Result, Probe);
    }
  }
  return {};
}

// The checks of options against the format, once it is known; a usage error or empty.
std::string CheckForFormat(const TOptions& Options, TFormat Format) {
  if (IsText(Format) && (Options.ColoursGiven || Options.Dpi > 0 || Options.SizeHundredths > 0)) {
    return "--dark, --light, --dpi and --size are for png, svg, pdf and jpg, not for " +
           std::string(FORMAT_NAMES[static_cast<std::size_t>(Format)]);
  }
  if ((Format == TFormat::fmSvg || Format == TFormat::fmPdf) && Options.Dpi > 0) {
    return "--dpi is for png and jpg, not for " +
           std::string(FORMAT_NAMES[static_cast<std::size_t>(Format)]) +
           ", a drawing without pixels: give its width with --size alone";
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

// The most text that could still make a symbol (or a series) under given settings, so that
// reading can stop, and a huge text be refused, as soon as no symbol of the kind could hold it:
// the largest version at the kind's lowest level, in the mode that takes fewest bits for what is
// counted. Counted are the bytes of UTF-8 text, or, under numeric, alphanumeric and iso-8859-1,
// which leave out what they cannot hold, the characters that they keep.
class TTextLimit {
 public:
  TTextLimit(const qrcode::TEncodeSettings& Settings, int Parts) : FEncoding(Settings.Encoding) {
    // The data bits of the largest symbol of each kind, found once.
    static const std::array<int, 3> CAPACITY = [] {
      static constexpr const char* LARGEST[3] = {"40", "M4", "R17x139"};
      std::array<int, 3> Bits{};
      for (int Kind = 0; Kind < 3; ++Kind) {
        qrcode::TEncodeSettings Largest;
        Largest.Kind = static_cast<qrcode::TSymbolKind>(Kind);
        if (qrcode::ParseVersion(Largest.Kind, LARGEST[Kind], Largest.Version, Largest.Height)) {
          Largest.Level =
              Largest.Kind == qrcode::TSymbolKind::skRMQR ? qrcode::LEVEL_M : qrcode::LEVEL_L;
          const qrcode::TEncodeResult Probe = qrcode::Encode(u"0", Largest);
          Bits[Kind] = Probe.Ok() ? Probe.CapacityBits : 0;
        }
      }
      return Bits;
    }();
    const int Capacity = CAPACITY[static_cast<std::size_t>(Settings.Kind)];
    if (Capacity <= 0) {
      return;
    }
    // Units per bit, as a fraction: the densest way to spend the symbol's data bits.
    using qrcode::TQRCodeEncoding;
    std::size_t Units = 3;
    std::size_t Bits = 10;  // digits, 10 bits for three, under auto, utf-8 and numeric
    if (FEncoding == TQRCodeEncoding::qrShiftJIS) {
      Bits = 8;  // half-width katakana: three bytes of UTF-8 in one byte
    } else if (FEncoding == TQRCodeEncoding::qrAlphanumeric) {
      Units = 2;
      Bits = 11;
    } else if (FEncoding == TQRCodeEncoding::qrISO88591) {
      Units = 1;
      Bits = 8;
    }
    const std::size_t PerSymbol = (static_cast<std::size_t>(Capacity) * Units + Bits - 1) / Bits;
    // A byte-order mark and a final CR LF, which reading drops, on top.
    FMost = PerSymbol * static_cast<std::size_t>(std::max(Parts, 1)) + 5;
  }

  // Whether Text, read so far, is already more than any symbol holds. Counts from where the last
  // call left off, so call it with the same text as it grows.
  bool Beyond(std::string_view Text) {
    if (FMost == 0) {
      return false;
    }
    using qrcode::TQRCodeEncoding;
    for (; FScanned < Text.size(); ++FScanned) {
      const auto Byte = static_cast<unsigned char>(Text[FScanned]);
      bool Kept = true;
      if (FEncoding == TQRCodeEncoding::qrNumeric) {
        Kept = Byte >= '0' && Byte <= '9';
      } else if (FEncoding == TQRCodeEncoding::qrAlphanumeric) {
        Kept =
            (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
            std::string_view(" $%*+-./:").find(static_cast<char>(Byte)) != std::string_view::npos;
      } else if (FEncoding == TQRCodeEncoding::qrISO88591) {
        // U+0000..U+00FF: one byte, or two that start with C2 or C3.
        Kept = Byte < 0x80 || Byte == 0xC2 || Byte == 0xC3;
      }
      FKept += Kept ? 1 : 0;
    }
    return FKept > FMost;
  }

  // Why a text that is Beyond is refused; Complete: the whole text was read.
  std::string Reason(const TOptions& Options, bool Complete) const {
    using qrcode::TQRCodeEncoding;
    const bool Filters = FEncoding == TQRCodeEncoding::qrNumeric ||
                         FEncoding == TQRCodeEncoding::qrAlphanumeric ||
                         FEncoding == TQRCodeEncoding::qrISO88591;
    const std::string Kind(SYMBOL_NAMES[static_cast<std::size_t>(Options.Symbol)]);
    return "text too long: " + std::string(Complete ? "" : "at least ") + std::to_string(FKept) +
           (Filters ? std::string(" characters that ") + EncodingName(Options.Encoding) + " keeps"
                    : std::string(" bytes")) +
           ", more than " +
           (Options.Parts > 0
                ? std::to_string(Options.Parts) + " of the largest " + Kind + " codes hold"
                : "the largest " + Kind + " code holds") +
           " at any level and in any mode";
  }

 private:
  qrcode::TQRCodeEncoding FEncoding;
  // 0: no limit.
  std::size_t FMost = 0;
  std::size_t FScanned = 0;
  std::size_t FKept = 0;
};

bool Beyond(TTextLimit* Limit, std::string_view Text) {
  return Limit != nullptr && Limit->Beyond(Text);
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
  // What a batch prints on standard output (--payload's text, json objects), kept to be printed
  // in the order of the lines.
  std::string Printed;
  // Set by a batch that writes to standard output: WriteOne keeps its bytes in Printed.
  bool Collect = false;
  // The errno value of a write that failed, 0 otherwise.
  int WriteError = 0;
  // The line could not get the memory it needed (set where no message can be made).
  bool OutOfMemory = false;
};

// Draws, checks against Expected (with --verify) and writes the symbol of Maker's last Make.
// Series: the structured-append header it carries, for json.
void WriteOne(const TCodeMaker& Maker, const TOptions& Options, TFormat Format,
              const std::string& Expected, const std::optional<qrcode::TStructuredAppend>& Series,
              const std::string& Where, const std::string& Prefix, TOutcome& Outcome) {
  auto Fail = [&](const std::string& Message) {
    Outcome.Messages.push_back(Prefix + Message);
    Outcome.Failed = true;
  };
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
  // What --size gave, said once the picture is made.
  std::string Obtained;
  if (Options.SizeHundredths > 0 && (Format == TFormat::fmPng || Format == TFormat::fmJpg)) {
    // The whole pixels per module that come closest to the size without going over.
    const long long Pixels = static_cast<long long>(Options.SizeHundredths) * Options.Dpi / 2540;
    const long long PerModule = Pixels / Rows.Width;
    if (PerModule < 1) {
      Fail(Millimetres(Options.SizeHundredths) + " at " + std::to_string(Options.Dpi) + " dpi is " +
           std::to_string(Pixels) + " pixels, fewer than the " + std::to_string(Rows.Width) +
           " modules of the code: raise --size or --dpi");
      return;
    }
    const long long Side = PerModule * std::max(Rows.Width, Rows.RowCount());
    const long long Most = Format == TFormat::fmPng ? PNG_MOST_PIXELS : JPEG_MOST_PIXELS;
    if (Side > Most) {
      Fail(Millimetres(Options.SizeHundredths) + " at " + std::to_string(Options.Dpi) +
           " dpi makes a picture " + std::to_string(Side) + " pixels across, and " +
           FORMAT_NAMES[static_cast<std::size_t>(Format)].data() + " takes at most " +
           std::to_string(Most) + ": lower --size or --dpi");
      return;
    }
    Scale = static_cast<int>(PerModule);
    const long long Width = PerModule * Rows.Width;
    if (Prefix.empty()) {
      Obtained = std::to_string(Rows.Width) + " modules at " + std::to_string(Scale) +
                 " pixels each: " + std::to_string(Width) + " pixels, " +
                 Millimetres((Width * 2540 + Options.Dpi / 2) / Options.Dpi) + " at " +
                 std::to_string(Options.Dpi) + " dpi";
    }
  }
  std::vector<std::uint8_t> Bytes;
  try {
    if (Format == TFormat::fmJson) {
      const std::string Object = Json(Maker.Result(), Series);
      Bytes.assign(Object.begin(), Object.end());
    } else {
      Bytes = Render(Options, Format, Rows, Scale);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& Failure) {
    Fail(std::string("cannot draw the code: ") + Failure.what());
    return;
  }
  if (!Obtained.empty()) {
    Outcome.Messages.push_back(Obtained);
  }
  if (Options.Verify && !Series) {
    const std::string Problem = VerifyPicture(Format, Bytes, Rows, Expected);
    if (!Problem.empty()) {
      Fail(Problem);
      return;
    }
  }
  if (Where == "-" && Outcome.Collect) {
    Outcome.Printed.append(Bytes.begin(), Bytes.end());
    Outcome.Written = true;
    return;
  }
  if (Where == "-") {
    if (!WriteAll(STDOUT_FILENO, Bytes.data(), Bytes.size())) {
      Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
    return;
  }
  try {
    files::WriteFileAtomic(Where, Bytes, files::TFlush::flSystem);
    Outcome.Written = true;
  } catch (const files::TFileError& Failure) {
    Fail("cannot write " + Where + ": " + Failure.Reason());
    Outcome.WriteError = Failure.Error();
  }
}

// Makes, checks and writes the structured-append series of one text: Options.Parts QR symbols of
// one version, written where {p} in Where stands for the part number from 1. With --verify, all
// the parts are read back together before anything is written.
void MakeSeries(TCodeMaker& Maker, const TOptions& Options, TFormat Format,
                const std::u16string& Text, const std::string& Where, const std::string& Prefix,
                TOutcome& Outcome) {
  auto Fail = [&](const std::string& Message) {
    Outcome.Messages.push_back(Prefix + Message);
    Outcome.Failed = true;
  };
  qrcode::TSeries Series;
  std::string Warning;
  if (const std::string Reason = Maker.MakeSeries(Text, Options.Parts, Series, Warning);
      !Reason.empty()) {
    Fail(Reason);
    return;
  }
  if (!Warning.empty()) {
    Outcome.Messages.push_back(Prefix + Warning);
  }
  if (Options.Verify) {
    std::vector<TCodeMaker> Parts(Series.Symbols.size(), Maker);
    std::vector<render::TModuleRows> Rows;
    for (std::size_t I = 0; I < Parts.size(); ++I) {
      Parts[I].Take(Series.Symbols[I]);
      Rows.push_back(Parts[I].Rows());
    }
    if (const std::string Problem = VerifySeries(Rows, PayloadOf(Text, Options.Encoding));
        !Problem.empty()) {
      Fail(Problem);
      return;
    }
  }
  for (std::size_t I = 0; I < Series.Symbols.size() && !Outcome.Failed; ++I) {
    Maker.Take(Series.Symbols[I]);
    WriteOne(Maker, Options, Format, "", Series.Headers[I],
             Where == "-" ? Where : ExpandPart(Where, static_cast<int>(I) + 1), Prefix, Outcome);
  }
}

// Makes, checks and writes the code of one text. Where "-" sends it to standard output.
// Prefix goes in front of every message ("line 3: " in a batch).
void MakeOne(TCodeMaker& Maker, const TOptions& Options, TFormat Format, std::string_view Utf8,
             const std::string& Where, const std::string& Prefix, const char* Source, bool Complete,
             TOutcome& Outcome) {
  // What no symbol can hold is not worth decoding; and it may not have been read to its end.
  // Not read to its end means too long already, whatever the text less its final line break.
  if (TTextLimit Limit(Maker.Settings().Encode, Options.Parts); Limit.Beyond(Utf8) || !Complete) {
    Outcome.Messages.push_back(Prefix + Limit.Reason(Options, Complete));
    Outcome.Failed = true;
    return;
  }
  TUtf8Error Error;
  bool Invalid = false;
  const std::u16string Text = DecodeUtf8(Utf8, Error, Invalid);
  if (Invalid) {
    // A batch line names its line in the prefix already.
    const std::string Place =
        Prefix.empty() ? std::string(Source) + " at line " + std::to_string(Error.Line) + ", byte "
                       : std::string("at byte ");
    Outcome.Messages.push_back(Prefix + "invalid UTF-8 " + Place + std::to_string(Error.Byte) +
                               ": " + Error.Reason);
    Outcome.Failed = true;
    return;
  }
  if (Options.Parts > 0) {
    MakeSeries(Maker, Options, Format, Text, Where, Prefix, Outcome);
    return;
  }
  const std::string Reason = Maker.Make(Text);
  if (!Reason.empty()) {
    Outcome.Messages.push_back(Prefix + Reason);
    Outcome.Failed = true;
    return;
  }
  const std::string Warning = Maker.FilterWarning();
  if (!Warning.empty()) {
    Outcome.Messages.push_back(Prefix + Warning);
  }
  WriteOne(Maker, Options, Format, Options.Verify ? PayloadOf(Text, Options.Encoding) : "",
           std::nullopt, Where, Prefix, Outcome);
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

// Why the names that a batch's -o Pattern gives Lines, each with Parts parts, are not all
// different, or empty when they are. {n} and {p} are the only fields; names of one field alone
// always differ (the same number written the same way), and so do most of both. But "c{n}{p}"
// gives c111 for line 1 part 11 and for line 11 part 1. Such a pattern has every name made and
// compared, before anything is written: exact for this batch.
std::string NameClash(const std::string& Pattern, const std::vector<TLine>& Lines, int Parts) {
  // A character other than a digit comes from the pattern alone, the same in every name: it
  // parts the names alike. Where no stretch between such characters holds both fields, each
  // stretch's length tells the width of its one field, so its number can be read back from any
  // name, and no two names are equal: nothing to compare.
  bool HasLine = false;
  bool HasPart = false;
  bool Both = false;
  for (std::size_t I = 0; I < Pattern.size() && !Both; ++I) {
    if (Pattern.compare(I, 3, "{n}") == 0 || Pattern.compare(I, 3, "{p}") == 0) {
      (Pattern[I + 1] == 'n' ? HasLine : HasPart) = true;
      Both = HasLine && HasPart;
      I += 2;
    } else if (Pattern[I] < '0' || Pattern[I] > '9') {
      HasLine = HasPart = false;
    }
  }
  if (!Both) {
    return {};
  }
  std::vector<std::pair<std::size_t, std::uint32_t>> Hashes;
  Hashes.reserve(Lines.size() * static_cast<std::size_t>(Parts));
  const auto Name = [&](std::uint32_t Index) {
    return ExpandPart(ExpandPattern(Pattern, Lines[Index / 16].Number),
                      static_cast<int>(Index % 16) + 1);
  };
  for (std::uint32_t Line = 0; Line < Lines.size(); ++Line) {
    for (int Part = 0; Part < Parts; ++Part) {
      const std::uint32_t Index = Line * 16 + static_cast<std::uint32_t>(Part);
      Hashes.emplace_back(std::hash<std::string>{}(Name(Index)), Index);
    }
  }
  std::sort(Hashes.begin(), Hashes.end());
  // Of the names that an earlier one has, the first written: a pair A < B.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> First;
  for (std::size_t Start = 0; Start < Hashes.size();) {
    std::size_t End = Start + 1;
    while (End < Hashes.size() && Hashes[End].first == Hashes[Start].first) {
      ++End;
    }
    // Equal hashes, in the order of writing: equal names, unless by chance.
    for (std::size_t B = Start + 1; B < End; ++B) {
      for (std::size_t A = Start; A < B; ++A) {
        const std::uint32_t Earlier = Hashes[A].second;
        const std::uint32_t Later = Hashes[B].second;
        if ((!First || Later < First->second) && Name(Earlier) == Name(Later)) {
          First = std::pair{Earlier, Later};
          break;
        }
      }
    }
    Start = End;
  }
  if (!First) {
    return {};
  }
  const auto [A, B] = *First;
  return "the -o pattern '" + Pattern + "' gives line " + std::to_string(Lines[A / 16].Number) +
         " part " + std::to_string(A % 16 + 1) + " and line " +
         std::to_string(Lines[B / 16].Number) + " part " + std::to_string(B % 16 + 1) +
         " the same name, " + Name(A) +
         ": put a character other than a digit between {n} and {p}, for example " +
         "code-{n}-{p}.png";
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

int Single(const TOptions& Options, const TCodeSettings& Settings, TFormat Format) {
  TTextLimit Limit(Settings.Encode, Options.Parts);
  bool Complete = true;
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
      return WriteStandardOutput(Input + "\n") ? 0 : EXIT_FAILED;
    }
    Text = Input;
    Source = "in the composed text";
  } else if (Options.Text) {
    Text = *Options.Text;
  } else {
    // Standard input, or the -i file under the same rules.
    const std::string Path = Options.Input.value_or("-");
    Source = Path == "-" ? std::string("on standard input") : "in " + Path;
    // Read no further than a text that some symbol could hold.
    const bool Read = Path == "-" ? ReadAll(STDIN_FILENO, Input, &Limit, &Complete)
                                  : ReadFile(Path, Input, &Limit, &Complete);
    if (!Read) {
      Say("cannot read " + (Path == "-" ? std::string("standard input") : Path) + ": " +
          std::strerror(errno));
      return EXIT_FAILED;
    }
    Text = DropFinalLineBreak(DropByteOrderMark(Input));
  }
  const THeldInterrupts Held;
  TCodeMaker Maker(Settings);
  TOutcome Outcome;
  MakeOne(Maker, Options, Format, Text, Options.Output.value_or("-"), "", Source.c_str(), Complete,
          Outcome);
  for (const auto& Message : Outcome.Messages) {
    Say(Message);
  }
  return Outcome.Failed ? EXIT_FAILED : 0;
}

int Batch(const TOptions& Options, const TCodeSettings& Settings, TFormat Format) {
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
  if (Lines.empty()) {
    Say("no lines in " + (Path == "-" ? std::string("standard input") : Path) +
        ": no code to make");
    return EXIT_FAILED;
  }
  if (Options.Parts > 0 && Options.Output && *Options.Output != "-") {
    if (const std::string Clash = NameClash(*Options.Output, Lines, Options.Parts);
        !Clash.empty()) {
      return Usage(Clash);
    }
  }
  SetBatchLines(Lines.size());
  std::vector<TOutcome> Outcomes(Lines.size());
  std::atomic<std::size_t> Next{0};
  // Set by the first failure that every other line would repeat; no line starts after it.
  std::atomic<bool> Stop{false};
  // One line: its text composed when asked, made, checked and written.
  auto WorkOn = [&](TCodeMaker& Maker, std::size_t I) {
    const std::string Prefix = "line " + std::to_string(Lines[I].Number) + ": ";
    std::string_view Text = Lines[I].Text;
    std::optional<std::string> Composed;
    if (Options.Compose) {
      Composed = ComposeLine(Options, Text, Prefix, Outcomes[I]);
      if (!Composed) {
        return;
      }
      if (Options.Payload) {
        Outcomes[I].Printed = std::move(*Composed) + "\n";
        return;
      }
      Text = *Composed;
    }
    // json without -o goes to standard output, one object a line, in the order of the lines.
    const bool ToStandardOutput = !Options.Output || *Options.Output == "-";
    Outcomes[I].Collect = ToStandardOutput;
    MakeOne(Maker, Options, Format, Text,
            ToStandardOutput ? std::string("-") : ExpandPattern(*Options.Output, Lines[I].Number),
            Prefix, "", true, Outcomes[I]);
    if (Outcomes[I].WriteError != 0 && EveryLineWouldFail(Outcomes[I].WriteError, Folder)) {
      Stop = true;
    }
  };
  // Never throws: a line that runs out of memory is marked so, and the others go on.
  auto Work = [&]() noexcept {
    std::optional<TCodeMaker> Maker;
    for (std::size_t I = Next++; I < Lines.size() && !Stop; I = Next++) {
      try {
        if (!Maker) {
          Maker.emplace(Settings);
        }
        WorkOn(*Maker, I);
      } catch (const std::bad_alloc&) {
        Outcomes[I].OutOfMemory = true;
        Outcomes[I].Failed = true;
      }
    }
  };
  const std::size_t Cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t Helpers = std::min(Cores, Lines.size()) - 1;
  std::vector<std::thread> Threads;
  Threads.reserve(Helpers);
  for (std::size_t I = 0; I < Helpers; ++I) {
    try {
      Threads.emplace_back(Work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had (memory, a process limit): fewer do the work
    }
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
    if (Outcome.OutOfMemory) {
      Say("line " + std::to_string(Lines[I].Number) + ": out of memory");
    }
    if (!Outcome.Printed.empty() && !WriteStandardOutput(Outcome.Printed)) {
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
  if (Failed == Lines.size()) {
    Say(Lines.size() == 1 ? std::string("the line failed; nothing is ") +
                                (Options.Payload ? "printed" : "written")
                          : "all " + std::to_string(Lines.size()) + " lines failed; nothing is " +
                                (Options.Payload ? "printed" : "written"));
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
  // A batch has a thread that watches for interrupts; one code holds them while it writes
  // (Single).
  if (Options.Batch) {
    if (const std::string Problem = WatchInterrupts(); !Problem.empty()) {
      Say(Problem);
      return EXIT_FAILED;
    }
  }
  TCodeSettings Settings;
  if (const std::string Problem = EncoderSettings(Options, Settings); !Problem.empty()) {
    return Usage(Problem);
  }
  if (Options.Verify && Settings.Encode.Kind != qrcode::TSymbolKind::skQR) {
    // Checked before anything is written, since nothing could be.
    Say(std::string("cannot verify: zbar reads QR codes only, not ") +
        (Settings.Encode.Kind == qrcode::TSymbolKind::skMicroQR ? "Micro QR" : "rMQR") +
        "; leave out --verify");
    return EXIT_FAILED;
  }
  return Options.Batch ? Batch(Options, Settings, Format) : Single(Options, Settings, Format);
}

}  // namespace tavolux::cli

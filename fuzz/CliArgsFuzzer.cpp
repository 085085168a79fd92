// SPDX-License-Identifier: MIT
// libFuzzer target for tavolux-cli's input handling: the argument parser, the strict UTF-8
// decoder, the batch line splitter and the output pattern, on arbitrary bytes.
//
// Input: the first byte chooses the reading. Odd: the rest is a batch file. 2 modulo 4: the rest
// is one value for the parsers of option values (colours, millimetres, the shell words of a
// --compose batch line). 0 modulo 4: the rest is a command line, arguments parted by NUL bytes. Every result is checked against rules that hold
// whatever the input: decoding round-trips, error positions lie inside the input, a parse is
// either an error or a complete set of options within their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Text.h"
#include "tests/support/SymbolOracle.h"

using namespace tavolux::cli;

namespace {

void Check(bool Condition) {
  if (!Condition) {
    std::abort();
  }
}

// UTF-8 of a UTF-16 text that DecodeUtf8 produced, whose surrogates always come in pairs.
std::string Encode(const std::u16string& Text) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] >= 0xD800 && Text[I] <= 0xDBFF) {
      Check(I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF);
      ++I;
    } else {
      Check(Text[I] < 0xDC00 || Text[I] > 0xDFFF);
    }
  }
  return tavolux::test::Utf8Of(Text);
}

// A valid text decodes and encodes back to itself; an invalid one is refused at a position
// inside it, and the bytes before that line and column decode.
void CheckDecode(std::string_view Bytes) {
  TUtf8Error Error;
  bool Failed = false;
  const std::u16string Text = DecodeUtf8(Bytes, Error, Failed);
  if (!Failed) {
    Check(Encode(Text) == Bytes);
    return;
  }
  Check(Text.empty() && !Error.Reason.empty() && Error.Line >= 1 && Error.Byte >= 1);
  // Find where the reported line starts.
  std::size_t Start = 0;
  for (long long Line = 1; Line < Error.Line; ++Line) {
    Start = Bytes.find('\n', Start);
    Check(Start != std::string_view::npos);
    ++Start;
  }
  const std::size_t At = Start + static_cast<std::size_t>(Error.Byte - 1);
  Check(At < Bytes.size());
  TUtf8Error Before;
  bool BeforeFailed = false;
  DecodeUtf8(Bytes.substr(0, At), Before, BeforeFailed);
  Check(!BeforeFailed);
}

// Text in single quotes for a shell: a ' becomes '\''.
std::string SingleQuoted(const std::string& Word) {
  std::string Out = "'";
  for (const char C : Word) {
    Out += C == '\'' ? std::string("'\\''") : std::string(1, C);
  }
  return Out + "'";
}

// Each parser of an option value either refuses Text or gives a value that its written form
// gives back.
void CheckValues(std::string_view Text) {
  if (const auto Colour = ParseColour(Text)) {
    Check(ParseColour(ColourName(*Colour)) == Colour);
    // Of two colours, at most one order is readable.
    const tavolux::render::TColour Other{Colour->B, Colour->R, Colour->G, 255};
    Check(!(ContrastProblem(*Colour, Other).empty() && ContrastProblem(Other, *Colour).empty()));
  }
  if (const auto Hundredths = ParseMillimetres(Text)) {
    Check(*Hundredths >= 1 && *Hundredths <= 100000);
    const std::string Fraction = std::to_string(100 + *Hundredths % 100);
    Check(ParseMillimetres(std::to_string(*Hundredths / 100) + "." + Fraction.substr(1)) ==
          Hundredths);
  }
  std::string Error;
  if (const auto Words = SplitShellWords(Text, Error)) {
    Check(Error.empty());
    std::string Quoted;
    for (const auto& Word : *Words) {
      Quoted += (Quoted.empty() ? "" : " ") + SingleQuoted(Word);
    }
    std::string Again;
    Check(SplitShellWords(Quoted, Again) == Words);
  } else {
    Check(!Error.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) {
    return 0;
  }
  const std::string_view Rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  if ((Data[0] & 1) != 0) {
    const std::vector<TLine> Lines = SplitLines(Rest);
    long long Expected = 1;
    std::size_t Total = 0;
    for (const TLine& Line : Lines) {
      Check(Line.Number == Expected++);
      Check(Line.Text.find('\n') == std::string_view::npos);
      Total += Line.Text.size();
      CheckDecode(Line.Text);
      // Each "{n}" becomes the number: the length grows by exactly that much per mark.
      const std::string Pattern(Line.Text);
      std::size_t Marks = 0;
      for (std::size_t At = Pattern.find("{n}"); At != std::string::npos;
           At = Pattern.find("{n}", At + 3)) {
        ++Marks;
      }
      const std::string Number = std::to_string(Line.Number);
      Check(ExpandPattern(Pattern, Line.Number).size() ==
            Pattern.size() + Marks * Number.size() - Marks * 3);
    }
    Check(Total <= Rest.size());
    CheckDecode(DropFinalLineBreak(Rest));
    return 0;
  }
  if ((Data[0] & 3) == 2) {
    CheckValues(Rest);
    return 0;
  }
  std::vector<std::string> Arguments(1);
  for (const char C : Rest) {
    if (C == '\0') {
      Arguments.emplace_back();
    } else {
      Arguments.back() += C;
    }
  }
  const TParsed Parsed = ParseArguments(Arguments);
  const TOptions& Options = Parsed.Options;
  if (Parsed.Error.empty()) {
    Check(Options.Encoding >= 0);
    Check(Options.Encoding <= 6 && Options.Level >= -1 && Options.Level <= 3);
    Check(Options.QuietZone >= -1 && Options.QuietZone <= 100);
    Check(Options.Symbol >= 0 && Options.Symbol <= 2 && Options.Mask >= -1 && Options.Mask <= 7);
    Check(Options.Parts == 0 || (Options.Parts >= 2 && Options.Parts <= 16));
    Check(Options.Scale >= MIN_SCALE && Options.Scale <= MAX_SCALE);
    // --help and --version win over every combination error.
    const bool Checked = !Options.Help && !Options.Version;
    Check(!Checked || Options.SizeHundredths == 0 || !Options.ScaleGiven);
    Check(!Checked || ContrastProblem(Options.Dark, Options.Light).empty());
    Check(!Checked || Options.Parts == 0 || Options.Symbol == 0);
    Check(Options.Pairs.empty() || Options.Compose);
    if (!Options.Help && !Options.Version && Options.Batch && !Options.Payload &&
        Options.Format != TFormat::fmJson) {
      Check(!Options.Text && Options.Output && Options.Output->find("{n}") != std::string::npos);
    }
    if (Options.Output && !Options.Help && !Options.Version && *Options.Output != "-" &&
        !Options.Payload) {
      Check(Options.Format || FormatByExtension(*Options.Output));
    }
  }
  for (const auto& Argument : Arguments) {
    CheckDecode(Argument);
  }
  return 0;
}

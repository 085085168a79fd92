// SPDX-License-Identifier: MIT
#include "cli/Arguments.h"

#include "cli/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace tavolux::cli {

namespace {

// Folds the ASCII letters only, whatever the locale; the bytes of a UTF-8 character pass
// unchanged.
std::string Lower(std::string_view Text) {
  std::string Out(Text);
  std::transform(Out.begin(), Out.end(), Out.begin(), [](unsigned char C) {
    return static_cast<char>(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
  });
  return Out;
}

// The position found is what the options store and what FormatByName casts to TFormat, so the
// order of the name tables carries meaning. The match is exact: a caller that wants to ignore case
// folds the text first. -1 means the name is not in the table.
int IndexOf(std::span<const std::string_view> Names, const std::string& Name) {
  for (std::size_t I = 0; I < Names.size(); ++I) {
    if (Names[I] == Name) {
      return static_cast<int>(I);
    }
  }
  return -1;
}

// A whole decimal number in First..Last, digits only.
std::optional<int> Number(const std::string& Text, int First, int Last) {
  // Nine digits make at most 999999999, which fits an int, so the conversion below cannot overflow
  // and its result needs no check. Leading zeros count towards the nine. A sign, a space or a
  // decimal point is refused here as well.
  if (Text.empty() || Text.size() > 9 ||
      !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; })) {
    return std::nullopt;
  }
  int Value = 0;
  std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Value < First || Value > Last) {
    return std::nullopt;
  }
  return Value;
}

// Quotes an argument for a message, so that empty or odd ones stay visible.
std::string Quoted(const std::string& Text) {
  return "'" + Text + "'";
}

// The values of a message: "a, b, c".
std::string Listed(std::span<const std::string_view> Names) {
  std::string Out;
  for (const auto& Name : Names) {
    Out += (Out.empty() ? "" : ", ") + std::string(Name);
  }
  return Out;
}

// Applies one option with its value; returns an error message or empty.
std::string Apply(const TOptionSpec& Option, const std::string& Value, TOptions& Out) {
  // Both spellings of an option arrive here under the long name. A branch that fails returns
  // before it writes to Out, and a repeated option overwrites the earlier value. Options without
  // an argument come with an empty Value, which their branches ignore.
  if (Option.Long == "encoding") {
    const int Index = IndexOf(ENCODING_NAMES, Lower(Value));
    if (Index < 0) {
      return "unknown encoding " + Quoted(Value) + " for --encoding (" + Listed(ENCODING_NAMES) +
             ")";
    }
    Out.Encoding = Index;
  } else if (Option.Long == "level") {
    std::string Upper = Value;
    std::transform(Upper.begin(), Upper.end(), Upper.begin(), [](unsigned char C) {
      return static_cast<char>(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
    });
    const int Index = IndexOf(LEVEL_NAMES, Upper);
    if (Index < 0) {
      return "unknown level " + Quoted(Value) + " for --level (L, M, Q or H)";
    }
    Out.Level = Index;
  } else if (Option.Long == "symbol") {
    const int Symbol = IndexOf(SYMBOL_NAMES, Lower(Value));
    if (Symbol < 0) {
      return "unknown symbol " + Quoted(Value) + " for --symbol (" + Listed(SYMBOL_NAMES) + ")";
    }
    Out.Symbol = Symbol;
  } else if (Option.Long == "symversion") {
    if (Value.empty()) {
      return "empty version for --symversion";
    }
    Out.SymVersion = Value;
  } else if (Option.Long == "mask") {
    // --symbol may still follow on the command line, so the value is held to the wider range of
    // the two symbols here.
    const auto Mask = Number(Value, 0, 7);
    if (!Mask) {
      return "bad value " + Quoted(Value) + " for --mask: 0..7 (qr) or 0..3 (micro)";
    }
    Out.Mask = *Mask;
  } else if (Option.Long == "boost") {
    Out.Boost = true;
  } else if (Option.Long == "segments") {
    const int Segments = IndexOf(SEGMENT_NAMES, Lower(Value));
    if (Segments < 0) {
      return "unknown segmentation " + Quoted(Value) + " for --segments (" + Listed(SEGMENT_NAMES) +
             ")";
    }
    Out.Segments = Segments;
  } else if (Option.Long == "parts") {
    const auto Parts = Number(Value, 2, 16);
    if (!Parts) {
      return "bad value " + Quoted(Value) + " for --parts: a whole number from 2 to 16";
    }
    Out.Parts = *Parts;
  } else if (Option.Long == "eci") {
    Out.Eci = true;
  } else if (Option.Long == "quiet-zone") {
    const auto Modules = Number(Value, 0, 100);
    if (!Modules) {
      return "bad value " + Quoted(Value) + " for --quiet-zone: a whole number from 0 to 100";
    }
    Out.QuietZone = *Modules;
  } else if (Option.Long == "scale") {
    const auto Pixels = Number(Value, MIN_SCALE, MAX_SCALE);
    if (!Pixels) {
      return "bad value " + Quoted(Value) + " for --scale: a whole number from " +
             std::to_string(MIN_SCALE) + " to " + std::to_string(MAX_SCALE);
    }
    Out.Scale = *Pixels;
    // Lets CheckCombination tell a --scale that was written out from the default, even when both
    // have the same number.
    Out.ScaleGiven = true;
  } else if (Option.Long == "dark" || Option.Long == "light") {
    const auto Colour = ParseColour(Value);
    if (!Colour) {
      return "bad colour " + Quoted(Value) + " for --" + std::string(Option.Long) +
             ": RRGGBB or RRGGBBAA in hexadecimal, for example 1A237E or FFFFFF00";
    }
    (Option.Long == "dark" ? Out.Dark : Out.Light) = *Colour;
    Out.ColoursGiven = true;
  } else if (Option.Long == "dpi") {
    const auto Dots = Number(Value, 1, 65535);
    if (!Dots) {
      return "bad value " + Quoted(Value) + " for --dpi: a whole number from 1 to 65535";
    }
    Out.Dpi = *Dots;
  } else if (Option.Long == "size") {
    const auto Hundredths = ParseMillimetres(Value);
    if (!Hundredths) {
      return "bad value " + Quoted(Value) +
             " for --size: millimetres from 0.01 to 1000, at most two decimals";
    }
    Out.SizeHundredths = *Hundredths;
  } else if (Option.Long == "output") {
    if (Value.empty()) {
      return "empty file name for --output";
    }
    Out.Output = Value;
  } else if (Option.Long == "format") {
    const auto Format = FormatByName(Lower(Value));
    if (!Format) {
      return "unknown format " + Quoted(Value) + " for --format (" + Listed(FORMAT_NAMES) + ")";
    }
    Out.Format = Format;
  } else if (Option.Long == "compose") {
    // Unlike the other names, the payload kind is compared as typed, without folding its case.
    if (IndexOf(PAYLOAD_KINDS, Value) < 0) {
      return "unknown payload " + Quoted(Value) + " for --compose (" + Listed(PAYLOAD_KINDS) + ")";
    }
    Out.Compose = Value;
  } else if (Option.Long == "payload") {
    Out.Payload = true;
  } else if (Option.Long == "input") {
    if (Value.empty()) {
      return "empty file name for --input";
    }
    Out.Input = Value;
  } else if (Option.Long == "batch") {
    if (Value.empty()) {
      return "empty file name for --batch";
    }
    Out.Batch = Value;
  } else if (Option.Long == "verify") {
    Out.Verify = true;
  } else if (Option.Long == "help") {
    Out.Help = true;
  } else if (Option.Long == "version") {
    Out.Version = true;
  }
  // A new entry in OPTION_TABLE needs its own branch above; without one it would end up here and
  // be accepted with no effect.
  return {};
}

// The checks between options, once all are read.
std::string CheckCombination(const TOptions& Options) {
  // ParseMillimetres returns at least 1, so a SizeHundredths above 0 means that --size was given.
  // The checks run from top to bottom and the first problem found is the one reported.
  if (Options.ScaleGiven && Options.SizeHundredths > 0) {
    return "give either --scale or --size, not both";
  }
  // Both colours are checked together because either may come from the command line while the
  // other keeps its default.
  if (std::string Problem = ContrastProblem(Options.Dark, Options.Light); !Problem.empty()) {
    return Problem;
  }
  if (Options.Payload && !Options.Compose) {
    return "--payload prints what --compose builds: add --compose KIND key=value...";
  }
  if (Options.Payload && Options.Output) {
    return "--payload prints the text on standard output and makes no code: leave out -o";
  }
  if (Options.Compose && Options.Input) {
    return "give either --compose or --input, not both";
  }
  if (Options.Compose && Options.Batch && !Options.Pairs.empty()) {
    return "with --batch, each line holds the key=value arguments of one payload: leave out " +
           Quoted(Options.Pairs.front());
  }
  if (Options.Input && (Options.Text || Options.Batch)) {
    return Options.Text ? "give either TEXT or --input, not both"
                        : "give either --input or --batch, not both";
  }
  // With --payload no file is written, and -o was refused above, so the pattern is not checked.
  // TEXT needs no check then either: --payload requires --compose, under which the positional
  // arguments become Pairs.
  if (Options.Batch && !Options.Payload) {
    if (Options.Text) {
      return "give either TEXT or --batch, not both";
    }
    // json goes to standard output one object a line; every other format to a file a line.
    const bool ToStandardOutput = !Options.Output || *Options.Output == "-";
    // Without -f the format is an empty optional, which is unequal to fmJson, so a batch with
    // neither -f nor -o is refused too.
    if (ToStandardOutput && Options.Format != TFormat::fmJson) {
      return "--batch needs -o with a file name pattern where {n} stands for the line number, "
             "for example -o code-{n}.png";
    }
    // Output holds a value here, since ToStandardOutput is true whenever it is missing.
    if (!ToStandardOutput && Options.Output->find("{n}") == std::string::npos) {
      return "the -o pattern " + Quoted(*Options.Output) +
             " of a batch has no {n}: every line would overwrite the same file";
    }
  }
  if (Options.Parts > 0) {
    if (Options.Symbol != 0) {
      return "--parts makes a series of QR codes: leave out --symbol " +
             std::string(SYMBOL_NAMES[static_cast<std::size_t>(Options.Symbol)]);
    }
    // 6 is a position in ENCODING_NAMES, so a change to the order of that table must be carried
    // over here.
    if (Options.Eci || Options.Encoding == 6) {
      return "--parts takes neither --eci nor shift-jis";
    }
    if (Options.SymVersion) {
      return "--parts chooses one version for the whole series, the smallest that holds the "
             "largest part: leave out --symversion";
    }
    const bool ToStandardOutput = !Options.Output || *Options.Output == "-";
    // Standard output takes a series only as json; a file name needs {p} in every format, json
    // included. Together with --batch the name has to hold both {n} and {p}, as the batch check
    // above has already asked for {n}.
    if (ToStandardOutput ? Options.Format != TFormat::fmJson
                         : Options.Output->find("{p}") == std::string::npos) {
      return "--parts needs -o with {p} where the part number goes, for example -o "
             "code-{p}.png (or -f json to standard output)";
    }
  }
  const bool ToFile = Options.Output && *Options.Output != "-";
  // Outside a series nothing would supply a part number for {p}.
  if (Options.Parts == 0 && ToFile && Options.Output->find("{p}") != std::string::npos) {
    return "the -o name " + Quoted(*Options.Output) +
           " has {p}, the part number of a series: add --parts N, or leave out {p}";
  }
  // An explicit -f wins over the extension, so the extension is looked at only without one. The
  // name is still the unexpanded pattern at this point: "code-{n}.png" gives png.
  if (ToFile && !Options.Format && !FormatByExtension(*Options.Output)) {
    return "cannot tell the format of " + Quoted(*Options.Output) +
           " from its extension (.png .svg .pdf .jpg .jpeg .txt .json); add -f";
  }
  return {};
}

}  // namespace

// The index is cast directly, so FORMAT_NAMES must list the names in the order of the TFormat
// values. Callers fold the case first.
std::optional<TFormat> FormatByName(const std::string& Name) {
  const int Index = IndexOf(FORMAT_NAMES, Name);
  if (Index < 0) {
    return std::nullopt;
  }
  return static_cast<TFormat>(Index);
}

std::optional<TFormat> FormatByExtension(const std::string& Path) {
  const std::size_t Dot = Path.rfind('.');
  const std::size_t Slash = Path.find_last_of("/\\");
  // A dot in a directory name is no extension: in "out.d/code" the dot at 3 lies before the slash
  // at 5. Both kinds of slash count as separators on every platform.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) {
    return std::nullopt;
  }
  const std::string Extension = Lower(std::string_view(Path).substr(Dot + 1));
  // These two are refused as extensions before the name lookup, so such a format has to be asked
  // for with -f.
  if (Extension == "term" || Extension == "utf8") {
    return std::nullopt;
  }
  if (Extension == "jpeg") {
    return TFormat::fmJpg;
  }
  return FormatByName(Extension);
}

// Accepts upper and lower case digits and one leading '#'. Six digits leave the alpha at its
// starting value 255, opaque: "1A237E" gives 26, 35, 126, 255.
std::optional<render::TColour> ParseColour(std::string_view Text) {
  if (Text.starts_with('#')) {
    Text.remove_prefix(1);
  }
  if (Text.size() != 6 && Text.size() != 8) {
    return std::nullopt;
  }
  std::uint8_t Parts[4] = {0, 0, 0, 255};
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    int Digit = 0;
    if (C >= '0' && C <= '9') {
      Digit = C - '0';
    } else if (C >= 'a' && C <= 'f') {
      Digit = C - 'a' + 10;
    } else if (C >= 'A' && C <= 'F') {
      Digit = C - 'A' + 10;
    } else {
      return std::nullopt;
    }
    std::uint8_t& Part = Parts[I / 2];
    // The first digit of a pair replaces the whole byte and the second fills its low half. The
    // replacing matters for alpha, which starts at 255: in "FFFFFF00" the digit at index 6 sets it
    // to 0, where or-ing both digits in would leave 255.
    Part = static_cast<std::uint8_t>(I % 2 == 0 ? Digit << 4 : Part | Digit);
  }
  return render::TColour{Parts[0], Parts[1], Parts[2], Parts[3]};
}

// Works in whole hundredths of a millimetre, so no value is rounded: "12.5" becomes 12, then 1200,
// then 1250.
std::optional<int> ParseMillimetres(std::string_view Text) {
  const std::size_t Dot = Text.find('.');
  // Without a point Dot is npos, and substr then takes the whole text.
  const std::string_view Whole = Text.substr(0, Dot);
  const std::string_view Fraction =
      Dot == std::string_view::npos ? std::string_view() : Text.substr(Dot + 1);
  const auto Digits = [](std::string_view Part) {
    return std::all_of(Part.begin(), Part.end(), [](char C) { return C >= '0' && C <= '9'; });
  };
  // Digits is true for an empty part, hence the separate tests that refuse ".5" and "5.". A second
  // point lands in Fraction and fails as a non-digit. Four whole digits keep the sum below a
  // million, well inside an int.
  if (Whole.empty() || Whole.size() > 4 || !Digits(Whole) || Fraction.size() > 2 ||
      !Digits(Fraction) || (Dot != std::string_view::npos && Fraction.empty())) {
    return std::nullopt;
  }
  int Hundredths = 0;
  for (const char C : Whole) {
    Hundredths = Hundredths * 10 + (C - '0');
  }
  Hundredths *= 100;
  if (!Fraction.empty()) {
    // A single decimal counts tenths, so "0.5" gives 50 and "0.05" gives 5.
    Hundredths += (Fraction[0] - '0') * 10 + (Fraction.size() > 1 ? Fraction[1] - '0' : 0);
  }
  // Zero is refused here, which leaves 0 free to mean that no size was given. "1000" is the
  // largest size accepted; "1000.01" is too much.
  if (Hundredths < 1 || Hundredths > 100000) {
    return std::nullopt;
  }
  return Hundredths;
}

// Writes the form that ParseColour reads, without '#'. The alpha digits appear only when the
// colour is not opaque: 26, 35, 126 gives "1A237E" with alpha 255 and "1A237E80" with alpha 128.
std::string ColourName(const render::TColour& Colour) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string Out;
  const int Parts = Colour.A == 255 ? 3 : 4;
  const std::uint8_t Values[4] = {Colour.R, Colour.G, Colour.B, Colour.A};
  for (int I = 0; I < Parts; ++I) {
    Out += DIGITS[Values[I] >> 4];
    Out += DIGITS[Values[I] & 15];
  }
  return Out;
}

// Returns an empty string when the pair is acceptable. For 1A237E on white the lumas are 42683 and
// 255000, a difference of 83 %.
std::string ContrastProblem(const render::TColour& Dark, const render::TColour& Light) {
  // Luma in thousandths of a step (0 .. 255000) of the colour laid over white.
  const auto Luma = [](const render::TColour& Colour) {
    const auto OverWhite = [&](int Part) {
      // Alpha 0 gives 255, white, whatever the colour, so a fully transparent light colour counts
      // as a white background. Black with alpha 128 gives 127.
      return (Part * Colour.A + 255 * (255 - Colour.A)) / 255;
    };
    // The weights add up to 1000, so white reaches 255000, the range the percentages below are
    // taken from.
    return 299 * OverWhite(Colour.R) + 587 * OverWhite(Colour.G) + 114 * OverWhite(Colour.B);
  };
  const int DarkLuma = Luma(Dark);
  const int LightLuma = Luma(Light);
  const std::string Colours = "--dark " + ColourName(Dark) + " and --light " + ColourName(Light);
  // Equal brightness is refused here too. This test comes first so that the difference below is
  // positive.
  if (DarkLuma >= LightLuma) {
    return Colours +
           ": the dark colour is not darker than the light one, and a reader looks for "
           "dark modules on a light background";
  }
  // At least 40 % of the range from black to white.
  if ((LightLuma - DarkLuma) * 100 < 40 * 255000) {
    // The division rounds down, so a pair just short of the limit of 102000 is reported as 39 %,
    // not as 40 %.
    return Colours + " differ by " + std::to_string((LightLuma - DarkLuma) * 100 / 255000) +
           " % in brightness; a reader needs at least 40 %";
  }
  return {};
}

namespace {

// Pattern with every Mark replaced by Number.
std::string ExpandMark(const std::string& Pattern, std::string_view Mark, long long Value) {
  const std::string Number = std::to_string(Value);
  std::string Out;
  Out.reserve(Pattern.size() + 16);
  std::size_t At = 0;
  while (true) {
    // The search runs over Pattern, not over Out, so inserted digits are not scanned again. Mark
    // must not be empty, or At would stop moving forward; both callers pass a fixed
    // three-character mark.
    const std::size_t Next = Pattern.find(Mark, At);
    if (Next == std::string::npos) {
      Out.append(Pattern, At, std::string::npos);
      return Out;
    }
    Out.append(Pattern, At, Next - At);
    Out += Number;
    At = Next + Mark.size();
  }
}

}  // namespace

std::string ExpandPattern(const std::string& Pattern, long long Line) {
  return ExpandMark(Pattern, "{n}", Line);
}

std::string ExpandPart(const std::string& Pattern, int Part) {
  return ExpandMark(Pattern, "{p}", Part);
}

// Sorts the arguments into options and positional ones, then decides what the positional ones
// mean, and checks the options against each other last. The first element is already read as an
// argument, so the caller must leave out the program name.
TParsed ParseArguments(const std::vector<std::string>& Arguments) {
  TParsed Parsed;
  TOptions& Out = Parsed.Options;
  auto Fail = [&](std::string Message) {
    // Keeps the first error only. Reading goes on after it, so that a later --help or --version is
    // still seen and can clear it.
    if (Parsed.Error.empty()) {
      Parsed.Error = std::move(Message);
    }
  };
  bool OptionsEnded = false;
  // The stored index cannot show whether the encoding was chosen or is the default, and --compose
  // may come before or after -e, so this is remembered until the loop ends.
  bool EncodingGiven = false;
  // The arguments that are not options: TEXT, or the key=value arguments of --compose.
  std::vector<std::string> Positional;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    // The test for an empty argument guards the look at its first character. What passes this line
    // starts with '-' and has at least two characters, so Argument[1] below exists.
    if (OptionsEnded || Argument == "-" || Argument.empty() || Argument[0] != '-') {
      Positional.push_back(Argument);
      continue;
    }
    // Only the first "--" is dropped; a later one is caught above and kept as a positional
    // argument.
    if (Argument == "--") {
      OptionsEnded = true;
      continue;
    }
    const TOptionSpec* Found = nullptr;
    std::optional<std::string> Value;
    std::string Shown;
    if (Argument[1] == '-') {
      // Splits at the first '=', so a value may hold more of them: "--output=a=b.png" names the
      // file "a=b.png". The name must match in full, as abbreviations are not looked up.
      const std::size_t Equals = Argument.find('=');
      const std::string Name =
          Argument.substr(2, Equals == std::string::npos ? std::string::npos : Equals - 2);
      Shown = "--" + Name;
      for (const auto& Option : OPTION_TABLE) {
        if (Option.Long == Name) {
          Found = &Option;
        }
      }
      if (Found == nullptr) {
        Fail("unknown option " + Quoted(Shown));
        continue;
      }
      if (Equals != std::string::npos) {
        if (!(Found->Argument != TArgument::arNone)) {
          Fail(Shown + " takes no value");
          continue;
        }
        // "--output=" yields an empty value that is present, so the next argument is not taken in
        // its place and Apply gets to refuse it.
        Value = Argument.substr(Equals + 1);
      }
    } else {
      Shown = Argument.substr(0, 2);
      for (const auto& Option : OPTION_TABLE) {
        // A Short of 0 marks an option that has no one-letter form.
        if (Option.Short != 0 && Option.Short == Argument[1]) {
          Found = &Option;
        }
      }
      if (Found == nullptr) {
        Fail("unknown option " + Quoted(Shown));
        continue;
      }
      // The rest of the argument is the value, as in "-ocode.png"; an '=' there would belong to
      // it. One-letter options cannot be joined, so text after one that takes no value is an
      // error.
      if (Argument.size() > 2) {
        if (!(Found->Argument != TArgument::arNone)) {
          Fail(Shown + " takes no value (in " + Quoted(Argument) + ")");
          continue;
        }
        Value = Argument.substr(2);
      }
    }
    if ((Found->Argument != TArgument::arNone) && !Value) {
      if (I + 1 >= Arguments.size()) {
        Fail(Shown + " needs a value");
        continue;
      }
      Value = Arguments[++I];
    }
    EncodingGiven = EncodingGiven || Found->Long == "encoding";
    std::string Error = Apply(*Found, Value.value_or(std::string()), Out);
    if (!Error.empty()) {
      Fail(std::move(Error));
    }
  }
  // Known only now, since --compose may stand after the key=value arguments it applies to.
  if (Out.Compose) {
    Out.Pairs = std::move(Positional);
    // vCard 3.0 and iCalendar text is UTF-8, and a reader looks for a payload's marker (WIFI:,
    // BEGIN:VCARD) at the very start, where auto's byte-order mark would stand: composed text
    // goes in as UTF-8 without the mark unless -e says otherwise, behind the ECI designator
    // when it is not ASCII, so that readers do not guess its character set.
    if (!EncodingGiven) {
      Out.Encoding = IndexOf(ENCODING_NAMES, "utf-8");
      Out.ComposedForm = true;
    }
  } else if (Positional.size() > 1) {
    Fail("more than one TEXT (" + Quoted(Positional[0]) + ", " + Quoted(Positional[1]) +
         "); quote a text that holds spaces");
  } else if (Positional.size() == 1 && Positional[0] == "-" && !Out.Input && !Out.Batch) {
    // "-" stands for standard input, as it does for cat and for -i.
    Out.Input = "-";
  } else if (Positional.size() == 1) {
    // A "-" beside --input or --batch also ends up here as TEXT, and CheckCombination then refuses
    // the combination.
    Out.Text = Positional[0];
  }
  // Help and version win over any mistake elsewhere on the command line, and the checks between
  // options are skipped for them.
  if (Out.Help || Out.Version) {
    Parsed.Error.clear();
    return Parsed;
  }
  // After an error Out lacks the refused value, so the combination is checked only when every
  // argument was accepted.
  if (Parsed.Error.empty()) {
    Parsed.Error = CheckCombination(Out);
  }
  return Parsed;
}

}  // namespace tavolux::cli

// SPDX-License-Identifier: MIT
#include "cli/Arguments.h"

#include "cli/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace tavolux::cli {

namespace {

std::string Lower(std::string_view Text) {
  std::string Out(Text);
  std::transform(Out.begin(), Out.end(), Out.begin(), [](unsigned char C) {
    return static_cast<char>(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
  });
  return Out;
}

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
  return {};
}

// The checks between options, once all are read.
std::string CheckCombination(const TOptions& Options) {
  if (Options.Batch) {
    if (Options.Text) {
      return "give either TEXT or --batch, not both";
    }
    if (!Options.Output || *Options.Output == "-") {
      return "--batch needs -o with a file name pattern where {n} stands for the line number, "
             "for example -o code-{n}.png";
    }
    if (Options.Output->find("{n}") == std::string::npos) {
      return "the -o pattern " + Quoted(*Options.Output) +
             " of a batch has no {n}: every line would overwrite the same file";
    }
  }
  const bool ToFile = Options.Output && *Options.Output != "-";
  if (ToFile && !Options.Format && !FormatByExtension(*Options.Output)) {
    return "cannot tell the format of " + Quoted(*Options.Output) +
           " from its extension (.png .svg .pdf .jpg .jpeg .txt); add -f";
  }
  return {};
}

}  // namespace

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
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) {
    return std::nullopt;
  }
  const std::string Extension = Lower(std::string_view(Path).substr(Dot + 1));
  if (Extension == "term" || Extension == "utf8") {
    return std::nullopt;
  }
  if (Extension == "jpeg") {
    return TFormat::fmJpg;
  }
  return FormatByName(Extension);
}

std::string ExpandPattern(const std::string& Pattern, long long Line) {
  const std::string Number = std::to_string(Line);
  std::string Out;
  Out.reserve(Pattern.size() + 16);
  std::size_t At = 0;
  while (true) {
    const std::size_t Next = Pattern.find("{n}", At);
    if (Next == std::string::npos) {
      Out.append(Pattern, At, std::string::npos);
      return Out;
    }
    Out.append(Pattern, At, Next - At);
    Out += Number;
    At = Next + 3;
  }
}

TParsed ParseArguments(const std::vector<std::string>& Arguments) {
  TParsed Parsed;
  TOptions& Out = Parsed.Options;
  auto Fail = [&](std::string Message) {
    if (Parsed.Error.empty()) {
      Parsed.Error = std::move(Message);
    }
  };
  bool OptionsEnded = false;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (OptionsEnded || Argument == "-" || Argument.empty() || Argument[0] != '-') {
      if (Out.Text) {
        Fail("more than one TEXT (" + Quoted(*Out.Text) + ", " + Quoted(Argument) +
             "); quote a text that holds spaces");
      } else {
        Out.Text = Argument;
      }
      continue;
    }
    if (Argument == "--") {
      OptionsEnded = true;
      continue;
    }
    const TOptionSpec* Found = nullptr;
    std::optional<std::string> Value;
    std::string Shown;
    if (Argument[1] == '-') {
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
        Value = Argument.substr(Equals + 1);
      }
    } else {
      Shown = Argument.substr(0, 2);
      for (const auto& Option : OPTION_TABLE) {
        if (Option.Short != 0 && Option.Short == Argument[1]) {
          Found = &Option;
        }
      }
      if (Found == nullptr) {
        Fail("unknown option " + Quoted(Shown));
        continue;
      }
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
    std::string Error = Apply(*Found, Value.value_or(std::string()), Out);
    if (!Error.empty()) {
      Fail(std::move(Error));
    }
  }
  if (Out.Help || Out.Version) {
    Parsed.Error.clear();
    return Parsed;
  }
  if (Parsed.Error.empty()) {
    Parsed.Error = CheckCombination(Out);
  }
  return Parsed;
}

}  // namespace tavolux::cli

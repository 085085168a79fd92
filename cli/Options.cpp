// SPDX-License-Identifier: MIT
#include "cli/Options.h"

#include "cli/Help.h"
#include "payload/Arguments.h"

namespace tavolux::cli {

namespace {

// The column where descriptions start in --help.
constexpr std::size_t HELP_COLUMN = 25;

std::string Joined(std::span<const std::string_view> Values, std::string_view Between) {
  std::string Out;
  for (const auto& Value : Values) {
    if (!Out.empty()) {
      Out += Between;
    }
    Out += Value;
  }
  return Out;
}

// Text with "{values}" replaced by the option's values joined by Between.
std::string WithValues(std::string_view Text, const TOptionSpec& Option, std::string_view Between) {
  std::string Out(Text);
  const std::size_t At = Out.find("{values}");
  if (At != std::string::npos) {
    Out.replace(At, 8, Joined(Option.Values, Between));
  }
  return Out;
}

// "-e, --encoding NAME", or "    --eci" for an option without a short name.
std::string Head(const TOptionSpec& Option) {
  std::string Out = "    ";
  if (Option.Short != 0) {
    Out = {'-', Option.Short, ',', ' '};
  }
  Out += "--";
  Out += Option.Long;
  if (!Option.Shown.empty()) {
    Out += ' ';
    Out += WithValues(Option.Shown, Option, "|");
  }
  return Out;
}

// The option's names as a shell pattern: "-e|--encoding".
std::string Names(const TOptionSpec& Option) {
  std::string Out;
  if (Option.Short != 0) {
    Out = {'-', Option.Short, '|'};
  }
  Out += "--";
  Out += Option.Long;
  return Out;
}

// Text inside single quotes of a shell.
std::string ShellQuoted(std::string_view Text) {
  std::string Out = "'";
  for (const char C : Text) {
    if (C == '\'') {
      Out += "'\\''";
    } else {
      Out += C;
    }
  }
  return Out + "'";
}

// The payload library's table of keys ("  wifi      ssid ...", the kind on its first row only)
// with each kind on a line of its own, "wifi:", and its keys below it, one to a line: help2man
// then makes each kind a sub-section of the man page and each key a paragraph of it, where it
// would run the rows of a kind together.
std::string KindsAbove(const std::string& Table) {
  constexpr std::size_t KEY_COLUMN = 12;
  std::string Out;
  std::size_t At = 0;
  while (At < Table.size()) {
    std::size_t End = Table.find('\n', At);
    End = End == std::string::npos ? Table.size() : End;
    const std::string Line = Table.substr(At, End - At);
    At = End + 1;
    const bool Row = Line.size() > KEY_COLUMN && Line.compare(0, 2, "  ") == 0 && Line[2] != '*' &&
                     Line[KEY_COLUMN - 1] == ' ' && Line[KEY_COLUMN] != ' ';
    if (!Row) {
      Out += Line + "\n";
      continue;
    }
    if (Line[2] != ' ') {
      const std::string Kind = Line.substr(2, Line.find(' ', 2) - 2);
      Out += Kind + ":\n";
    }
    Out += "    " + Line.substr(KEY_COLUMN) + "\n";
  }
  return Out;
}

}  // namespace

std::string HelpText() {
  std::string Out = std::string(HELP_HEAD) + "\n";
  for (std::size_t I = 0; I < std::size(OPTION_TABLE); ++I) {
    const TOptionSpec& Option = OPTION_TABLE[I];
    std::string Line = "  " + Head(Option);
    // Options without a description of their own share one line: -h, --help, --version.
    while (Option.Help.empty() && I + 1 < std::size(OPTION_TABLE) &&
           OPTION_TABLE[I + 1].Help.empty()) {
      std::string Next = Head(OPTION_TABLE[++I]);
      Line += ", " + Next.substr(Next.find_first_not_of(' '));
    }
    const std::string Help = WithValues(Option.Help, Option, " | ");
    if (!Help.empty()) {
      Line += Line.size() + 2 <= HELP_COLUMN ? std::string(HELP_COLUMN - Line.size(), ' ')
                                             : "\n" + std::string(HELP_COLUMN, ' ');
      for (const char C : Help) {
        Line += C;
        if (C == '\n') {
          Line += std::string(HELP_COLUMN, ' ');
        }
      }
    }
    Out += Line + "\n";
  }
  Out += "\nPayloads of --compose, their keys, and the values they take:\n\n";
  Out += KindsAbove(payload::KeyTable());
  return Out + HELP_TAIL;
}

std::string BashCompletion() {
  std::string Options;
  std::string Cases;
  for (const TOptionSpec& Option : OPTION_TABLE) {
    if (Option.Short != 0) {
      Options += Options.empty() ? "-" : " -";
      Options += Option.Short;
    }
    Options += Options.empty() ? "--" : " --";
    Options += Option.Long;
    if (Option.Argument == TArgument::arNone) {
      continue;
    }
    Cases += "    ";
    Cases += Names(Option);
    Cases += ")\n";
    if (Option.Argument == TArgument::arChoice) {
      Cases += "      COMPREPLY=($(compgen -W ";
      Cases += ShellQuoted(Joined(Option.Values, " "));
      Cases += " -- \"$cur\"))\n";
    } else if (Option.Argument == TArgument::arFile) {
      Cases += "      compopt -o filenames 2>/dev/null\n";
      Cases += "      COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    }
    Cases += "      return ;;\n";
  }
  std::string Out =
      "# bash completion for tavolux-cli, generated from the program's table of options.\n"
      "_tavolux_cli() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  # --option=value: bash parts the words at \"=\".\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=\n"
      "  elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then\n"
      "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      "  fi\n"
      "  COMPREPLY=()\n"
      "  case $prev in\n";
  Out += Cases;
  Out +=
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W ";
  Out += ShellQuoted(Options);
  Out +=
      " -- \"$cur\"))\n"
      "  fi\n"
      "}\n"
      "complete -F _tavolux_cli tavolux-cli\n";
  return Out;
}

std::string ZshCompletion() {
  std::string Out =
      "#compdef tavolux-cli\n"
      "# zsh completion for tavolux-cli, generated from the program's table of options.\n"
      "_arguments -s -S \\\n";
  for (const TOptionSpec& Option : OPTION_TABLE) {
    // The summary goes inside [...], where a "]" or "\" needs a backslash; then the message and
    // the action for an option with a value.
    std::string Entry = "[";
    for (const char C : Option.Summary) {
      if (C == ']' || C == '\\') {
        Entry += '\\';
      }
      Entry += C;
    }
    Entry += ']';
    if (Option.Argument != TArgument::arNone) {
      Entry += ':';
      Entry += WithValues(Option.Shown, Option, "|");
      Entry += ':';
    }
    if (Option.Argument == TArgument::arText) {
      Entry += ' ';
    } else if (Option.Argument == TArgument::arChoice) {
      Entry += '(';
      Entry += Joined(Option.Values, " ");
      Entry += ')';
    } else if (Option.Argument == TArgument::arFile) {
      Entry += "_files";
    }
    const bool Value = Option.Argument != TArgument::arNone;
    std::string Long = "--";
    Long += Option.Long;
    Out += "  ";
    if (Option.Short != 0) {
      // Either spelling, and neither twice: '(-e --encoding)'{-e+,--encoding=}'[...]...'.
      std::string Exclusive = "(-";
      Exclusive += Option.Short;
      Exclusive += ' ';
      Exclusive += Long;
      Exclusive += ')';
      Out += ShellQuoted(Exclusive);
      Out += "{-";
      Out += Option.Short;
      Out += Value ? "+," : ",";
      Out += Long;
      Out += Value ? "=}" : "}";
    } else {
      Out += ShellQuoted(Value ? Long + "=" : Long);
    }
    Out += ShellQuoted(Entry);
    Out += " \\\n";
  }
  Out += "  '*:TEXT: '\n";
  return Out;
}

}  // namespace tavolux::cli

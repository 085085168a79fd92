// SPDX-License-Identifier: MIT
// The shell completions that the build generates offer exactly what tavolux-cli --help shows:
// every option, every fixed value of an option, file names where an option takes a FILE, and
// nothing else. The help is read as a user reads it, from the program; bash runs the completion
// function as it would on Tab; the zsh script's entries are read from the file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/RequiredTool.h"
#include "tests/support/TempFolder.h"

using namespace tavolux;

namespace {

struct THelpOption {
  std::set<std::string> Names;  // "-e", "--encoding"
  std::string Argument;         // "NAME", "FILE", "L|M|Q|H"; empty for a flag
  std::set<std::string> Values;
};

std::set<std::string> Split(const std::string& Text, const std::string& Between) {
  std::set<std::string> Parts;
  std::size_t From = 0;
  while (true) {
    const std::size_t At = Text.find(Between, From);
    Parts.insert(Text.substr(From, At == std::string::npos ? std::string::npos : At - From));
    if (At == std::string::npos) {
      return Parts;
    }
    From = At + Between.size();
  }
}

// The option lines of --help: indented less than the descriptions, beginning with "-", the head
// before a gap of two spaces.
// Fixed values are the argument's "A|B|C", or a description that begins "a | b | c".
std::vector<THelpOption> HelpOptions() {
  const auto Help = test::RunProgram(TAVOLUX_CLI, {"--help"}, "", "/tmp");
  std::istringstream Lines(Help.Out);
  std::vector<THelpOption> Options;
  const std::regex Line(R"(^ {2,6}(-.*?)(?: {2,}(.*))?$)");
  const std::regex Name(R"((--?[A-Za-z][A-Za-z0-9-]*)(?: ([^ ,]+))?)");
  const std::regex Listed(R"(^([A-Za-z0-9-]+(?: \| [A-Za-z0-9-]+)+))");
  std::string Text;
  while (std::getline(Lines, Text)) {
    std::smatch Match;
    if (!std::regex_match(Text, Match, Line)) {
      continue;
    }
    const std::string Head = Match[1];
    const std::string Description = Match[2];
    // "-h, --help, --version" names options of their own; "-e, --encoding NAME" one option.
    THelpOption Option;
    for (auto It = std::sregex_iterator(Head.begin(), Head.end(), Name);
         It != std::sregex_iterator(); ++It) {
      Option.Names.insert((*It)[1]);
      if ((*It)[2].matched) {
        Option.Argument = (*It)[2];
      }
    }
    if (Option.Argument.empty() && Option.Names.size() > 2) {
      for (const auto& One : Option.Names) {
        Options.push_back({{One}, "", {}});
      }
      continue;
    }
    if (Option.Argument.find('|') != std::string::npos) {
      Option.Values = Split(Option.Argument, "|");
    } else if (std::smatch Values; std::regex_search(Description, Values, Listed)) {
      Option.Values = Split(Values[1], " | ");
    }
    Options.push_back(Option);
  }
  return Options;
}

std::set<std::string> AllNames(const std::vector<THelpOption>& Options) {
  std::set<std::string> Names;
  for (const auto& Option : Options) {
    Names.insert(Option.Names.begin(), Option.Names.end());
  }
  return Names;
}

// What bash's completion function offers for the words typed after the program's name, the last
// one being the word under the cursor, in Folder.
std::set<std::string> BashOffers(const std::vector<std::string>& Words, const std::string& Folder) {
  std::vector<std::string> Arguments = {
      "-c",
      "source \"$0\" && COMP_WORDS=(tavolux-cli \"$@\") && COMP_CWORD=$# && _tavolux_cli && "
      "printf '%s\\n' \"${COMPREPLY[@]}\"",
      TAVOLUX_BASH_COMPLETION};
  Arguments.insert(Arguments.end(), Words.begin(), Words.end());
  const auto Run = test::RunProgram("/bin/bash", Arguments, "", Folder);
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  std::set<std::string> Offers;
  std::istringstream Lines(Run.Out);
  for (std::string Line; std::getline(Lines, Line);) {
    if (!Line.empty()) {
      Offers.insert(Line);
    }
  }
  return Offers;
}

TEST(CliCompletionTest, HelpShowsTheOptionsTheParserKnows) {
  const auto Options = HelpOptions();
  ASSERT_GE(Options.size(), 10u);
  // Each option of --help is one that the program takes.
  for (const auto& Option : Options) {
    for (const auto& Name : Option.Names) {
      std::vector<std::string> Arguments = {Name};
      if (!Option.Argument.empty()) {
        Arguments.push_back(Option.Values.empty() ? "1" : *Option.Values.begin());
      }
      const auto Run = test::RunProgram(TAVOLUX_CLI, Arguments, "", "/tmp");
      EXPECT_EQ(Run.Err.find("unknown option"), std::string::npos) << Name << ": " << Run.Err;
    }
  }
}

TEST(CliCompletionTest, BashOffersWhatHelpShows) {
  test::TTempFolder Folder;
  std::ofstream(Folder / "links.txt") << "x\n";
  const auto Options = HelpOptions();
  EXPECT_EQ(BashOffers({"-"}, Folder.Path().string()), AllNames(Options));
  EXPECT_EQ(BashOffers({"--ver"}, Folder.Path().string()),
            (std::set<std::string>{"--verify", "--version"}));
  for (const auto& Option : Options) {
    for (const auto& Name : Option.Names) {
      std::set<std::string> Expected = Option.Values;
      if (Option.Argument == "FILE") {
        Expected = {"links.txt"};
      }
      if (Option.Argument.empty()) {
        // A flag: the next word is another option or the text, as after nothing.
        EXPECT_EQ(BashOffers({Name, ""}, Folder.Path().string()), std::set<std::string>{}) << Name;
        continue;
      }
      EXPECT_EQ(BashOffers({Name, ""}, Folder.Path().string()), Expected) << Name;
      if (Name.rfind("--", 0) == 0) {
        // --option=value, which bash parts into "--option", "=", "value".
        EXPECT_EQ(BashOffers({Name, "=", ""}, Folder.Path().string()), Expected) << Name;
      }
    }
  }
}

// zsh runs the script with _arguments standing in for its own, so that what the test reads is
// each entry as zsh passes it on: quotes removed and {-e+,--encoding=} expanded.
TEST(CliCompletionTest, ZshOffersWhatHelpShows) {
  if (!test::RequireTool("zsh", !std::string(TAVOLUX_ZSH).empty())) {
    return;
  }
  const auto Run =
      test::RunProgram(TAVOLUX_ZSH,
                       {"-f", "-c", "_arguments() { printf '%s\\n' \"$@\"; }; source \"$0\"",
                        TAVOLUX_ZSH_COMPLETION},
                       "", "/tmp");
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  // "(-e --encoding)--encoding=[...]:NAME:(a b c)", "--eci[...]", "-o+[...]:FILE:_files".
  const std::regex EntryForm(
      R"(^(?:\([^)]*\))?(--?[A-Za-z][A-Za-z0-9-]*)[+=]?\[(?:[^\]\\]|\\.)*\](?::([^:]*):(?:\(([^)]*)\)|(_files)| ))?$)");
  std::map<std::string, THelpOption> Offered;
  std::istringstream Lines(Run.Out);
  for (std::string Line; std::getline(Lines, Line);) {
    if (Line == "-s" || Line == "-S" || Line == "*:TEXT: ") {
      continue;
    }
    std::smatch Match;
    ASSERT_TRUE(std::regex_match(Line, Match, EntryForm)) << Line;
    THelpOption Option;
    Option.Argument = Match[4].matched ? std::string("FILE") : Match[2].str();
    if (Match[3].matched) {
      Option.Values = Split(Match[3], " ");
    }
    EXPECT_EQ(Offered.count(Match[1]), 0u) << "offered twice: " << Match[1];
    Offered[Match[1]] = Option;
  }
  std::set<std::string> Names;
  for (const auto& [Name, Option] : Offered) {
    Names.insert(Name);
  }
  const auto Options = HelpOptions();
  EXPECT_EQ(Names, AllNames(Options));
  for (const auto& Option : Options) {
    for (const auto& Name : Option.Names) {
      EXPECT_EQ(Offered[Name].Values, Option.Values) << Name;
      EXPECT_EQ(Offered[Name].Argument.empty(), Option.Argument.empty()) << Name;
      EXPECT_EQ(Offered[Name].Argument == "FILE", Option.Argument == "FILE") << Name;
    }
  }
}

}  // namespace

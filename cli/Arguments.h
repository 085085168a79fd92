// SPDX-License-Identifier: MIT
#pragma once

// The command line of tavolux-cli, parsed without touching files or streams, so that it can be
// tested and fuzzed on its own.

#include <optional>
#include <string>
#include <vector>

namespace tavolux::cli {

enum class TFormat { fmPng, fmSvg, fmPdf, fmJpg, fmTxt, fmTerm, fmUtf8 };

struct TOptions {
  // The TEXT argument; empty optional when the text comes from standard input.
  std::optional<std::string> Text;
  // An ordinal of qrcode::TQRCodeEncoding (auto, numeric, alphanumeric, iso-8859-1, utf-8,
  // utf-8-bom).
  int Encoding = 0;
  // qrcode::LEVEL_L .. LEVEL_H.
  int Level = 0;
  bool Eci = false;
  int QuietZone = 4;
  int Scale = 8;
  // The -o argument ("-" is standard output); empty optional when not given.
  std::optional<std::string> Output;
  // The -f argument; empty optional when not given.
  std::optional<TFormat> Format;
  // The --batch argument ("-" is standard input).
  std::optional<std::string> Batch;
  bool Verify = false;
  bool Help = false;
  bool Version = false;
};

// The outcome of parsing: options, or a usage error (exit status 2) with its message.
struct TParsed {
  TOptions Options;
  // Empty when the command line is valid.
  std::string Error;
};

inline constexpr int MIN_SCALE = 1;
inline constexpr int MAX_SCALE = 100;

// Parses the arguments after the program name. Options: -e/--encoding, -l/--level, --eci,
// -q/--quiet-zone, -s/--scale, -o/--output, -f/--format, --batch, --verify, -h/--help,
// --version. A short option takes its value attached (-q2) or as the next argument; a long one
// after "=" or as the next argument. "--" ends the options; "-" alone is a TEXT. Checks the
// combinations that need no file system: one TEXT at most, TEXT and --batch exclusive, a batch
// needs an -o pattern with {n} naming a file. --help and --version win over any error.
TParsed ParseArguments(const std::vector<std::string>& Arguments);

// The format named by Name (png svg pdf jpg txt term utf8), or by the extension of Path (.png .svg
// .pdf .jpg .jpeg .txt, any letter case); nothing when there is none.
std::optional<TFormat> FormatByName(const std::string& Name);
std::optional<TFormat> FormatByExtension(const std::string& Path);

// The output pattern with every "{n}" replaced by Line.
std::string ExpandPattern(const std::string& Pattern, long long Line);

}  // namespace tavolux::cli

// SPDX-License-Identifier: MIT
#pragma once

// The command line of tavolux-cli, parsed without touching files or streams, so that it can be
// tested and fuzzed on its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/Colour.h"

namespace tavolux::cli {

enum class TFormat { fmPng, fmSvg, fmPdf, fmJpg, fmTxt, fmTerm, fmUtf8, fmJson };

struct TOptions {
  // The TEXT argument; empty optional when the text comes from standard input.
  std::optional<std::string> Text;
  // An ordinal of qrcode::TQRCodeEncoding (auto, numeric, alphanumeric, iso-8859-1, utf-8,
  // utf-8-bom, shift-jis).
  int Encoding = 0;
  // qrcode::LEVEL_L .. LEVEL_H, or -1 when not given (the kind's default).
  int Level = -1;
  bool Eci = false;
  // --compose without -e: plain bytes for an ASCII payload, else UTF-8 behind ECI 26.
  bool ComposedForm = false;
  // 0..100, or -1 when not given (4 modules for QR, 2 for Micro QR and rMQR).
  int QuietZone = -1;
  // --symbol: an ordinal of qrcode::TSymbolKind (qr, micro, rmqr).
  int Symbol = 0;
  // --symversion as typed, read against the kind once the options are all known.
  std::optional<std::string> SymVersion;
  // --mask, or -1 for the kind's mask rule.
  int Mask = -1;
  bool Boost = false;
  // --segments: 0 single, 1 optimal.
  int Segments = 0;
  // --parts: a structured-append series of 2..16 symbols; 0 for one symbol.
  int Parts = 0;
  int Scale = 8;
  bool ScaleGiven = false;
  // --dark and --light.
  render::TColour Dark = render::BLACK;
  render::TColour Light = render::WHITE;
  bool ColoursGiven = false;
  // --dpi, 1..65535; 0 when not given.
  int Dpi = 0;
  // --size in hundredths of a millimetre; 0 when not given.
  int SizeHundredths = 0;
  // The -o argument ("-" is standard output); empty optional when not given.
  std::optional<std::string> Output;
  // The -f argument; empty optional when not given.
  std::optional<TFormat> Format;
  // The --batch argument ("-" is standard input).
  std::optional<std::string> Batch;
  // The -i argument ("-" is standard input).
  std::optional<std::string> Input;
  // --compose's kind, and the key=value arguments that take TEXT's place.
  std::optional<std::string> Compose;
  std::vector<std::string> Pairs;
  // --payload: print the composed text instead of making a code.
  bool Payload = false;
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

// Parses the arguments after the program name, the options of OPTION_TABLE (Options.h). A short
// option takes its value attached (-q2) or as the next argument; a long one after "=" or as the
// next argument. "--" ends the options; "-" alone is a TEXT. Checks the combinations that need no
// file system: one TEXT at most, TEXT and --batch exclusive, a batch needs an -o pattern with {n}
// naming a file, --scale and --size exclusive, colours that a reader tells apart. --help and
// --version win over any error.
TParsed ParseArguments(const std::vector<std::string>& Arguments);

// The format named by Name (png svg pdf jpg txt term utf8 json), or by the extension of Path (.png
// .svg .pdf .jpg .jpeg .txt .json, any letter case); nothing when there is none.
std::optional<TFormat> FormatByName(const std::string& Name);
std::optional<TFormat> FormatByExtension(const std::string& Path);

// A colour as --dark and --light take it: RRGGBB or RRGGBBAA in hexadecimal digits of either case,
// with an optional "#" in front; AA is the opacity (00 transparent, FF opaque, the default).
std::optional<render::TColour> ParseColour(std::string_view Text);

// A length in millimetres as --size takes it: digits, with at most two decimals after a ".", from
// 0.01 to 1000; the result in hundredths of a millimetre.
std::optional<int> ParseMillimetres(std::string_view Text);

// Why a reader could not tell Dark modules from Light ones, empty when it can. Both colours are
// taken as they show on white paper (an alpha below FF lets the white through), by their luma
// (Rec. 601 weights, as a greyscale scan sees them): Dark must be the darker, by at least 40 % of
// the full range.
std::string ContrastProblem(const render::TColour& Dark, const render::TColour& Light);

// A colour as the user writes it: RRGGBB, and AA when not opaque.
std::string ColourName(const render::TColour& Colour);

// The output pattern with every "{n}" replaced by Line.
std::string ExpandPattern(const std::string& Pattern, long long Line);
// The output pattern with every "{p}" replaced by Part.
std::string ExpandPart(const std::string& Pattern, int Part);

}  // namespace tavolux::cli

// SPDX-License-Identifier: MIT
#pragma once

// The one table of tavolux-cli's options: the parser reads it, --help is printed from it, and the
// shell completions are generated from it at build time, so that the three never differ.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tavolux::cli {

// What follows an option on the command line.
enum class TArgument {
  arNone,    // a flag
  arText,    // a value of the user's (a number, a colour)
  arChoice,  // one of the option's fixed values
  arFile,    // a file name ("-" for a standard stream)
};

struct TOptionSpec {
  std::string_view Long;  // without "--"
  char Short;             // 0 when there is none
  TArgument Argument;
  // The argument's name in --help ("NAME", "N", "FILE"); "{values}" stands for the fixed values
  // joined by "|". Empty for a flag.
  std::string_view Shown;
  // The fixed values, as the parser takes them and completion offers them (arChoice only).
  std::span<const std::string_view> Values;
  // The description in --help, lines parted by '\n'; "{values}" stands for the fixed values
  // joined by " | ". Empty: the option shares the line of the option before it (-h, --help,
  // --version).
  std::string_view Help;
  // One short line for a completion menu.
  std::string_view Summary;
};

// The window's six encoding options, in the order of their ordinals.
inline constexpr std::array<std::string_view, 7> ENCODING_NAMES = {
    "auto", "numeric", "alphanumeric", "iso-8859-1", "utf-8", "utf-8-bom", "shift-jis"};
// In the order of qrcode::TSymbolKind.
inline constexpr std::array<std::string_view, 3> SYMBOL_NAMES = {"qr", "micro", "rmqr"};
// In the order of qrcode::TSegmentation.
inline constexpr std::array<std::string_view, 2> SEGMENT_NAMES = {"single", "optimal"};
inline constexpr std::array<std::string_view, 4> LEVEL_NAMES = {"L", "M", "Q", "H"};
// In the order of TFormat.
inline constexpr std::array<std::string_view, 8> FORMAT_NAMES = {"png", "svg",  "pdf",  "jpg",
                                                                 "txt", "term", "utf8", "json"};

// The kinds of --compose, as the payload library names them.
inline constexpr std::array<std::string_view, 7> PAYLOAD_KINDS = {
    "wifi", "contact", "event", "email", "sms", "phone", "geo"};

// One row per option, in the order of --help. Descriptions are wrapped by hand at 75 columns,
// which with the column they start at keeps --help within 100.
// clang-format off
inline constexpr TOptionSpec OPTION_TABLE[] = {
    {"encoding", 'e', TArgument::arChoice, "NAME", ENCODING_NAMES,
     "{values}\n"
     "(the window's six options, in that order, and shift-jis; default auto).\n"
     "auto takes numeric, alphanumeric or ISO-8859-1 when the whole text allows\n"
     "it, else UTF-8 behind a byte-order mark (EF BB BF), as the window does;\n"
     "with --eci or --segments optimal, behind ECI 26 and without the mark.\n"
     "shift-jis: the text in Shift JIS, Kanji mode for its double-byte\n"
     "characters; a character outside Shift JIS is an error, and so are\n"
     "\\ \u00A5 ~ \u203E, whose bytes 5C and 7E readers show either way",
     "how the text becomes bytes"},
    {"level", 'l', TArgument::arChoice, "{values}", LEVEL_NAMES,
     "error-correction level (default L; M for rmqr). micro takes L, M and Q,\n"
     "and without -l may choose M1, which detects errors only; rmqr takes M and H",
     "error-correction level"},
    {"eci", 0, TArgument::arNone, "", {},
     "UTF-8 byte data gets the ECI designator 26 in front (ISO/IEC 18004 ECI)\n"
     "and no byte-order mark; ISO-8859-1, numeric and alphanumeric data get none",
     "mark UTF-8 data with ECI 26"},
    {"symbol", 0, TArgument::arChoice, "{values}", SYMBOL_NAMES,
     "kind of symbol (default qr): Micro QR (ISO/IEC 18004), rMQR (ISO/IEC 23941)",
     "kind of symbol"},
    {"symversion", 0, TArgument::arText, "V", {},
     "exactly this version: 1..40 (qr), M1..M4 (micro),\n"
     "R7x43..R17x139, or a height R7..R17 (rmqr)",
     "version of the symbol"},
    {"mask", 0, TArgument::arText, "N", {},
     "this mask: 0..7 (qr), 0..3 (micro); refused for rmqr",
     "mask pattern"},
    {"boost", 0, TArgument::arNone, "", {},
     "raise the level as far as the version allows",
     "raise the error-correction level"},
    {"segments", 0, TArgument::arChoice, "{values}", SEGMENT_NAMES,
     "one segment (default), or the split that takes fewest bits; optimal puts\n"
     "UTF-8 beyond ASCII behind ECI 26, so that readers need not guess",
     "segmentation of the text"},
    {"parts", 0, TArgument::arText, "N", {},
     "structured append (ISO/IEC 18004 8): the text shared out among N QR\n"
     "codes (2..16) of one version, the smallest that holds the largest part\n"
     "(so not with --symversion); -o then needs {p}, the part number from 1,\n"
     "which -o takes only with --parts. A reader joins them only when it sees\n"
     "them all",
     "split into a series of N codes"},
    {"quiet-zone", 'q', TArgument::arText, "N", {},
     "0..100 modules (default 4; 2 for micro and rmqr)",
     "quiet zone in modules"},
    {"scale", 's', TArgument::arText, "N", {},
     "pixels per module for PNG and JPEG, and the SVG's nominal size (default 8)",
     "pixels per module"},
    {"dark", 0, TArgument::arText, "COLOUR", {},
     "colour of the dark modules in png, svg, pdf and jpg (default 000000):\n"
     "RRGGBB in hexadecimal, or RRGGBBAA with AA the opacity, 00 (transparent)\n"
     "to FF",
     "colour of the dark modules"},
    {"light", 0, TArgument::arText, "COLOUR", {},
     "colour of the light modules and the quiet zone (default FFFFFF); an AA of\n"
     "00 leaves the background transparent. jpg takes opaque colours only.\n"
     "Colours that a reader cannot tell apart are refused: on white paper, the\n"
     "dark one must be darker than the light one by at least 40 % of the range\n"
     "from black to white",
     "colour of the light modules"},
    {"dpi", 0, TArgument::arText, "N", {},
     "print resolution written into png (pHYs) and jpg (JFIF density), 1..65535;\n"
     "refused for svg and pdf, which have no pixels",
     "print resolution"},
    {"size", 0, TArgument::arText, "MM", {},
     "width of the code, quiet zone included, in millimetres instead of\n"
     "--scale: png and jpg need --dpi and get the whole pixels per module that\n"
     "come closest without going over (the message says the size obtained),\n"
     "the picture at most 1000000 pixels across (png) or 65500 (jpg);\n"
     "svg and pdf get it exactly",
     "width of the code in millimetres"},
    {"output", 'o', TArgument::arFile, "FILE", {},
     "format from the extension: .png .svg .pdf .jpg or .jpeg .txt .json; \"-\"\n"
     "is standard output",
     "file to write"},
    {"format", 'f', TArgument::arChoice, "NAME", FORMAT_NAMES,
     "{values}: overrides\n"
     "the extension; without -o and -f, a terminal gets the code drawn in text\n"
     "(term). json describes the code for scripts (below)",
     "picture format"},
    {"input", 'i', TArgument::arFile, "FILE", {},
     "read the text from FILE (\"-\": standard input), as standard input is read",
     "file that holds the text"},
    {"compose", 0, TArgument::arChoice, "KIND", PAYLOAD_KINDS,
     "{values}:\n"
     "build the text from the key=value arguments that follow instead of TEXT\n"
     "(keys below); a value with blanks or ; in quotes, as the shell takes it.\n"
     "Unless -e says otherwise, the text goes in as it is when it is ASCII,\n"
     "else as UTF-8 behind ECI 26 without a mark: the form that readers show\n"
     "as typed, with the payload's marker (WIFI:, BEGIN:VCARD) at the start",
     "build the text from key=value arguments"},
    {"payload", 0, TArgument::arNone, "", {},
     "print the text that --compose builds on standard output, a line, and make\n"
     "no code",
     "print the composed text"},
    {"batch", 0, TArgument::arFile, "FILE", {},
     "one text per line (\"-\": standard input), or with --compose the key=value\n"
     "arguments of one payload, quoted as in a shell; -o is then a pattern where\n"
     "{n} stands for the line number. A file without lines is an error",
     "one code per line of a file"},
    {"verify", 0, TArgument::arNone, "", {},
     "read every picture back with zbar and fail unless zbar shows the text as\n"
     "typed; the message then says what it shows",
     "read the code back with zbar"},
    {"help", 'h', TArgument::arNone, "", {}, "", "show the options"},
    {"version", 0, TArgument::arNone, "", {}, "", "show the program's version"},
};
// clang-format on

// The whole of --help: the usage, the options from OPTION_TABLE, and the notes after them.
std::string HelpText();

// Completion scripts for bash and zsh, generated from OPTION_TABLE: options, their fixed values,
// file names for file arguments.
std::string BashCompletion();
std::string ZshCompletion();

}  // namespace tavolux::cli

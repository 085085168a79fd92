// SPDX-License-Identifier: MIT
#pragma once

// One symbol at a time with the encoder, and what it should read back as.

#include <string>

#include <cstdint>
#include <optional>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/StructuredAppend.h"
#include "render/ModuleRows.h"

namespace tavolux::cli {

struct TCodeSettings {
  // Kind of symbol, encoding option, level, ECI, version, mask, boost and segmentation.
  qrcode::TEncodeSettings Encode;
  // -1: the kind's default, 4 modules for QR and 2 for Micro QR and rMQR.
  int QuietZone = -1;
  // A composed payload's form: plain bytes when the text is ASCII, else UTF-8 behind the ECI
  // designator 26 (without a byte-order mark), the one form that readers show as it was typed.
  bool EciBeyondAscii = false;
};

// Makes symbols under fixed settings; one per thread, reused from text to text.
class TCodeMaker {
 public:
  explicit TCodeMaker(const TCodeSettings& Settings);

  // Encodes Text, with Settings' structured-append header when given. Returns an empty string
  // when a symbol was made, otherwise why not: an empty text, a text of which the option's filter
  // leaves nothing (naming the characters it cannot hold), a text too long ("3000 bytes; at most
  // 2953 at level L", a byte-order mark counted apart: "2951 bytes of text and a 3-byte mark;
  // ..."), a version too small, a character the option cannot hold.
  std::string Make(const std::u16string& Text,
                   const std::optional<qrcode::TStructuredAppend>& Series = std::nullopt);
  // Shares Text out among Parts QR symbols (structured append) into Series, with the same
  // failures as Make for the text as a whole (empty, nothing left under the option's filter) and
  // the series' own (a part too long, fewer characters than symbols). Returns why not, or empty;
  // Warning gets what FilterWarning says of one symbol of Text.
  std::string MakeSeries(const std::u16string& Text, int Parts, qrcode::TSeries& Series,
                         std::string& Warning) const;
  // Takes a symbol made elsewhere (a part of a series) as if Make had made it; Result must hold a
  // symbol.
  void Take(const qrcode::TEncodeResult& Result);
  const TCodeSettings& Settings() const { return FSettings; }
  // The symbol of the last successful Make, quiet zone included; valid until the next Make.
  render::TModuleRows Rows() const;
  // The encoder's result of the last Make: choices, segments, modules without quiet zone.
  const qrcode::TEncodeResult& Result() const { return FResult; }
  // A note for the user when the encoding option's filter left characters out; empty otherwise.
  std::string FilterWarning() const;
  // That note for Left code units of the text left out.
  std::string FilterWarning(int Left) const;

 private:
  // Draws the quiet zone around FResult's modules.
  void Frame();

  TCodeSettings FSettings;
  int FQuietZone;
  qrcode::TEncodeResult FResult;
  // The modules with the quiet zone around them, in the packing of render::TModuleRows.
  int FWidth = 0;
  int FHeight = 0;
  int FRowWords = 0;
  std::vector<std::uint64_t> FBits;
};

// The text, in UTF-8, that a reader must show for the symbol of Text under Encoding: the
// characters that the option keeps (its filter), whatever byte form carries them.
std::string PayloadOf(const std::u16string& Text, int Encoding);

// The names of the six encoding options as the command line takes them.
const char* EncodingName(int Encoding);

}  // namespace tavolux::cli

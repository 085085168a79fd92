// SPDX-License-Identifier: MIT
#pragma once

// One symbol at a time with the encoder's front object, and what it should read back as.

#include <string>

#include "qrcode/QRCodeGenerator.h"
#include "render/ModuleRows.h"

namespace tavolux::cli {

struct TCodeSettings {
  int Encoding = 0;  // ordinal of qrcode::TQRCodeEncoding
  int Level = 0;     // qrcode::LEVEL_L .. LEVEL_H
  bool Eci = false;
  int QuietZone = 4;
};

// Makes symbols under fixed settings; one per thread, reused from text to text.
class TCodeMaker {
 public:
  explicit TCodeMaker(const TCodeSettings& Settings);

  // Encodes Text. Returns an empty string when a symbol was made, otherwise why not: an empty
  // text, a text of which the option's filter leaves nothing (naming the characters it cannot
  // hold), or a text too long ("3000 bytes; at most 2953 at level L", a byte-order mark counted
  // apart: "2951 bytes of text and a 3-byte mark; ...").
  std::string Make(const std::u16string& Text);
  // The symbol of the last successful Make, quiet zone included; valid until the next Make.
  render::TModuleRows Rows() const;
  const qrcode::TDescription& Description() const { return FGenerator.Description(); }
  // A note for the user when the encoding option's filter left characters out; empty otherwise.
  std::string FilterWarning() const;

 private:
  TCodeSettings FSettings;
  qrcode::TQRCodeGenerator FGenerator;
};

// The bytes that a reader gets back from the symbol of Text under Encoding: the characters that
// the option keeps (its filter), in the byte form the encoder writes (utf-8-bom, and auto for a
// text beyond ISO-8859-1, put EF BB BF in front).
std::string PayloadOf(const std::u16string& Text, int Encoding);

// The names of the six encoding options as the command line takes them.
const char* EncodingName(int Encoding);

}  // namespace tavolux::cli

// SPDX-License-Identifier: MIT
#pragma once

// The segment stage: from a text and an encoding option to the data codewords of a symbol. It
// chooses the mode, keeps what the mode and option can carry, forms the bytes of byte mode, picks
// the version, and writes the mode indicator, count, data, terminator and pad codewords
// (ISO/IEC 18004 7.4).

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Content.h"
#include "qrcode/Encode.h"
#include "qrcode/ModeTable.h"
#include "qrcode/SymbolShape.h"
#include "qrcode/Unicode.h"

namespace qrcode {

// ECI designator 26, UTF-8 (ISO/IEC 18004 7.4.2 and the AIM ECI register).
inline constexpr int ECI_UTF8 = 26;

// ChooseMode and FilterContent, the content analysis, are declared in Content.h.
// Value of a code unit in the alphanumeric set (ISO/IEC 18004 Table 5), -1 outside it.
constexpr int AlphanumericCode(char16_t C) {
  return C < ALPHANUMERIC_TABLE.size() ? ALPHANUMERIC_TABLE[C] : -1;
}

// The UTF-8 form of a UTF-16 text (RFC 3629). A surrogate pair gives the four bytes of its code
// point; an unpaired surrogate gives U+FFFD (EF BF BD).
std::vector<std::uint8_t> Utf16ToUtf8(const std::u16string& Text);

// ByteFormOf, the bytes of byte mode, is declared in Content.h.

// Width of the character-count field of Mode at Version (ISO/IEC 18004 Table 3).
constexpr int CountBits(TMode Mode, int Version) {
  return ModeCharacterCountBits[static_cast<int>(Mode)][VersionClass(Version)];
}
// Data bits of Units digits, characters, bytes or Kanji characters in Mode (ISO/IEC 18004
// 7.4.3-7.4.6): numeric ceil(10n/3), alphanumeric ceil(11n/2), Kanji 13n, byte (and any other
// mode) 8n.
int DataBits(TMode Mode, int Units);

// A text as the segment stage takes it under an encoding option.
struct TTextForm {
  // The one mode of the whole text (qmNumeric, qmAlphanumeric, qmByte or qmKanji).
  TMode Mode = TMode::qmTerminator;
  // The option after Auto's choice.
  int EncodeOptions = 0;
  // Digits, characters, bytes or Kanji characters in Mode.
  int Used = 0;
  // Code units that the option's filter dropped.
  int FilteredOut = 0;
  // The byte form is UTF-8, which an ECI designator may name.
  bool Utf8 = false;
  // A character that the form cannot hold (under Strict, one the filter would drop), as a code
  // point, and the index of its first code unit; BadIndex -1 when there is none.
  char32_t BadCharacter = 0;
  int BadIndex = -1;
};

// Data behind the UTF-8 designator goes without the byte-order mark, which the designator makes
// needless and which readers would show as a character (U+FEFF) in front of the text. Drops the
// mark from a UTF-8 form that has one (option 5, or Auto's choice of it), from Bytes and from
// Form's count, and gives the form option 4.
void DropMark(TTextForm& Form, std::vector<std::uint8_t>& Bytes);

// The mode, filter and byte form of Content under EncodeOptions (any int; unknown values give
// byte mode without bytes). Under Shift JIS (6) the form is Kanji mode when every character is a
// double-byte one that Kanji mode holds, else byte mode, and a character without a Shift JIS form
// is reported. Bytes gets the byte form: the ASCII digits or
// characters in numeric and alphanumeric mode, the bytes of byte mode (a byte-order mark included),
// the Shift JIS pairs in Kanji mode. With Strict a character that the filter would drop is
// reported, not dropped.
TTextForm FormText(const std::u16string& Content, int EncodeOptions, bool Strict,
                   std::vector<std::uint8_t>& Bytes);

// One segment of the data: Length bytes of the byte form from Start in Mode, Chars as counted.
struct TRun {
  TMode Mode = TMode::qmByte;
  int Start = 0;
  int Length = 0;
  int Chars = 0;
};

// What goes in front of the runs: the ECI header, the structured-append header (QR only).
struct THeaders {
  bool Eci = false;
  const TStructuredAppend* StructuredAppend = nullptr;
};

// Bits of one run at Shape: mode indicator, count field and data; -1 when the version lacks the
// mode or the count does not fit its field.
int RunBits(const TSymbolShape& Shape, const TRun& Run);
// Bits of the headers at Shape (ECI: 12 in QR, 11 in rMQR; structured append 20).
int HeaderBits(const TSymbolShape& Shape, const THeaders& Headers);
// Headers and every run at Shape; -1 when a run cannot go into the version.
int StreamBits(const TSymbolShape& Shape, const std::vector<TRun>& Runs, const THeaders& Headers);
// The data codewords of Shape's symbol: headers, runs, terminator, zero fill, pad codewords, and in
// M1 and M3 the final 4-bit codeword (0000 when it is all padding, in the upper half of its byte).
// The stream must fit (StreamBits at most Shape.CapacityBits).
void WriteStream(const TSymbolShape& Shape, const std::vector<TRun>& Runs,
                 const std::uint8_t* Bytes, const THeaders& Headers,
                 std::vector<std::uint8_t>& Data);
// The most units of Mode that fit Shape behind Headers in one segment; 0 when none.
int RunCapacity(const TSymbolShape& Shape, TMode Mode, const THeaders& Headers);

}  // namespace qrcode

// SPDX-License-Identifier: MIT
#pragma once

// The encoder's entry point for the whole QR family: QR code (ISO/IEC 18004, versions 1 to 40),
// Micro QR (M1 to M4) and rMQR (ISO/IEC 23941, R7x43 to R17x139). One settings value carries
// every choice; one result value carries the symbol, what was chosen, the segments and, when
// there is no symbol, why not.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qrcode/Describe.h"
#include "qrcode/Export.h"
#include "qrcode/Mode.h"

namespace qrcode {

enum class TSymbolKind : std::uint8_t {
  skQR,       // QR code, versions 1..40, levels L M Q H
  skMicroQR,  // Micro QR, versions 1..4 (M1..M4); M1 error detection only, M2 M3 L M, M4 L M Q
  skRMQR,     // rMQR, versions 1..32 (R7x43..R17x139 in ISO/IEC 23941 order), levels M H
};

enum class TSegmentation : std::uint8_t {
  sgSingle,   // one mode for the whole text, as the encoding option gives it
  sgOptimal,  // the byte form split into the segments that take the fewest bits
};

// Level value for "not asked": L for QR, M for rMQR, and for Micro QR L or, where the text fits
// it, M1 with error detection only.
inline constexpr int LEVEL_NONE = -1;
inline constexpr int VERSION_AUTO = 0;
inline constexpr int MASK_AUTO = -1;

// The header of one symbol of a structured-append series (ISO/IEC 18004 8): QR only.
struct TStructuredAppend {
  int Index = 0;            // position in the series, 0..15
  int Total = 2;            // symbols in the series, 2..16; Index < Total
  std::uint8_t Parity = 0;  // the XOR of every byte of the whole message's data
};

struct TEncodeSettings {
  TSymbolKind Kind = TSymbolKind::skQR;
  // Any of the seven options; qrAuto picks numeric, alphanumeric or byte mode as the window does.
  TQRCodeEncoding Encoding = TQRCodeEncoding::qrAuto;
  // LEVEL_L..LEVEL_H (Describe.h) or LEVEL_NONE. A level the kind lacks is refused
  // (frNoSuchLevel): Micro QR has no H, rMQR only M and H.
  int Level = LEVEL_NONE;
  // An ECI designator (UTF-8, 26) in front of UTF-8 byte data; QR and rMQR only. Other data
  // needs none and gets none. Behind the designator the byte-order mark is never written (under
  // qrUTF8BOM, or qrAuto's choice of it): the designator already says UTF-8.
  bool Eci = false;
  // VERSION_AUTO for the smallest that holds the text, or exactly this version: 1..40 (QR),
  // 1..4 (Micro QR, M1..M4), 1..32 (rMQR). ParseVersion reads the names users type.
  int Version = VERSION_AUTO;
  // rMQR only, with Version VERSION_AUTO: 0 for any height, or 7, 9, 11, 13, 15 or 17 for the
  // narrowest symbol of that height that holds the text.
  int Height = 0;
  // MASK_AUTO for the mask rule of the kind, or exactly this mask: 0..7 (QR), 0..3 (Micro QR).
  // rMQR has one fixed mask and refuses any other value.
  int Mask = MASK_AUTO;
  // Raise the level as far as the version that the asked-for level gives still holds the text.
  bool Boost = false;
  // Under sgOptimal, UTF-8 data that holds a character beyond ASCII gets the designator, and so
  // no byte-order mark, as with Eci: readers guess the character set of byte data, and the other
  // segments of a split mislead them. A structured-append symbol, and Micro QR (which has no
  // ECI), keep their bytes as under sgSingle.
  TSegmentation Segmentation = TSegmentation::sgSingle;
  // QR only: a structured-append header (20 bits) in front of the data.
  std::optional<TStructuredAppend> StructuredAppend;
  // A character that the encoding option's filter would leave out (a letter under qrNumeric, a
  // character beyond ISO-8859-1 under qrISO88591) is an error (frBadCharacter) instead of being
  // left out silently.
  bool Strict = false;
};

enum class TFailure : std::uint8_t {
  frNone,             // a symbol was made
  frTooLong,          // no version of the kind holds the text: see Used and MostThatFits
  frNoSuchLevel,      // the kind (or the given version) lacks the level asked for
  frVersionTooSmall,  // the given version (or height) cannot hold the text: see NeededVersion
  frBadCharacter,     // a character the mode or the byte form cannot hold: see BadCharacter
  frBadSetting,       // a setting out of its range or not available for the kind
};

// One segment of the symbol's data, in order. An ECI header is a segment of its own (qmECI, 0
// characters, 12 bits in QR, 11 in rMQR), and so is a structured-append header
// (qmStructuredAppend, 0 characters, 20 bits).
struct TSegmentInfo {
  TMode Mode = TMode::qmTerminator;
  // Digits, characters, bytes or Kanji characters, as the count field counts them.
  int Chars = 0;
  // Mode indicator, count field and data bits.
  int Bits = 0;
};

struct TEncodeResult {
  TFailure Failure = TFailure::frBadSetting;

  // What was chosen (valid when Failure is frNone).
  TSymbolKind Kind = TSymbolKind::skQR;
  int Version = 0;
  // "7", "M3" or "R13x77".
  std::string VersionName;
  // LEVEL_L..LEVEL_H, or LEVEL_NONE for M1.
  int Level = LEVEL_NONE;
  // 0..7 (QR) or 0..3 (Micro QR); -1 for rMQR, whose one mask has no number.
  int Mask = -1;
  // The ECI header stands in front of the data (or would, when the failure came after the text's
  // form was known).
  bool Eci = false;

  // The modules without quiet zone: Height rows of Width modules, packed RowWords words a row,
  // module x of row y at bit x % 64 of Modules[y * RowWords + x / 64], 1 for dark; bits past the
  // last column are 0. Empty when there is no symbol.
  int Width = 0;
  int Height = 0;
  int RowWords = 0;
  std::vector<std::uint64_t> Modules;

  std::vector<TSegmentInfo> Segments;
  // The sum of the segments' bits, before terminator and padding.
  int DataBits = 0;
  // The data capacity of the symbol in bits: 20 for M1, 84 for M3-L, 8 x data codewords else.
  int CapacityBits = 0;

  // The text's single mode (under sgSingle the mode of its one data segment): qmNumeric,
  // qmAlphanumeric, qmByte or qmKanji; qmTerminator when the settings were refused.
  TMode Mode = TMode::qmTerminator;
  // Units of the text in that mode: digits, characters, bytes (a byte-order mark included) or
  // Kanji characters, after the option's filter.
  int Used = 0;
  // frTooLong: the most units of Mode that the largest symbol of the kind holds at the level.
  int MostThatFits = 0;
  // Code units of the text that the option's filter left out (never with Strict).
  int FilteredOut = 0;
  // frVersionTooSmall: the version the text needs (what VERSION_AUTO would give).
  int NeededVersion = 0;
  // frBadCharacter: the character (a code point; a lone surrogate as itself) and the index of
  // its first code unit in the text.
  char32_t BadCharacter = 0;
  int BadIndex = -1;

  bool Ok() const { return Failure == TFailure::frNone; }
  // Row Y (0..Height-1), RowWords words; nullptr for any other row.
  const std::uint64_t* RowBits(int Y) const {
    return static_cast<unsigned>(Y) < static_cast<unsigned>(Height)
               ? &Modules[static_cast<std::size_t>(Y) * RowWords]
               : nullptr;
  }
  // Whether module (X, Y) is dark; false outside the symbol.
  bool IsDark(int X, int Y) const {
    if (static_cast<unsigned>(X) >= static_cast<unsigned>(Width) ||
        static_cast<unsigned>(Y) >= static_cast<unsigned>(Height)) {
      return false;
    }
    return (Modules[static_cast<std::size_t>(Y) * RowWords + (X >> 6)] >> (X & 63)) & 1u;
  }
};

// Encodes Text (UTF-16) under Settings. Never throws for any text or settings; every refusal is
// a TFailure in the result.
QRCODE_API TEncodeResult Encode(const std::u16string& Text, const TEncodeSettings& Settings);

// The name of a version of a kind: "7", "M3", "R13x77"; empty for a number out of range.
QRCODE_API std::string VersionName(TSymbolKind Kind, int Version);
// Reads a version name of a kind, as users type it: "1".."40" (QR), "M1".."M4" (Micro QR; "1"
// to "4" too), "R7x43".."R17x139" or a height alone "R7".."R17" (rMQR; 'r' and 'X' accepted).
// On success sets Version (0 for a height alone) and Height (0 unless a height alone) and
// returns true; on failure leaves both alone.
QRCODE_API bool ParseVersion(TSymbolKind Kind, std::string_view Name, int& Version, int& Height);
// "L", "M", "Q", "H"; "none" for LEVEL_NONE; "?" else.
QRCODE_API const char* LevelName(int Level);
// The levels that a kind has, as text: "L, M, Q, H", "L, M, Q", "M, H".
QRCODE_API const char* LevelsOf(TSymbolKind Kind);
// "numeric", "alphanumeric", "byte", "kanji", "eci", "structured-append"; "?" else.
QRCODE_API const char* ModeName(TMode Mode);
// The unit in which a mode counts a text, in English: "digits", "characters", "Kanji
// characters", "bytes" (byte mode and any other).
QRCODE_API const char* UnitName(TMode Mode);
// The one English wording of a text that the largest symbol does not hold: "text too long: 3000
// bytes; at most 2953 at level L", Used units of Mode against the Most that fit at Level. With
// Mark the first three of the Used bytes are a byte-order mark, told apart: "text too long: 2951
// bytes of text and a 3-byte mark; at most 2953 at level L".
QRCODE_API std::string TooLongMessage(TMode Mode, int Used, int Most, int Level, bool Mark);
// One line in English for a failed result, naming what was wrong ("text too long: 3000 bytes; at
// most 2953 at level L"); empty when the result holds a symbol.
QRCODE_API std::string FailureMessage(const TEncodeResult& Result, const TEncodeSettings& Settings);

}  // namespace qrcode

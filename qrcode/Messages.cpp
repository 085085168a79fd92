// SPDX-License-Identifier: MIT
// The English messages of the encoder (Encode.h): why a result holds no symbol, and the one
// wording of a text too long, which tavolux-cli shares.
#include <string>

#include "qrcode/Driver.h"
#include "qrcode/Encode.h"
#include "qrcode/ShiftJis.h"
#include "qrcode/Unicode.h"

namespace qrcode {

namespace {

// Why a character that the Shift JIS tables have a form for is refused, naming the character
// and what readers show instead (ShiftJis.h).
const char* ShiftJisDoubt(char32_t C) {
  // The default case is the wording for U+FFE2, so any other character without a case would get it
  // too. FailureMessage therefore calls this only after UnsureShiftJis has accepted the character.
  switch (C) {
    case U'\\':
      return "\\ (its byte 5C) reads as \u00A5 in Shift JIS data, as \\ in ASCII-like data";
    case 0x00A5:
      return "\u00A5 (its byte 5C) reads as \u00A5 in Shift JIS data, as \\ in ASCII-like data";
    case U'~':
      return "~ (its byte 7E) reads as \u203E in Shift JIS data, as ~ in ASCII-like data";
    case 0x203E:
      return "\u203E (its byte 7E) reads as \u203E in Shift JIS data, as ~ in ASCII-like data";
    case 0xFFE0:
      return "\uFFE0 reads as \u00A2";
    case 0xFFE1:
      return "\uFFE1 reads as \u00A3";
    default:
      return "\uFFE2 reads as \u00AC";
  }
}

}  // namespace

// The default covers byte mode and also every mode without a case of its own.
const char* UnitName(TMode Mode) {
  switch (Mode) {
    case TMode::qmNumeric:
      return "digits";
    case TMode::qmAlphanumeric:
      return "characters";
    case TMode::qmKanji:
      return "Kanji characters";
    default:
      return "bytes";
  }
}

// With Mark set, Used already counts the 3 mark bytes and Mode is not consulted: Used = 20 reads
// "17 bytes of text and a 3-byte mark". Most is printed as given, without taking the mark off.
std::string TooLongMessage(TMode Mode, int Used, int Most, int Level, bool Mark) {
  std::string Message = "text too long: ";
  Message += Mark ? std::to_string(Used - 3) + " bytes of text and a 3-byte mark"
                  : std::to_string(Used) + " " + UnitName(Mode);
  Message += "; at most ";
  Message += std::to_string(Most);
  Message += " at level ";
  Message += LevelName(Level);
  return Message;
}

// Settings must be the ones that produced Result, since the wording combines fields of both.
// Success gives an empty string.
std::string FailureMessage(const TEncodeResult& Result, const TEncodeSettings& Settings) {
  const TSymbolKind Kind = Settings.Kind;
  switch (Result.Failure) {
    case TFailure::frNone:
      return {};
    case TFailure::frTooLong:
      // Micro QR asks for the level at version 4, the one version whose table row has L, M and Q;
      // other kinds ask at version 1.
      return TooLongMessage(Result.Mode, Result.Used, Result.MostThatFits,
                            LevelFor(Kind, Kind == TSymbolKind::skMicroQR ? 4 : 1, Settings.Level),
                            false);
    case TFailure::frNoSuchLevel:
      // A level that the kind has but the fixed version lacks blames the version: M2 at Q gives
      // "version M2 has no level Q". A level missing from the whole kind, such as H in Micro QR,
      // gets the list of levels instead.
      if (Settings.Version != VERSION_AUTO && KindHasLevel(Kind, Settings.Level)) {
        return std::string("version ") + VersionName(Kind, Settings.Version) + " has no level " +
               LevelName(Settings.Level);
      }
      return std::string("no level ") + LevelName(Settings.Level) + " in this symbol; it has " +
             LevelsOf(Kind);
    case TFailure::frVersionTooSmall: {
      std::string Given = VersionName(Kind, Settings.Version);
      // Without a fixed version the limit came from the height alone, so the name is built from
      // it: Height 11 gives "R11", the form ParseVersion reads.
      if (Settings.Version == VERSION_AUTO) {
        Given = std::string(1, 'R');
        Given += std::to_string(Settings.Height);
      }
      std::string Message = "text too long for version ";
      Message += Given;
      Message += ": it needs ";
      Message += VersionName(Kind, Result.NeededVersion);
      return Message;
    }
    case TFailure::frBadCharacter: {
      // BadIndex counts from 0, the position shown to the user from 1.
      std::string Message = "character " + CodePointName(Result.BadCharacter) + " at position " +
                            std::to_string(Result.BadIndex + 1) + " cannot be encoded";
      if (Settings.Encoding == TQRCodeEncoding::qrShiftJIS && UnsureShiftJis(Result.BadCharacter)) {
        Message += " in Shift JIS: ";
        Message += ShiftJisDoubt(Result.BadCharacter);
      }
      return Message;
    }
    default:
      return "settings out of range for this kind of symbol";
  }
}

}  // namespace qrcode

// SPDX-License-Identifier: MIT
// The names of versions, levels and modes, as users read and type them (Encode.h).
#include <string>
#include <string_view>

#include "qrcode/Encode.h"
#include "qrcode/RMQRTable.h"
#include "qrcode/SymbolShape.h"

namespace qrcode {

std::string VersionName(TSymbolKind Kind, int Version) {
  // Besides giving out-of-range versions an empty name, this check keeps the index Version - 1
  // below inside the table.
  if (Version < 1 || Version > VersionCount(Kind)) {
    return {};
  }
  switch (Kind) {
    case TSymbolKind::skQR:
      return std::to_string(Version);
    case TSymbolKind::skMicroQR: {
      std::string Name(1, 'M');
      Name += std::to_string(Version);
      return Name;
    }
    default: {
      const rmqrtable::Row& R = rmqrtable::Rows[Version - 1];
      std::string Name(1, 'R');
      Name += std::to_string(R.Height);
      Name += 'x';
      Name += std::to_string(R.Width);
      return Name;
    }
  }
}

namespace {

// A decimal number of one to three digits, no sign; -1 otherwise.
int SmallNumber(std::string_view Digits) {
  // The limit of three digits keeps N at 999 or less, so the sum cannot overflow. Leading zeros
  // pass: "007" gives 7.
  if (Digits.empty() || Digits.size() > 3) {
    return -1;
  }
  int N = 0;
  for (const char C : Digits) {
    if (C < '0' || C > '9') {
      return -1;
    }
    N = 10 * N + (C - '0');
  }
  return N;
}

}  // namespace

// Version and Height are written only on success; on false they keep their old values. Height is
// nonzero only when a name gives a height without a width, and then Version is VERSION_AUTO.
bool ParseVersion(TSymbolKind Kind, std::string_view Name, int& Version, int& Height) {
  switch (Kind) {
    case TSymbolKind::skQR: {
      const int N = SmallNumber(Name);
      if (N < 1 || N > 40) {
        return false;
      }
      Version = N;
      Height = 0;
      return true;
    }
    case TSymbolKind::skMicroQR: {
      // The letter is optional here, so "M3", "m3" and "3" all give version 3; the default case
      // below insists on its R.
      if (!Name.empty() && (Name[0] == 'M' || Name[0] == 'm')) {
        Name.remove_prefix(1);
      }
      const int N = SmallNumber(Name);
      if (N < 1 || N > 4) {
        return false;
      }
      Version = N;
      Height = 0;
      return true;
    }
    default: {
      if (Name.empty() || (Name[0] != 'R' && Name[0] != 'r')) {
        return false;
      }
      Name.remove_prefix(1);
      // Without a cross, Cross is npos and substr takes the whole rest, so "R11" gives H = 11.
      const std::size_t Cross = Name.find_first_of("xX");
      const int H = SmallNumber(Name.substr(0, Cross));
      if (Cross == std::string_view::npos) {
        // Only the odd heights 7 to 17 pass. SmallNumber's -1 for malformed digits fails the lower
        // bound.
        if (H < 7 || H > 17 || H % 2 == 0) {
          return false;
        }
        Version = VERSION_AUTO;
        Height = H;
        return true;
      }
      // Height and width must both match one row exactly; the row's index plus 1 is the version,
      // as in VersionName.
      const int W = SmallNumber(Name.substr(Cross + 1));
      for (int V = 1; V <= rmqrtable::VERSIONS; ++V) {
        if (rmqrtable::Rows[V - 1].Height == H && rmqrtable::Rows[V - 1].Width == W) {
          Version = V;
          Height = 0;
          return true;
        }
      }
      return false;
    }
  }
}

const char* LevelName(int Level) {
  // Indexed by the level number, so the order must follow LEVEL_L to LEVEL_H; the range check
  // below guards the index.
  static constexpr const char* NAMES[4] = {"L", "M", "Q", "H"};
  if (Level == LEVEL_NONE) {
    return "none";
  }
  return Level >= LEVEL_L && Level <= LEVEL_H ? NAMES[Level] : "?";
}

const char* LevelsOf(TSymbolKind Kind) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return "L, M, Q, H";
    case TSymbolKind::skMicroQR:
      return "L, M, Q";
    default:
      return "M, H";
  }
}

// Modes without a case, such as qmTerminator, FNC1 and Hanzi, give "?".
const char* ModeName(TMode Mode) {
  switch (Mode) {
    case TMode::qmNumeric:
      return "numeric";
    case TMode::qmAlphanumeric:
      return "alphanumeric";
    case TMode::qmByte:
      return "byte";
    case TMode::qmKanji:
      return "kanji";
    case TMode::qmECI:
      return "eci";
    case TMode::qmStructuredAppend:
      return "structured-append";
    default:
      return "?";
  }
}

}  // namespace qrcode

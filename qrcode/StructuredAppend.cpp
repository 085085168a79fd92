// SPDX-License-Identifier: MIT
#include "qrcode/StructuredAppend.h"

#include <algorithm>
#include <cstdint>

#include "qrcode/Content.h"

namespace qrcode {

namespace {

// Builds a fresh series, so symbols and headers gathered before a failure never reach the caller.
TSeries Refused(TFailure Failure, std::string Reason) {
  TSeries Out;
  Out.Failure = Failure;
  Out.Reason = std::move(Reason);
  return Out;
}

}  // namespace

// Works in two passes over the same parts: the first encodes each at an automatic version to learn
// the largest one needed, the second encodes them all again at that version.
TSeries EncodeSeries(const std::u16string& Text, const TEncodeSettings& Settings, int Parts) {
  if (Settings.Kind != TSymbolKind::skQR) {
    return Refused(TFailure::frBadSetting, "structured append is for QR codes only");
  }
  if (Parts < 2 || Parts > 16) {
    return Refused(TFailure::frBadSetting, "a series has 2 to 16 symbols");
  }
  if (Settings.Eci || Settings.Encoding == TQRCodeEncoding::qrShiftJIS) {
    return Refused(TFailure::frBadSetting,
                   "a series takes neither an ECI designator nor Shift JIS");
  }
  // The message's data, one unit a character (numeric, alphanumeric) or a byte (byte mode).
  int Option = static_cast<int>(Settings.Encoding);
  const TMode Mode = ChooseMode(Text, Option);
  const std::u16string Kept = FilterContent(Text, Mode, Option);
  std::u16string Units;
  TQRCodeEncoding PartEncoding = TQRCodeEncoding::qrISO88591;
  bool Utf8 = false;
  if (Mode == TMode::qmNumeric || Mode == TMode::qmAlphanumeric) {
    Units = Kept;
    PartEncoding =
        Mode == TMode::qmNumeric ? TQRCodeEncoding::qrNumeric : TQRCodeEncoding::qrAlphanumeric;
  } else {
    const std::vector<std::uint8_t> Bytes = ByteFormOf(Kept, Option);
    // Each byte becomes one unit of 00..FF, which ISO-8859-1 maps back to the same byte, so the
    // parts can pass through Encode as text.
    Units.assign(Bytes.begin(), Bytes.end());
    Utf8 = Option == static_cast<int>(TQRCodeEncoding::qrUTF8NoBOM) ||
           Option == static_cast<int>(TQRCodeEncoding::qrUTF8BOM);
  }
  // Taken over the whole message before it is cut, so every header carries the same value. The
  // digits "12" give 31 ^ 32 = 03 (hex).
  std::uint8_t Parity = 0;
  for (const char16_t Unit : Units) {
    Parity ^= static_cast<std::uint8_t>(Unit);
  }
  // Cut points as near the even shares as a UTF-8 sequence allows (never before a continuation
  // byte), each part at least one unit.
  std::vector<std::size_t> Cuts = {0};
  for (int I = 1; I < Parts; ++I) {
    // For 10 units in 3 parts the cuts fall at 3 and 6, giving parts of 3, 3 and 4 units.
    std::size_t Cut = Units.size() * static_cast<std::size_t>(I) / static_cast<std::size_t>(Parts);
    // The Utf8 test matters because ISO-8859-1 characters 80..BF have the same top bits as a
    // continuation byte and may be cut anywhere.
    while (Utf8 && Cut < Units.size() && (Units[Cut] & 0xC0) == 0x80) {
      ++Cut;
    }
    Cut = std::max(Cut, Cuts.back() + 1);
    Cuts.push_back(Cut);
  }
  Cuts.push_back(Units.size());
  // The cuts rise by at least one each time, so checking the last inner one is enough to show that
  // no part is empty. 2 units in 3 parts give cuts 0, 1, 2, and the third part would have nothing.
  if (Cuts[Cuts.size() - 2] >= Units.size()) {
    return Refused(TFailure::frBadSetting,
                   "the text is too short for " + std::to_string(Parts) + " symbols");
  }
  TSeries Out;
  TEncodeSettings Part = Settings;
  // Fixes one encoding for all parts, so that a part is not judged by its own characters alone.
  Part.Encoding = PartEncoding;
  Part.Version = VERSION_AUTO;
  Part.Height = 0;
  std::vector<std::u16string> Texts;
  for (int I = 0; I < Parts; ++I) {
    Texts.push_back(Units.substr(Cuts[I], Cuts[I + 1] - Cuts[I]));
    Out.Headers.push_back({I, Parts, Parity});
  }
  // The smallest version that holds every part.
  int Version = 1;
  for (int I = 0; I < Parts; ++I) {
    // The header has to be set for the trial too, as it takes up room in the symbol and can raise
    // the version.
    Part.StructuredAppend = Out.Headers[I];
    const TEncodeResult Alone = Encode(Texts[I], Part);
    if (!Alone.Ok()) {
      return Refused(Alone.Failure, "part " + std::to_string(I + 1) + " of " +
                                        std::to_string(Parts) + ": " + FailureMessage(Alone, Part));
    }
    Version = std::max(Version, Alone.Version);
  }
  // Parts that need versions 3, 4 and 3 alone are all made at version 4.
  Part.Version = Version;
  for (int I = 0; I < Parts; ++I) {
    Part.StructuredAppend = Out.Headers[I];
    Out.Symbols.push_back(Encode(Texts[I], Part));
    if (!Out.Symbols.back().Ok()) {
      return Refused(Out.Symbols.back().Failure, "part " + std::to_string(I + 1) + ": " +
                                                     FailureMessage(Out.Symbols.back(), Part));
    }
  }
  // A new TSeries starts as frBadSetting, so Ok() holds only once this line is reached.
  Out.Failure = TFailure::frNone;
  return Out;
}

}  // namespace qrcode

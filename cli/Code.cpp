// SPDX-License-Identifier: MIT
#include "cli/Code.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cli/Options.h"
#include "qrcode/Content.h"
#include "qrcode/Describe.h"
#include "qrcode/QuietZone.h"
#include "qrcode/ShiftJis.h"
#include "qrcode/Unicode.h"

namespace tavolux::cli {

namespace {

// A character of UTF-16 text as the user typed it: UTF-8, or U+XXXX when it is invisible (a
// control character, a space of its own, a lone surrogate).
std::string Shown(char32_t C) {
  if (C < 0x21 || (C >= 0x7F && C <= 0xA0) || qrcode::IsSurrogate(C)) {
    return qrcode::CodePointName(C);
  }
  std::string Out;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
  return Out;
}

// Why a non-empty text leaves nothing under a filtering option: what the option holds, and the
// text's characters that it cannot hold, each once, the first eight of them.
std::string NothingLeft(const std::u16string& Text, int Encoding) {
  static constexpr const char* HOLDS[] = {
      "", "only the digits 0 to 9",
      "only 0 to 9, A to Z, space and $ % * + - . / :", "only the characters U+0000 to U+00FF"};
  // The characters that the option cannot hold; the first eight are named.
  const std::u32string Refused = qrcode::LeftOut(Text, Encoding).Characters;
  constexpr std::size_t MOST_NAMED = 8;
  std::string Reason = std::string("nothing of the text is left under ") + EncodingName(Encoding) +
                       ", which holds " + HOLDS[Encoding >= 1 && Encoding <= 3 ? Encoding : 0] +
                       "; it cannot hold";
  for (std::size_t I = 0; I < Refused.size() && I < MOST_NAMED; ++I) {
    Reason += ' ';
    Reason += Shown(Refused[I]);
  }
  if (Refused.size() > MOST_NAMED) {
    Reason += " ...";
  }
  return Reason;
}

}  // namespace

const char* EncodingName(int Encoding) {
  // The table's names are string literals, so data() ends in a NUL.
  return Encoding >= 0 && Encoding < static_cast<int>(ENCODING_NAMES.size())
             ? ENCODING_NAMES[static_cast<std::size_t>(Encoding)].data()
             : "?";
}

TCodeMaker::TCodeMaker(const TCodeSettings& Settings)
    : FSettings(Settings),
      FQuietZone(Settings.QuietZone >= 0                             ? Settings.QuietZone
                 : Settings.Encode.Kind == qrcode::TSymbolKind::skQR ? 4
                                                                     : 2) {}

std::string TCodeMaker::Make(const std::u16string& Text,
                             const std::optional<qrcode::TStructuredAppend>& Series) {
  FWidth = FHeight = 0;
  if (Text.empty()) {
    return "the text is empty: nothing to encode";
  }
  qrcode::TEncodeSettings Settings = FSettings.Encode;
  Settings.StructuredAppend = Series;
  if (FSettings.EciBeyondAscii && !Series) {
    Settings.Eci =
        Settings.Eci || std::any_of(Text.begin(), Text.end(), [](char16_t C) { return C >= 0x80; });
  }
  FResult = qrcode::Encode(Text, Settings);
  const int Encoding = static_cast<int>(Settings.Encoding);
  if (FResult.Failure == qrcode::TFailure::frTooLong) {
    // The byte-order mark that auto (beyond ISO-8859-1) and utf-8-bom put in front is counted
    // apart, so that the user sees how much of the text itself is too much.
    int Option = Encoding;
    const bool Mark = FResult.Mode == qrcode::TMode::qmByte && !FResult.Eci &&
                      Settings.Segmentation == qrcode::TSegmentation::sgSingle &&
                      qrcode::ChooseMode(Text, Option) == qrcode::TMode::qmByte &&
                      Option == static_cast<int>(qrcode::TQRCodeEncoding::qrUTF8BOM);
    // Without -l, the level of the largest symbol: L for QR and Micro QR, M for rMQR.
    int Level = Settings.Level;
    if (Level == qrcode::LEVEL_NONE) {
      Level = Settings.Kind == qrcode::TSymbolKind::skRMQR ? qrcode::LEVEL_M : qrcode::LEVEL_L;
    }
    std::string Reason =
        qrcode::TooLongMessage(FResult.Mode, FResult.Used, FResult.MostThatFits, Level, Mark);
    if (FResult.Eci) {
      // The designator that --eci asks for, or that a composed payload or optimal segments of a
      // text beyond ASCII get on their own.
      Reason += FSettings.Encode.Eci ? " with --eci" : " behind the ECI designator";
    }
    if (Encoding != 0) {
      Reason += std::string(" under ") + EncodingName(Encoding);
    }
    return Reason;
  }
  if (!FResult.Ok()) {
    return qrcode::FailureMessage(FResult, Settings);
  }
  if (FResult.Used == 0) {
    return NothingLeft(Text, Encoding);
  }
  Frame();
  return {};
}

void TCodeMaker::Take(const qrcode::TEncodeResult& Result) {
  FResult = Result;
  Frame();
}

void TCodeMaker::Frame() {
  FWidth = FResult.Width + 2 * FQuietZone;
  FHeight = FResult.Height + 2 * FQuietZone;
  FRowWords = qrcode::RowWordsOf(FWidth);
  qrcode::FrameWithQuietZone(FResult.Modules.data(), FResult.Width, FResult.Height,
                             FResult.RowWords, FQuietZone, FBits);
}

render::TModuleRows TCodeMaker::Rows() const {
  return {FWidth, FRowWords, FBits.data(), FHeight};
}

std::string TCodeMaker::MakeSeries(const std::u16string& Text, int Parts, qrcode::TSeries& Series,
                                   std::string& Warning) const {
  Warning.clear();
  if (Text.empty()) {
    return "the text is empty: nothing to encode";
  }
  const int Encoding = static_cast<int>(FSettings.Encode.Encoding);
  int Option = Encoding;
  const qrcode::TMode Mode = qrcode::ChooseMode(Text, Option);
  const std::size_t Kept = qrcode::FilterContent(Text, Mode, Option).size();
  if (Kept == 0) {
    return NothingLeft(Text, Encoding);
  }
  Series = qrcode::EncodeSeries(Text, FSettings.Encode, Parts);
  if (!Series.Ok()) {
    return Series.Reason;
  }
  Warning = FilterWarning(static_cast<int>(Text.size() - Kept));
  return {};
}

std::string TCodeMaker::FilterWarning() const {
  return FilterWarning(FResult.FilteredOut);
}

std::string TCodeMaker::FilterWarning(int Left) const {
  if (Left == 0) {
    return {};
  }
  return std::string("warning: the ") + EncodingName(static_cast<int>(FSettings.Encode.Encoding)) +
         " encoding left out " + std::to_string(Left) + (Left == 1 ? " character" : " characters") +
         " of the text";
}

std::string PayloadOf(const std::u16string& Text, int Encoding) {
  // What the user typed, less what the option's filter leaves out (the encoder's own mode choice
  // and filter): the text a reader must show. Shift JIS holds every character it takes.
  std::u16string Kept = Text;
  if (Encoding != static_cast<int>(qrcode::TQRCodeEncoding::qrShiftJIS)) {
    int Option = Encoding;
    const qrcode::TMode Mode = qrcode::ChooseMode(Text, Option);
    Kept = qrcode::FilterContent(Text, Mode, Option);
  }
  // Option 4's byte form is UTF-8 alone.
  const std::vector<std::uint8_t> Utf8 =
      qrcode::ByteFormOf(Kept, static_cast<int>(qrcode::TQRCodeEncoding::qrUTF8NoBOM));
  return std::string(Utf8.begin(), Utf8.end());
}

}  // namespace tavolux::cli

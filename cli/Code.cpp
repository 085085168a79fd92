// SPDX-License-Identifier: MIT
#include "cli/Code.h"

#include <cstdint>
#include <vector>

#include "qrcode/Describe.h"
#include "qrcode/Segment.h"

namespace tavolux::cli {

namespace {

const char* LevelName(int Level) {
  static constexpr const char* NAMES[4] = {"L", "M", "Q", "H"};
  return Level >= 0 && Level < 4 ? NAMES[Level] : "?";
}

const char* UnitOf(qrcode::TMode Mode) {
  switch (Mode) {
    case qrcode::TMode::qmNumeric:
      return "digits";
    case qrcode::TMode::qmAlphanumeric:
      return "characters";
    default:
      return "bytes";
  }
}

}  // namespace

const char* EncodingName(int Encoding) {
  static constexpr const char* NAMES[6] = {"auto",       "numeric", "alphanumeric",
                                           "iso-8859-1", "utf-8",   "utf-8-bom"};
  return Encoding >= 0 && Encoding < 6 ? NAMES[Encoding] : "?";
}

TCodeMaker::TCodeMaker(const TCodeSettings& Settings) : FSettings(Settings) {
  FGenerator.SetEncoding(static_cast<qrcode::TQRCodeEncoding>(Settings.Encoding));
  FGenerator.SetLevel(Settings.Level);
  FGenerator.SetEci(Settings.Eci);
  FGenerator.SetQuietZone(Settings.QuietZone);
}

std::string TCodeMaker::Make(const std::u16string& Text) {
  if (Text.empty()) {
    return "the text is empty: nothing to encode";
  }
  FGenerator.SetData(Text);
  const qrcode::TDescription& Figures = FGenerator.Description();
  if (Figures.Version == 0) {
    std::string Reason = "text too long: " + std::to_string(Figures.Used) + " " +
                         UnitOf(Figures.Mode) + "; at most " + std::to_string(Figures.MaxCapacity) +
                         " at level " + LevelName(FSettings.Level);
    if (Figures.Eci) {
      Reason += " with --eci";
    }
    if (FSettings.Encoding != 0) {
      Reason += std::string(" under ") + EncodingName(FSettings.Encoding);
    }
    return Reason;
  }
  return {};
}

render::TModuleRows TCodeMaker::Rows() const {
  return {FGenerator.Rows(), FGenerator.RowWords(), FGenerator.RowBits(0)};
}

std::string TCodeMaker::FilterWarning() const {
  const int Left = FGenerator.Description().FilteredOut;
  if (Left == 0) {
    return {};
  }
  return std::string("warning: the ") + EncodingName(FSettings.Encoding) + " encoding left out " +
         std::to_string(Left) + (Left == 1 ? " character" : " characters") + " of the text";
}

std::string PayloadOf(const std::u16string& Text, int Encoding) {
  // The encoder's own mode choice, filter and byte form, so that a check reads back exactly what
  // the symbol was meant to carry.
  int Option = Encoding;
  const qrcode::TMode Mode = qrcode::ChooseMode(Text, Option);
  const std::u16string Kept = qrcode::FilterContent(Text, Mode, Option);
  if (Mode != qrcode::TMode::qmByte) {
    // Digits and the 45 alphanumeric characters are ASCII.
    return std::string(Kept.begin(), Kept.end());
  }
  const std::vector<std::uint8_t> Bytes = qrcode::ByteFormOf(Kept, Option);
  return std::string(Bytes.begin(), Bytes.end());
}

}  // namespace tavolux::cli

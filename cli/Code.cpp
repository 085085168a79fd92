#include "cli/Code.h"

#include <algorithm>

#include "qrcode/Describe.h"
#include "qrcode/ModeTable.h"

namespace tavolux::cli {

namespace {

bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}
// The 45 characters of alphanumeric mode (ISO/IEC 18004 Table 5).
bool IsAlphanumeric(char16_t C) {
  return C < qrcode::ALPHANUMERIC_TABLE.size() && qrcode::ALPHANUMERIC_TABLE[C] >= 0;
}

void AppendUtf8(const std::u16string& Text, std::string& Out) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size()) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Text[++I] - 0xDC00);
    }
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
  }
}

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

std::string PayloadOf(const std::u16string& Text, int Encoding, qrcode::TMode Mode) {
  if (Encoding == 0) {
    if (Mode == qrcode::TMode::qmNumeric) {
      Encoding = 1;
    } else if (Mode == qrcode::TMode::qmAlphanumeric) {
      Encoding = 2;
    } else if (std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C <= 0xFF; })) {
      Encoding = 3;
    } else {
      Encoding = 5;
    }
  }
  std::string Out;
  switch (Encoding) {
    case 1:
      for (char16_t C : Text) {
        if (IsDigit(C)) {
          Out += static_cast<char>(C);
        }
      }
      break;
    case 2:
      for (char16_t C : Text) {
        if (IsAlphanumeric(C)) {
          Out += static_cast<char>(C);
        }
      }
      break;
    case 3:
      for (char16_t C : Text) {
        if (C <= 0xFF) {
          Out += static_cast<char>(C);
        }
      }
      break;
    case 5:
      Out = "\xEF\xBB\xBF";
      AppendUtf8(Text, Out);
      break;
    default:
      AppendUtf8(Text, Out);
      break;
  }
  return Out;
}

}  // namespace tavolux::cli

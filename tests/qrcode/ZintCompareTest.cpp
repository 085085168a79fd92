// SPDX-License-Identifier: MIT
// Micro QR and rMQR symbols held module for module to those of the zint command, an independent
// encoder, over a table of texts, versions, levels and masks. The texts are each in one mode
// (digits, upper-case letters, lower-case letters), so that both encoders make the same single
// segment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "tests/support/RequiredTool.h"
#include "tests/support/TextOf.h"
#include "tests/support/ZintDump.h"

namespace qrcode {
namespace {

using tavolux::test::RequireTool;
using tavolux::test::ZintAvailable;
using tavolux::test::ZintRows;

struct TZintCase {
  TSymbolKind Kind;
  int Version;       // ours: M1..M4 as 1..4, rMQR 1..32
  int Level;         // LEVEL_NONE for M1
  int Mask;          // MASK_AUTO for the kind's own rule
  std::string Text;  // UTF-8
  TQRCodeEncoding Encoding = TQRCodeEncoding::qrAuto;
  bool Eci = false;  // ours: UTF-8 behind the ECI designator; zint: --eci=26
};

using tavolux::test::Utf16;

std::string ZintOptions(const TZintCase& C) {
  if (C.Kind == TSymbolKind::skMicroQR) {
    // zint's levels: 1 L, 2 M, 3 Q; its masks are Micro QR's own numbers.
    std::string Options = "-b MICROQR --vers=" + std::to_string(C.Version);
    if (C.Level != LEVEL_NONE) {
      Options += " --secure=" + std::to_string(C.Level + 1);
    }
    if (C.Mask != MASK_AUTO) {
      Options += " --mask=" + std::to_string(C.Mask);
    }
    return Options;
  }
  // zint's rMQR levels: 2 M, 4 H.
  return "-b RMQR --vers=" + std::to_string(C.Version) +
         " --secure=" + std::to_string(C.Level == LEVEL_H ? 4 : 2) + (C.Eci ? " --eci=26" : "");
}

std::vector<std::string> OurRows(const TEncodeResult& R) {
  std::vector<std::string> Rows;
  for (int Y = 0; Y < R.Height; ++Y) {
    std::string Row;
    for (int X = 0; X < R.Width; ++X) {
      Row += R.IsDark(X, Y) ? '1' : '0';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

std::string Cycle(const std::string& Alphabet, std::size_t Length) {
  std::string S;
  for (std::size_t I = 0; I < Length; ++I) {
    S += Alphabet[(I * 7 + I / 3) % Alphabet.size()];
  }
  return S;
}

std::vector<TZintCase> Cases() {
  std::vector<TZintCase> All;
  const std::string Digits = "0123456789";
  const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
  // Micro QR: every version and level, every mask and the automatic one, texts short and full.
  struct TMicro {
    int Version;
    int Level;
    int MaxDigits;
    int MaxUpper;
    int MaxBytes;
  };
  const TMicro Micro[] = {
      {1, LEVEL_NONE, 5, 0, 0}, {2, LEVEL_L, 10, 6, 0},  {2, LEVEL_M, 8, 5, 0},
      {3, LEVEL_L, 23, 14, 9},  {3, LEVEL_M, 18, 11, 7}, {4, LEVEL_L, 35, 21, 15},
      {4, LEVEL_M, 30, 18, 13}, {4, LEVEL_Q, 21, 13, 9},
  };
  for (const TMicro& M : Micro) {
    for (int Mask = MASK_AUTO; Mask < 4; ++Mask) {
      for (const int Length : {1, M.MaxDigits / 2, M.MaxDigits}) {
        All.push_back({TSymbolKind::skMicroQR, M.Version, M.Level, Mask, Cycle(Digits, Length)});
      }
      if (M.MaxUpper > 0) {
        All.push_back({TSymbolKind::skMicroQR, M.Version, M.Level, Mask, Cycle(Upper, M.MaxUpper)});
      }
      if (M.MaxBytes > 0) {
        All.push_back({TSymbolKind::skMicroQR, M.Version, M.Level, Mask, Cycle(Lower, 1)});
        All.push_back({TSymbolKind::skMicroQR, M.Version, M.Level, Mask, Cycle(Lower, M.MaxBytes)});
      }
    }
  }
  // rMQR: every version at both levels, with digits, letters and bytes, and at M with Kanji.
  for (int Version = 1; Version <= 32; ++Version) {
    for (const int Level : {LEVEL_M, LEVEL_H}) {
      All.push_back(
          {TSymbolKind::skRMQR, Version, Level, MASK_AUTO, Cycle(Digits, 3 + Version / 3)});
      All.push_back({TSymbolKind::skRMQR, Version, Level, MASK_AUTO, Cycle(Upper, 2)});
      All.push_back(
          {TSymbolKind::skRMQR, Version, Level, MASK_AUTO, Cycle(Lower, 1 + Version / 4)});
    }
    All.push_back({TSymbolKind::skRMQR, Version, LEVEL_M, MASK_AUTO, "\u70B9\u8317",
                   TQRCodeEncoding::qrShiftJIS});
  }
  // rMQR filled to the last byte, where every block is full of data: R7x99-H, R7x139-M,
  // R9x99-M, R11x99-H, R17x139 at both levels.
  const struct {
    int Version;
    int Level;
    int Bytes;
  } Full[] = {{4, LEVEL_H, 13},  {5, LEVEL_M, 42},   {9, LEVEL_M, 40},
              {15, LEVEL_H, 27}, {32, LEVEL_M, 150}, {32, LEVEL_H, 74}};
  for (const auto& F : Full) {
    All.push_back({TSymbolKind::skRMQR, F.Version, F.Level, MASK_AUTO, Cycle(Lower, F.Bytes)});
  }
  // Kanji mode (zint takes UTF-8 and turns a text of Kanji into Shift JIS pairs), and the UTF-8
  // ECI designator of rMQR.
  const std::string Kanji = "\u70B9\u8317\u65E5\u672C";
  All.push_back({TSymbolKind::skMicroQR, 3, LEVEL_L, MASK_AUTO, Kanji.substr(0, 6),
                 TQRCodeEncoding::qrShiftJIS});
  All.push_back({TSymbolKind::skMicroQR, 4, LEVEL_M, 2, Kanji, TQRCodeEncoding::qrShiftJIS});
  All.push_back({TSymbolKind::skRMQR, 11, LEVEL_M, MASK_AUTO, Kanji.substr(0, 6),
                 TQRCodeEncoding::qrShiftJIS});
  All.push_back({TSymbolKind::skRMQR, 20, LEVEL_H, MASK_AUTO, Kanji, TQRCodeEncoding::qrShiftJIS});
  All.push_back(
      {TSymbolKind::skRMQR, 11, LEVEL_M, MASK_AUTO, "\u00E9", TQRCodeEncoding::qrUTF8NoBOM, true});
  All.push_back({TSymbolKind::skRMQR, 9, LEVEL_H, MASK_AUTO, "d\u00E9j\u00E0 vu",
                 TQRCodeEncoding::qrUTF8NoBOM, true});
  return All;
}

std::string CaseName(const testing::TestParamInfo<TZintCase>& Info) {
  const TZintCase& C = Info.param;
  const char* Levels[] = {"L", "M", "Q", "H"};
  return std::to_string(Info.index) + (C.Kind == TSymbolKind::skMicroQR ? "_M" : "_R") +
         std::to_string(C.Version) + "_" + (C.Level < 0 ? "none" : Levels[C.Level]) + "_mask" +
         (C.Mask < 0 ? std::string("auto") : std::to_string(C.Mask)) + "_" +
         std::to_string(C.Text.size()) + "bytes" + (C.Eci ? "_eci" : "") +
         (C.Encoding == TQRCodeEncoding::qrShiftJIS ? "_kanji" : "");
}

class ZintCompare : public testing::TestWithParam<TZintCase> {};

TEST_P(ZintCompare, SameModules) {
  static const bool Available = ZintAvailable();
  if (!RequireTool("zint", Available)) {
    return;
  }
  const TZintCase& C = GetParam();
  TEncodeSettings Settings;
  Settings.Kind = C.Kind;
  Settings.Version = C.Version;
  Settings.Level = C.Level;
  Settings.Mask = C.Mask;
  Settings.Encoding = C.Encoding;
  Settings.Eci = C.Eci;
  const std::u16string Wide = Utf16(C.Text);
  const TEncodeResult Ours = Encode(Wide, Settings);
  ASSERT_TRUE(Ours.Ok()) << FailureMessage(Ours, Settings);
  const auto Theirs = ZintRows(ZintOptions(C), C.Text, Ours.Width);
  ASSERT_TRUE(Theirs.has_value()) << "zint refused " << ZintOptions(C) << " " << C.Text;
  EXPECT_EQ(OurRows(Ours), *Theirs) << ZintOptions(C) << " -d " << C.Text;
}

INSTANTIATE_TEST_SUITE_P(Table, ZintCompare, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
// The entry point for the QR family (Encode.h): the choices it makes and keeps, the reasons it
// gives, version names, and golden vectors worked by hand from ISO/IEC 18004 and ISO/IEC 23941
// for what zint cannot show: the padding of M1 and M3 and the format information of rMQR.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/MaskChoice.h"
#include "qrcode/Segment.h"
#include "qrcode/SymbolShape.h"
#include "qrcode/TextForm.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/TextOf.h"

namespace qrcode {
namespace {

using tavolux::test::FormatWord;
using tavolux::test::Gf2Remainder;

constexpr TSymbolKind QR = TSymbolKind::skQR;
constexpr TSymbolKind MICRO = TSymbolKind::skMicroQR;
constexpr TSymbolKind RMQR = TSymbolKind::skRMQR;

TEncodeSettings Settings(TSymbolKind Kind, int Level = LEVEL_NONE, int Version = VERSION_AUTO) {
  TEncodeSettings S;
  S.Kind = Kind;
  S.Level = Level;
  S.Version = Version;
  return S;
}

using tavolux::test::Repeat;

// What Encode chooses, or why it refuses.
struct TChoiceCase {
  const char* Name;
  TEncodeSettings Settings;
  std::u16string Text;
  TFailure Failure;
  std::string Version;  // the version chosen, or for frVersionTooSmall the one needed
  int Level;
  int CapacityBits;
};

class EncodeChoice : public testing::TestWithParam<TChoiceCase> {};

TEST_P(EncodeChoice, VersionLevelAndReason) {
  const TChoiceCase& C = GetParam();
  const TEncodeResult R = Encode(C.Text, C.Settings);
  ASSERT_EQ(R.Failure, C.Failure) << FailureMessage(R, C.Settings);
  if (C.Failure == TFailure::frNone) {
    EXPECT_EQ(R.VersionName, C.Version);
    EXPECT_EQ(R.Level, C.Level);
    EXPECT_EQ(R.CapacityBits, C.CapacityBits);
    EXPECT_LE(R.DataBits, R.CapacityBits);
    EXPECT_TRUE(FailureMessage(R, C.Settings).empty());
  } else {
    EXPECT_TRUE(R.Modules.empty());
    EXPECT_FALSE(FailureMessage(R, C.Settings).empty());
    if (C.Failure == TFailure::frVersionTooSmall) {
      EXPECT_EQ(VersionName(C.Settings.Kind, R.NeededVersion), C.Version);
    }
  }
}

TEncodeSettings With(TEncodeSettings S, void (*Change)(TEncodeSettings&)) {
  Change(S);
  return S;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeChoice,
    testing::Values(
        // QR: level L unless asked; a given version is used even when a smaller one would do.
        TChoiceCase{"qr_default_level_L", Settings(QR), u"HELLO", TFailure::frNone, "1", LEVEL_L,
                    152},
        TChoiceCase{"qr_given_version", Settings(QR, LEVEL_NONE, 5), u"1", TFailure::frNone, "5",
                    LEVEL_L, 864},
        // 100 digits take 348 bits: version 2-L holds 272, version 3-L 440.
        TChoiceCase{"qr_version_too_small", Settings(QR, LEVEL_L, 2), Repeat(u"7", 100),
                    TFailure::frVersionTooSmall, "3", 0, 0},
        TChoiceCase{"qr_too_long", Settings(QR, LEVEL_H), Repeat(u"7", 3100), TFailure::frTooLong,
                    "", 0, 0},
        // "HELLO" takes 41 bits; version 1 holds 72 even at H.
        TChoiceCase{"qr_boost_to_H", With(Settings(QR), [](TEncodeSettings& S) { S.Boost = true; }),
                    u"HELLO", TFailure::frNone, "1", LEVEL_H, 72},
        // 20 digits take 81 bits: version 1-H holds 72, 1-Q 104.
        TChoiceCase{"qr_boost_to_Q", With(Settings(QR), [](TEncodeSettings& S) { S.Boost = true; }),
                    Repeat(u"1", 20), TFailure::frNone, "1", LEVEL_Q, 104},
        TChoiceCase{"qr_bad_mask", With(Settings(QR), [](TEncodeSettings& S) { S.Mask = 8; }), u"1",
                    TFailure::frBadSetting, "", 0, 0},
        TChoiceCase{"qr_structured_append_out_of_range",
                    With(Settings(QR),
                         [](TEncodeSettings& S) {
                           S.StructuredAppend = TStructuredAppend{2, 2, 0};
                         }),
                    u"1", TFailure::frBadSetting, "", 0, 0},
        // Micro QR: M1 only when no level is asked; M1 20 bits, M2-L 40, M2-M 32, M3-L 84,
        // M3-M 68, M4-L 128, M4-M 112, M4-Q 80.
        TChoiceCase{"micro_no_level_gives_M1", Settings(MICRO), u"12345", TFailure::frNone, "M1",
                    LEVEL_NONE, 20},
        TChoiceCase{"micro_level_L_skips_M1", Settings(MICRO, LEVEL_L), u"1", TFailure::frNone,
                    "M2", LEVEL_L, 40},
        TChoiceCase{"micro_level_M", Settings(MICRO, LEVEL_M), u"1", TFailure::frNone, "M2",
                    LEVEL_M, 32},
        TChoiceCase{"micro_level_Q_only_M4", Settings(MICRO, LEVEL_Q), u"1", TFailure::frNone, "M4",
                    LEVEL_Q, 80},
        TChoiceCase{"micro_six_digits_M2", Settings(MICRO), u"123456", TFailure::frNone, "M2",
                    LEVEL_L, 40},
        TChoiceCase{"micro_letters_skip_M1", Settings(MICRO), u"AB", TFailure::frNone, "M2",
                    LEVEL_L, 40},
        TChoiceCase{"micro_bytes_need_M3", Settings(MICRO), u"ab", TFailure::frNone, "M3", LEVEL_L,
                    84},
        TChoiceCase{"micro_M3_M", Settings(MICRO, LEVEL_M, 3), u"ab", TFailure::frNone, "M3",
                    LEVEL_M, 68},
        TChoiceCase{"micro_M4_L", Settings(MICRO, LEVEL_NONE, 4), u"ab", TFailure::frNone, "M4",
                    LEVEL_L, 128},
        TChoiceCase{"micro_M4_M", Settings(MICRO, LEVEL_M, 4), u"ab", TFailure::frNone, "M4",
                    LEVEL_M, 112},
        TChoiceCase{"micro_no_H", Settings(MICRO, LEVEL_H), u"1", TFailure::frNoSuchLevel, "", 0,
                    0},
        TChoiceCase{"micro_M1_with_a_level", Settings(MICRO, LEVEL_L, 1), u"1",
                    TFailure::frNoSuchLevel, "", 0, 0},
        TChoiceCase{"micro_M2_without_Q", Settings(MICRO, LEVEL_Q, 2), u"1",
                    TFailure::frNoSuchLevel, "", 0, 0},
        TChoiceCase{"micro_M1_lacks_letters", Settings(MICRO, LEVEL_NONE, 1), u"A",
                    TFailure::frVersionTooSmall, "M2", 0, 0},
        TChoiceCase{"micro_M2_lacks_bytes", Settings(MICRO, LEVEL_NONE, 2), u"a",
                    TFailure::frVersionTooSmall, "M3", 0, 0},
        TChoiceCase{"micro_16_bytes_too_long", Settings(MICRO), Repeat(u"a", 16),
                    TFailure::frTooLong, "", 0, 0},
        TChoiceCase{"micro_boost",
                    With(Settings(MICRO, LEVEL_L), [](TEncodeSettings& S) { S.Boost = true; }),
                    u"1", TFailure::frNone, "M2", LEVEL_M, 32},
        TChoiceCase{"micro_no_eci", With(Settings(MICRO), [](TEncodeSettings& S) { S.Eci = true; }),
                    u"1", TFailure::frBadSetting, "", 0, 0},
        TChoiceCase{"micro_mask_4", With(Settings(MICRO), [](TEncodeSettings& S) { S.Mask = 4; }),
                    u"1", TFailure::frBadSetting, "", 0, 0},
        // rMQR: level M unless asked; the smallest area first (R11x27 has 297 modules, R7x43
        // 301), the lower height on a tie; a height alone gives the narrowest of that height.
        TChoiceCase{"rmqr_smallest_area", Settings(RMQR), u"1", TFailure::frNone, "R11x27", LEVEL_M,
                    56},
        TChoiceCase{"rmqr_H", Settings(RMQR, LEVEL_H), u"1", TFailure::frNone, "R11x27", LEVEL_H,
                    40},
        TChoiceCase{"rmqr_height_7", With(Settings(RMQR), [](TEncodeSettings& S) { S.Height = 7; }),
                    u"1", TFailure::frNone, "R7x43", LEVEL_M, 48},
        TChoiceCase{"rmqr_height_17",
                    With(Settings(RMQR), [](TEncodeSettings& S) { S.Height = 17; }), u"1",
                    TFailure::frNone, "R17x43", LEVEL_M, 312},
        // 60 bytes need 62 data codewords: R7x139-M has 44, so height 7 is too small; of the
        // versions with 62 or more at M, R15x77 (67) has the smallest area.
        TChoiceCase{"rmqr_height_too_small",
                    With(Settings(RMQR), [](TEncodeSettings& S) { S.Height = 7; }),
                    Repeat(u"a", 60), TFailure::frVersionTooSmall, "R15x77", 0, 0},
        TChoiceCase{"rmqr_given", Settings(RMQR, LEVEL_NONE, 32), u"1", TFailure::frNone, "R17x139",
                    LEVEL_M, 1216},
        TChoiceCase{"rmqr_no_L", Settings(RMQR, LEVEL_L), u"1", TFailure::frNoSuchLevel, "", 0, 0},
        TChoiceCase{"rmqr_no_mask", With(Settings(RMQR), [](TEncodeSettings& S) { S.Mask = 0; }),
                    u"1", TFailure::frBadSetting, "", 0, 0},
        TChoiceCase{"rmqr_boost", With(Settings(RMQR), [](TEncodeSettings& S) { S.Boost = true; }),
                    u"1", TFailure::frNone, "R11x27", LEVEL_H, 40},
        TChoiceCase{"rmqr_too_long", Settings(RMQR, LEVEL_H), Repeat(u"a", 75), TFailure::frTooLong,
                    "", 0, 0},
        // Strict refuses what the filter would drop.
        TChoiceCase{"strict_numeric",
                    With(Settings(QR),
                         [](TEncodeSettings& S) {
                           S.Encoding = TQRCodeEncoding::qrNumeric;
                           S.Strict = true;
                         }),
                    u"12a", TFailure::frBadCharacter, "", 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EncodeChoice, RMQRHeightTooSmallNeedsTheAutomaticChoice) {
  TEncodeSettings S = Settings(RMQR);
  const TEncodeResult Any = Encode(Repeat(u"a", 60), S);
  ASSERT_TRUE(Any.Ok());
  S.Height = 7;
  const TEncodeResult Seven = Encode(Repeat(u"a", 60), S);
  EXPECT_EQ(Seven.Failure, TFailure::frVersionTooSmall);
  EXPECT_EQ(Seven.NeededVersion, Any.Version);
}

TEST(EncodeReasons, TooLongSaysTheMostThatFits) {
  // Version 40-L holds 2953 bytes, M4-L 15, R17x139-H 74 (76 codewords: 3 + 8 + 8n <= 608).
  struct {
    TEncodeSettings Settings;
    int Length;
    int Most;
  } Cases[] = {
      {Settings(QR), 2954, 2953}, {Settings(MICRO), 16, 15}, {Settings(RMQR, LEVEL_H), 75, 74}};
  for (const auto& C : Cases) {
    const TEncodeResult R = Encode(Repeat(u"a", C.Length), C.Settings);
    EXPECT_EQ(R.Failure, TFailure::frTooLong);
    EXPECT_EQ(R.Used, C.Length);
    EXPECT_EQ(R.MostThatFits, C.Most);
  }
}

TEST(EncodeReasons, BadCharacterIsNamed) {
  TEncodeSettings S = Settings(QR);
  S.Encoding = TQRCodeEncoding::qrISO88591;
  S.Strict = true;
  const TEncodeResult R = Encode(u"ab\U0001F600", S);
  EXPECT_EQ(R.Failure, TFailure::frBadCharacter);
  EXPECT_EQ(R.BadCharacter, U'\U0001F600');
  EXPECT_EQ(R.BadIndex, 2);
  EXPECT_NE(FailureMessage(R, S).find("U+1F600"), std::string::npos);
  // Without Strict the filter drops it, as the window does.
  S.Strict = false;
  const TEncodeResult Kept = Encode(u"ab\U0001F600", S);
  ASSERT_TRUE(Kept.Ok());
  EXPECT_EQ(Kept.FilteredOut, 2);
  EXPECT_EQ(Kept.Used, 2);
}

TEST(EncodeReasons, LevelMessageNamesTheLevelsTheKindHas) {
  const TEncodeSettings S = Settings(RMQR, LEVEL_Q);
  const TEncodeResult R = Encode(u"1", S);
  EXPECT_EQ(R.Failure, TFailure::frNoSuchLevel);
  EXPECT_NE(FailureMessage(R, S).find("M, H"), std::string::npos);
}

// Segments and bits: an ECI header is a segment of its own, 12 bits in QR and 11 in rMQR; a
// structured-append header one of 20 bits.
TEST(EncodeSegments, HeadersAreSegments) {
  TEncodeSettings S = Settings(QR);
  S.Encoding = TQRCodeEncoding::qrUTF8NoBOM;
  S.Eci = true;
  S.StructuredAppend = TStructuredAppend{1, 3, 0x5A};
  const TEncodeResult R = Encode(u"\u00E9", S);
  ASSERT_TRUE(R.Ok());
  ASSERT_EQ(R.Segments.size(), 3u);
  EXPECT_EQ(R.Segments[0].Mode, TMode::qmStructuredAppend);
  EXPECT_EQ(R.Segments[0].Bits, 20);
  EXPECT_EQ(R.Segments[1].Mode, TMode::qmECI);
  EXPECT_EQ(R.Segments[1].Bits, 12);
  EXPECT_EQ(R.Segments[2].Mode, TMode::qmByte);
  EXPECT_EQ(R.Segments[2].Chars, 2);
  EXPECT_EQ(R.Segments[2].Bits, 4 + 8 + 16);
  EXPECT_EQ(R.DataBits, 20 + 12 + 28);

  TEncodeSettings Rect = Settings(RMQR);
  Rect.Encoding = TQRCodeEncoding::qrUTF8NoBOM;
  Rect.Eci = true;
  const TEncodeResult RR = Encode(u"\u00E9", Rect);
  ASSERT_TRUE(RR.Ok());
  ASSERT_EQ(RR.Segments.size(), 2u);
  EXPECT_EQ(RR.Segments[0].Bits, 11);
  // R11x27: 3-bit mode indicator, 3-bit byte count.
  EXPECT_EQ(RR.Segments[1].Bits, 3 + 3 + 16);
}

TEST(EncodeSegments, StructuredAppendHeaderBits) {
  // 0011, index 0001, total - 1 0010, parity 01011010, then 0001 (numeric) and the count.
  const std::vector<TRun> Runs = {{TMode::qmNumeric, 0, 1, 1}};
  const std::uint8_t Digit = '7';
  TSymbolShape Shape;
  ASSERT_TRUE(MakeShape(QR, 1, LEVEL_L, Shape));
  const TStructuredAppend SA{1, 3, 0x5A};
  std::vector<std::uint8_t> Data;
  WriteStream(Shape, Runs, &Digit, THeaders{false, &SA}, Data);
  // 0011 0001 | 0010 0101 | 1010 0001 | 0000 0000 | 01 0111 00 | 00...
  EXPECT_EQ(Data[0], 0x31);
  EXPECT_EQ(Data[1], 0x25);
  EXPECT_EQ(Data[2], 0xA1);
  EXPECT_EQ(Data[3], 0x00);
  EXPECT_EQ(Data[4], 0x5C);
}

// M1 and M3 end in a 4-bit data codeword: pad codewords fill the 8-bit positions and the last one
// is 0000 (ISO/IEC 18004 7.4.10), held in the upper half of its byte.
struct TPaddingCase {
  const char* Name;
  int Version;
  int Level;
  std::u16string Text;
  std::vector<std::uint8_t> Data;
};

class MicroPadding : public testing::TestWithParam<TPaddingCase> {};

TEST_P(MicroPadding, GoldenCodewords) {
  const TPaddingCase& C = GetParam();
  TSymbolShape Shape;
  ASSERT_TRUE(MakeShape(MICRO, C.Version, C.Level, Shape));
  std::vector<std::uint8_t> Bytes;
  const TTextForm Form = FormText(C.Text, 0, false, Bytes);
  const std::vector<TRun> Runs = {{Form.Mode, 0, static_cast<int>(Bytes.size()), Form.Used}};
  std::vector<std::uint8_t> Data;
  WriteStream(Shape, Runs, Bytes.data(), THeaders{}, Data);
  EXPECT_EQ(Data, C.Data);
}

INSTANTIATE_TEST_SUITE_P(
    HalfCodeword, MicroPadding,
    testing::Values(
        // M1 "1": count 001, 0001, terminator 000, zero fill; the 4-bit codeword 0000.
        TPaddingCase{"m1_one_digit", 1, LEVEL_NONE, u"1", {0x22, 0x00, 0x00}},
        // M1 "1234": 100 0001111011 0100, terminator 000 reaching the end exactly.
        TPaddingCase{"m1_four_digits", 1, LEVEL_NONE, u"1234", {0x83, 0xDA, 0x00}},
        // M1 "12345": 101 0001111011 0101101, 20 bits, no room for a terminator.
        TPaddingCase{"m1_full", 1, LEVEL_NONE, u"12345", {0xA3, 0xDA, 0xD0}},
        // M3-L "1": 00 00001 0001, terminator 0000000, zero fill, then 11101100 and 00010001 in
        // turn up to the tenth codeword and 0000 in the eleventh.
        TPaddingCase{"m3_one_digit",
                     3,
                     LEVEL_L,
                     u"1",
                     {0x02, 0x20, 0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x00}},
        // M2-L "12", for contrast: 0 0010 0001100, terminator 00000, zero fill, pads in every
        // position up to the fifth, which is a whole codeword.
        TPaddingCase{"m2_l_two_digits", 2, LEVEL_L, u"12", {0x10, 0xC0, 0x00, 0xEC, 0x11}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The two 18-bit format words of rMQR, computed here from ISO/IEC 23941 7.9: the level bit (M 0,
// H 1) and the 5-bit version indicator, 12 BCH bits of generator 0x1F25, XORed with
// 011111101010110010 beside the finder and 100000101001111011 beside the sub-finder; bit i at
// column 8 + i / 5, row 1 + i % 5 (the last three down column 11), and at column W - 8 + i / 5,
// row H - 6 + i % 5 (the last three along row H - 6 from column W - 5).
TEST(RMQRFormat, BothWordsOfEveryVersionAndLevel) {
  for (int Version = 1; Version <= 32; ++Version) {
    for (const int Level : {LEVEL_M, LEVEL_H}) {
      const TEncodeResult R = Encode(u"1", Settings(RMQR, Level, Version));
      ASSERT_TRUE(R.Ok());
      const std::uint32_t Data =
          (static_cast<std::uint32_t>(Level == LEVEL_H ? 32 : 0) | (Version - 1)) << 12;
      const int Word = static_cast<int>(Data) | Gf2Remainder(Data, 0x1F25);
      int Finder = 0;
      int SubFinder = 0;
      for (int I = 0; I < 18; ++I) {
        const bool A = I < 15 ? R.IsDark(8 + I / 5, 1 + I % 5) : R.IsDark(11, 1 + I - 15);
        const bool B = I < 15 ? R.IsDark(R.Width - 8 + I / 5, R.Height - 6 + I % 5)
                              : R.IsDark(R.Width - 5 + I - 15, R.Height - 6);
        Finder |= static_cast<int>(A) << I;
        SubFinder |= static_cast<int>(B) << I;
      }
      EXPECT_EQ(Finder, Word ^ 0b011111101010110010) << R.VersionName << " " << Level;
      EXPECT_EQ(SubFinder, Word ^ 0b100000101001111011) << R.VersionName << " " << Level;
    }
  }
}

// A given QR mask is used, and the format word says so.
TEST(EncodeMask, GivenQRMaskIsKept) {
  for (int Mask = 0; Mask < 8; ++Mask) {
    TEncodeSettings S = Settings(QR, LEVEL_Q);
    S.Mask = Mask;
    const TEncodeResult R = Encode(u"HELLO WORLD", S);
    ASSERT_TRUE(R.Ok());
    EXPECT_EQ(R.Mask, Mask);
    const int First[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                              {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
    int Word = 0;
    for (int I = 0; I < 15; ++I) {
      Word |= static_cast<int>(R.IsDark(First[I][0], First[I][1])) << I;
    }
    EXPECT_EQ(Word, FormatWord(0b11, Mask));
  }
}

// Micro QR's mask score on a hand-made 11 x 11 grid (ISO/IEC 18004 7.8.3.2): SUM1 counts the
// right edge and SUM2 the bottom edge, each without its timing module in row 0 or column 0.
//
//   column 10, rows 0..10:  1 1 1 1 0 0 0 0 0 0 1   SUM1 = 4 (row 0 is timing)
//   row 10, columns 0..10:  1 1 0 0 0 0 0 0 1 1 1   SUM2 = 4 (column 0 is timing)
// Score 16 x 4 + 4 = 68; one more dark module on the bottom edge makes it 16 x 4 + 5 = 69, and
// one more on the right edge then 16 x 5 + 5 = 85.
TEST(MicroMask, EdgeScore) {
  TPackedSymbol S;
  S.Reset(11);
  for (const int Y : {0, 1, 2, 3, 10}) {
    S.Set(10, Y);
  }
  for (const int X : {0, 1, 8, 9}) {
    S.Set(X, 10);
  }
  EXPECT_EQ(MicroMaskScore(S), 68);
  S.Set(5, 10);
  EXPECT_EQ(MicroMaskScore(S), 69);
  S.Set(10, 5);
  EXPECT_EQ(MicroMaskScore(S), 85);
}

struct TNameCase {
  TSymbolKind Kind;
  const char* Name;
  bool Valid;
  int Version;
  int Height;
};

TEST(EncodeVersionNames, ParseAndName) {
  const TNameCase Cases[] = {
      {QR, "1", true, 1, 0},          {QR, "40", true, 40, 0},       {QR, "41", false, 0, 0},
      {QR, "0", false, 0, 0},         {QR, "M1", false, 0, 0},       {QR, "", false, 0, 0},
      {MICRO, "M1", true, 1, 0},      {MICRO, "m4", true, 4, 0},     {MICRO, "3", true, 3, 0},
      {MICRO, "M5", false, 0, 0},     {RMQR, "R7x43", true, 1, 0},   {RMQR, "R11x27", true, 11, 0},
      {RMQR, "r17X139", true, 32, 0}, {RMQR, "R13x77", true, 20, 0}, {RMQR, "R11", true, 0, 11},
      {RMQR, "R8", false, 0, 0},      {RMQR, "R7x27", false, 0, 0},  {RMQR, "R19", false, 0, 0},
      {RMQR, "7x43", false, 0, 0},
  };
  for (const TNameCase& C : Cases) {
    int Version = -5;
    int Height = -5;
    EXPECT_EQ(ParseVersion(C.Kind, C.Name, Version, Height), C.Valid) << C.Name;
    if (C.Valid) {
      EXPECT_EQ(Version, C.Version) << C.Name;
      EXPECT_EQ(Height, C.Height) << C.Name;
      if (C.Version != 0) {
        int Again = 0;
        int AgainHeight = 0;
        ASSERT_TRUE(ParseVersion(C.Kind, VersionName(C.Kind, C.Version), Again, AgainHeight));
        EXPECT_EQ(Again, C.Version);
      }
    } else {
      EXPECT_EQ(Version, -5) << C.Name;
    }
  }
  EXPECT_EQ(VersionName(RMQR, 20), "R13x77");
  EXPECT_EQ(VersionName(MICRO, 3), "M3");
  EXPECT_EQ(VersionName(QR, 7), "7");
  EXPECT_EQ(VersionName(QR, 41), "");
}

// The rMQR sizes grow with the version within each height, and the automatic order is by area.
TEST(EncodeAutomatic, RMQRPicksTheSmallestArea) {
  // Texts of growing length: each symbol's area is the smallest of those that hold the text.
  for (int Length = 1; Length <= 150; Length += 7) {
    const std::u16string Text = Repeat(u"a", Length);
    const TEncodeResult R = Encode(Text, Settings(RMQR));
    if (!R.Ok()) {
      break;
    }
    for (int Version = 1; Version <= 32; ++Version) {
      const TEncodeResult Other = Encode(Text, Settings(RMQR, LEVEL_NONE, Version));
      if (Other.Ok()) {
        const int Area = Other.Width * Other.Height;
        EXPECT_TRUE(Area > R.Width * R.Height ||
                    (Area == R.Width * R.Height && Other.Height >= R.Height))
            << Length << " " << R.VersionName << " " << Other.VersionName;
      }
    }
  }
}

}  // namespace
}  // namespace qrcode

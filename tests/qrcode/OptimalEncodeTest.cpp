// SPDX-License-Identifier: MIT
// Encode with optimal segments and under Shift JIS: the data bits of every kind of symbol held to
// the independent exhaustive search (tests/support/SegmentOracle.h) at the version chosen, the
// version the smallest whose count widths and capacity take that many bits, Kanji packing worked
// by hand (ISO/IEC 18004 7.4.6), and the cases where optimal must equal single.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qrcode/Encode.h"
#include "qrcode/Segment.h"
#include "qrcode/ShiftJis.h"
#include "qrcode/SymbolShape.h"
#include "qrcode/TextForm.h"
#include "tests/support/SegmentOracle.h"

namespace qrcode {
namespace {

using tavolux::test::OracleFewestBits;
using tavolux::test::TOracleWidths;

// Count widths per version from ISO/IEC 18004 Tables 2 and 3 and ISO/IEC 23941 Table 3, written
// out here again so that the check does not lean on the encoder's tables.
TOracleWidths QRWidths(int Version) {
  if (Version <= 9) {
    return {"1-9", 4, 10, 9, 8, 8};
  }
  if (Version <= 26) {
    return {"10-26", 4, 12, 11, 16, 10};
  }
  return {"27-40", 4, 14, 13, 16, 12};
}

TOracleWidths MicroWidths(int Version) {
  const TOracleWidths W[4] = {
      {"M1", 0, 3, 0, 0, 0}, {"M2", 1, 4, 3, 0, 0}, {"M3", 2, 5, 4, 4, 3}, {"M4", 3, 6, 5, 5, 4}};
  return W[Version - 1];
}

TOracleWidths RMQRWidths(int Version) {
  // numeric, alphanumeric, byte, Kanji for R7x43 .. R17x139
  const int C[32][4] = {{4, 3, 3, 2}, {5, 5, 4, 3}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5},
                        {5, 5, 4, 3}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5}, {8, 7, 6, 6},
                        {4, 4, 3, 2}, {6, 5, 5, 4}, {7, 6, 5, 5}, {7, 6, 6, 5}, {8, 7, 6, 6},
                        {8, 7, 7, 6}, {5, 5, 4, 3}, {6, 6, 5, 5}, {7, 6, 6, 5}, {7, 7, 6, 6},
                        {8, 7, 7, 6}, {8, 8, 7, 7}, {7, 6, 6, 5}, {7, 7, 6, 5}, {8, 7, 7, 6},
                        {8, 7, 7, 6}, {9, 8, 7, 7}, {7, 6, 6, 5}, {8, 7, 6, 6}, {8, 7, 7, 6},
                        {8, 8, 7, 6}, {9, 8, 8, 7}};
  const int* R = C[Version - 1];
  return {"rMQR", 3, R[0], R[1], R[2], R[3]};
}

TOracleWidths WidthsOf(TSymbolKind Kind, int Version) {
  switch (Kind) {
    case TSymbolKind::skQR:
      return QRWidths(Version);
    case TSymbolKind::skMicroQR:
      return MicroWidths(Version);
    default:
      return RMQRWidths(Version);
  }
}

std::vector<std::uint8_t> ShiftJisBytes(const std::u16string& Text) {
  std::string Out;
  char32_t Bad = 0;
  EXPECT_TRUE(ToShiftJis(Text, Out, Bad));
  return std::vector<std::uint8_t>(Out.begin(), Out.end());
}

// Short random texts that mix runs of digits, upper-case letters and symbols of the alphanumeric
// set, lower-case letters and, under Shift JIS, Kanji and kana.
std::u16string MixedText(std::mt19937& R, bool Japanese) {
  static const std::u16string Pools[] = {u"0123456789", u"ABCDEFXYZ $%*+-./:", u"abcxyz!?@",
                                         u"\u65E5\u672C\u8A9E\u70B9\u8317", u"\u3042\u30AB\uFF71"};
  std::u16string Text;
  const int Runs = std::uniform_int_distribution<int>(1, 4)(R);
  for (int I = 0; I < Runs; ++I) {
    const std::u16string& Pool = Pools[std::uniform_int_distribution<int>(0, Japanese ? 4 : 2)(R)];
    const int Length = std::uniform_int_distribution<int>(1, 7)(R);
    for (int J = 0; J < Length; ++J) {
      Text += Pool[std::uniform_int_distribution<std::size_t>(0, Pool.size() - 1)(R)];
    }
  }
  return Text;
}

TEST(OptimalEncode, FewestBitsAtTheVersionChosen) {
  std::mt19937 R(20261216);
  for (int Round = 0; Round < 120; ++Round) {
    const bool Japanese = Round % 3 == 0;
    const std::u16string Text = MixedText(R, Japanese);
    const std::vector<std::uint8_t> Bytes =
        Japanese ? ShiftJisBytes(Text) : std::vector<std::uint8_t>(Text.begin(), Text.end());
    for (const TSymbolKind Kind :
         {TSymbolKind::skQR, TSymbolKind::skMicroQR, TSymbolKind::skRMQR}) {
      TEncodeSettings S;
      S.Kind = Kind;
      S.Encoding = Japanese ? TQRCodeEncoding::qrShiftJIS : TQRCodeEncoding::qrAuto;
      S.Segmentation = TSegmentation::sgOptimal;
      const TEncodeResult Result = Encode(Text, S);
      if (!Result.Ok()) {
        // Only Micro QR runs out of room for these texts.
        EXPECT_EQ(Kind, TSymbolKind::skMicroQR);
        continue;
      }
      const auto Fewest = OracleFewestBits(Bytes, WidthsOf(Kind, Result.Version), Japanese);
      EXPECT_EQ(Result.DataBits, Fewest.Bits)
          << Result.VersionName << " " << std::string(Bytes.begin(), Bytes.end());
      // Every smaller version of the automatic order either lacks the room or the modes.
      for (int Smaller = 1; Smaller < Result.Version; ++Smaller) {
        TEncodeSettings Given = S;
        Given.Version = Smaller;
        const TEncodeResult Other = Encode(Text, Given);
        if (Kind != TSymbolKind::skRMQR) {
          EXPECT_FALSE(Other.Ok()) << Result.VersionName << " " << Other.VersionName;
        } else if (Other.Ok()) {
          EXPECT_GE(Other.Width * Other.Height, Result.Width * Result.Height);
        }
      }
    }
  }
}

TEST(OptimalEncode, SplitsWhereItSaves) {
  // Alphanumeric alone: 4 + 9 + 6 x 11 + 6 = 85 bits... "ABC123456789" is 12 characters: 4 + 9 +
  // 66 = 79; split: ABC 4 + 9 + 17 = 30 and 123456789 4 + 10 + 30 = 44, 74 bits.
  TEncodeSettings S;
  S.Segmentation = TSegmentation::sgOptimal;
  const TEncodeResult R = Encode(u"ABC123456789", S);
  ASSERT_TRUE(R.Ok());
  ASSERT_EQ(R.Segments.size(), 2u);
  EXPECT_EQ(R.Segments[0].Mode, TMode::qmAlphanumeric);
  EXPECT_EQ(R.Segments[0].Chars, 3);
  EXPECT_EQ(R.Segments[0].Bits, 30);
  EXPECT_EQ(R.Segments[1].Mode, TMode::qmNumeric);
  EXPECT_EQ(R.Segments[1].Chars, 9);
  EXPECT_EQ(R.Segments[1].Bits, 44);
  EXPECT_EQ(R.DataBits, 74);
  S.Segmentation = TSegmentation::sgSingle;
  EXPECT_EQ(Encode(u"ABC123456789", S).DataBits, 79);
}

TEST(OptimalEncode, SameAsSingleUnderNumericAndAlphanumeric) {
  for (const TQRCodeEncoding Option :
       {TQRCodeEncoding::qrNumeric, TQRCodeEncoding::qrAlphanumeric}) {
    TEncodeSettings S;
    S.Encoding = Option;
    const TEncodeResult Single = Encode(u"ABC123456789", S);
    S.Segmentation = TSegmentation::sgOptimal;
    const TEncodeResult Optimal = Encode(u"ABC123456789", S);
    ASSERT_TRUE(Single.Ok() && Optimal.Ok());
    EXPECT_EQ(Optimal.Modules, Single.Modules);
    EXPECT_EQ(Optimal.Segments.size(), 1u);
    EXPECT_EQ(Optimal.DataBits, Single.DataBits);
  }
}

TEST(OptimalEncode, EmptyTextHasNoSegments) {
  // Under Auto the empty text is UTF-8 with its mark, three bytes; ISO-8859-1 has none.
  TEncodeSettings S;
  S.Encoding = TQRCodeEncoding::qrISO88591;
  S.Segmentation = TSegmentation::sgOptimal;
  const TEncodeResult R = Encode(u"", S);
  ASSERT_TRUE(R.Ok());
  EXPECT_TRUE(R.Segments.empty());
  EXPECT_EQ(R.DataBits, 0);
  EXPECT_EQ(R.VersionName, "1");
}

// Kanji mode, worked from ISO/IEC 18004 7.4.6: 点 is 935F in Shift JIS, 935F - 8140 = 121F,
// 12 x C0 + 1F = D9F; 茗 is E4AA, E4AA - C140 = 236A, 23 x C0 + 6A = 1AAA. In QR version 1:
// 1000, count 00000010, 0 1101 1001 1111, 1 1010 1010 1010, terminator 0000.
TEST(KanjiEncode, WorkedExample) {
  TEncodeSettings S;
  S.Encoding = TQRCodeEncoding::qrShiftJIS;
  const TEncodeResult R = Encode(u"\u70B9\u8317", S);
  ASSERT_TRUE(R.Ok());
  ASSERT_EQ(R.Segments.size(), 1u);
  EXPECT_EQ(R.Segments[0].Mode, TMode::qmKanji);
  EXPECT_EQ(R.Segments[0].Chars, 2);
  EXPECT_EQ(R.Segments[0].Bits, 4 + 8 + 26);

  std::vector<std::uint8_t> Bytes;
  const TTextForm Form = FormText(u"\u70B9\u8317", 6, false, Bytes);
  EXPECT_EQ(Form.Mode, TMode::qmKanji);
  EXPECT_EQ(Bytes, (std::vector<std::uint8_t>{0x93, 0x5F, 0xE4, 0xAA}));
  TSymbolShape Shape;
  ASSERT_TRUE(MakeShape(TSymbolKind::skQR, 1, LEVEL_L, Shape));
  std::vector<std::uint8_t> Data;
  WriteStream(Shape, {{TMode::qmKanji, 0, 4, 2}}, Bytes.data(), THeaders{}, Data);
  // 1000 0000 | 0010 0110 | 1100 1111 | 1110 1010 | 1010 1000 | 0000 ...
  const std::vector<std::uint8_t> Head(Data.begin(), Data.begin() + 6);
  EXPECT_EQ(Head, (std::vector<std::uint8_t>{0x80, 0x26, 0xCF, 0xEA, 0xA8, 0x00}));
}

TEST(KanjiEncode, SingleFallsBackToBytes) {
  TEncodeSettings S;
  S.Encoding = TQRCodeEncoding::qrShiftJIS;
  // A half-width katakana (one byte, B1) beside a Kanji: byte mode for all three bytes.
  const TEncodeResult R = Encode(u"\uFF71\u65E5", S);
  ASSERT_TRUE(R.Ok());
  ASSERT_EQ(R.Segments.size(), 1u);
  EXPECT_EQ(R.Segments[0].Mode, TMode::qmByte);
  EXPECT_EQ(R.Segments[0].Chars, 3);
  // Micro QR M3 and M4 have Kanji mode too.
  S.Kind = TSymbolKind::skMicroQR;
  const TEncodeResult M = Encode(u"\u65E5\u672C", S);
  ASSERT_TRUE(M.Ok());
  EXPECT_EQ(M.VersionName, "M3");
  EXPECT_EQ(M.Segments[0].Mode, TMode::qmKanji);
  EXPECT_EQ(M.Segments[0].Bits, 2 + 3 + 26);
}

TEST(KanjiEncode, CharacterOutsideShiftJisIsNamed) {
  TEncodeSettings S;
  S.Encoding = TQRCodeEncoding::qrShiftJIS;
  const TEncodeResult R = Encode(u"\u65E5\U0001F600", S);
  EXPECT_EQ(R.Failure, TFailure::frBadCharacter);
  EXPECT_EQ(R.BadCharacter, U'\U0001F600');
  EXPECT_EQ(R.BadIndex, 1);
  EXPECT_NE(FailureMessage(R, S).find("U+1F600"), std::string::npos);
}

}  // namespace
}  // namespace qrcode

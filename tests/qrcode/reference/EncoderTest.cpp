// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qrcode/Blocks.h"
#include "qrcode/MaskPenalty.h"
#include "qrcode/reference/Encoder.h"
#include "qrcode/reference/QRCode.h"
#include "tests/support/SymbolOracle.h"
#include "tests/support/TextOf.h"

namespace qrcode {
namespace {

constexpr int kAuto = 0, kNumeric = 1, kISO = 3, kUTF8 = 4, kUTF8BOM = 5;

struct Outcome {
  bool HasSymbol = false;
  bool EncoderError = false;
  TMode Mode = TMode::qmTerminator;
  int Version = -1;
  int Mask = -1;
  int Side = 0;
};

Outcome Encode(const std::u16string& Text, int Option, int LevelBits = 1, bool Eci = false) {
  TEncoder Encoder;
  TQRCode Record;
  Encoder.Encode(Text, Option, TErrorCorrectionLevel(LevelBits), Record, Eci);
  Outcome O;
  O.HasSymbol = Record.Matrix() != nullptr;
  O.EncoderError = Encoder.EncoderError();
  O.Mode = Record.Mode();
  O.Version = Record.Version();
  O.Mask = Record.MaskPattern();
  O.Side = O.HasSymbol ? Record.Matrix()->Width() : 0;
  return O;
}

// A text of N code units cycling through Alphabet.
using tavolux::test::Repeat;

TEST(Encode, ChoosesModeAndVersion) {
  const struct {
    std::u16string Text;
    int Option;
    TMode Mode;
    int Version;
  } Cases[] = {
      {u"", kAuto, TMode::qmByte, 1},  // the byte-order mark alone
      {u"", kNumeric, TMode::qmNumeric, 1},
      {u"https://www.example.com", kAuto, TMode::qmByte, 2},
      {u"01234567", kAuto, TMode::qmNumeric, 1},
      {u"HELLO WORLD", kAuto, TMode::qmAlphanumeric, 1},
      {Repeat(u"abc", 230), kISO, TMode::qmByte, 9},   // 8-bit count
      {Repeat(u"abc", 231), kISO, TMode::qmByte, 10},  // 16-bit count
      {Repeat(u"a", 2953), kISO, TMode::qmByte, 40},
      {Repeat(u"a", 2953), kUTF8, TMode::qmByte, 40},
      {Repeat(u"a", 2950), kUTF8BOM, TMode::qmByte, 40},
      {Repeat(u"0123456789", 7089), kAuto, TMode::qmNumeric, 40},
      {Repeat(u"ABC123 $%*+-./:", 4296), kAuto, TMode::qmAlphanumeric, 40},
      // Only the kept characters count: 7089 digits survive among letters.
      {Repeat(u"1a", 2 * 7089), kNumeric, TMode::qmNumeric, 40},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "option " << C.Option << ", " << C.Text.size() << " units");
    const Outcome O = Encode(C.Text, C.Option);
    ASSERT_TRUE(O.HasSymbol);
    EXPECT_FALSE(O.EncoderError);
    EXPECT_EQ(O.Mode, C.Mode);
    EXPECT_EQ(O.Version, C.Version);
    EXPECT_EQ(O.Side, 17 + 4 * C.Version);
    EXPECT_GE(O.Mask, 0);
    EXPECT_LE(O.Mask, 7);
  }
}

// The version choice at every level and with the ECI header, at the edges of version 1: a byte
// segment there holds (8 * data codewords - 4 - 8) / 8 bytes, one fewer behind an ECI header.
TEST(Encode, LevelsAndEciInTheVersionChoice) {
  const struct {
    int LevelBits;
    int Bytes;  // the most that version 1 holds without ECI
  } Levels[] = {{1, 17}, {0, 14}, {3, 11}, {2, 7}};
  for (const auto& L : Levels) {
    SCOPED_TRACE(testing::Message() << "level bits " << L.LevelBits);
    const std::u16string Fits = Repeat(u"a", L.Bytes);
    const std::u16string OneMore = Repeat(u"a", L.Bytes + 1);
    EXPECT_EQ(Encode(Fits, kUTF8, L.LevelBits).Version, 1);
    EXPECT_EQ(Encode(OneMore, kUTF8, L.LevelBits).Version, 2);
    // The header's 12 bits push the last byte out, for both UTF-8 forms.
    EXPECT_EQ(Encode(Repeat(u"a", L.Bytes - 1), kUTF8, L.LevelBits, true).Version, 1);
    EXPECT_EQ(Encode(Fits, kUTF8, L.LevelBits, true).Version, 2);
    // Behind the header the byte-order mark is left out: the UTF-8 form with the mark holds as
    // much as the one without.
    EXPECT_EQ(Encode(Repeat(u"a", L.Bytes - 1), kUTF8BOM, L.LevelBits, true).Version, 1);
    EXPECT_EQ(Encode(Fits, kUTF8BOM, L.LevelBits, true).Version, 2);
    // Automatic beyond ISO-8859-1 picks UTF-8, which gets the header, and so no mark.
    std::u16string Wide(1, u'\u0394');
    Wide += Repeat(u"a", L.Bytes - 3);
    EXPECT_EQ(Encode(Wide, kAuto, L.LevelBits, true).Version, 1);
    EXPECT_EQ(Encode(Wide + u"a", kAuto, L.LevelBits, true).Version, 2);
    // ISO-8859-1, numeric and alphanumeric data never get one.
    EXPECT_EQ(Encode(Fits, kISO, L.LevelBits, true).Version, 1);
    EXPECT_EQ(Encode(Fits, kAuto, L.LevelBits, true).Version, 1);
    EXPECT_EQ(Encode(Repeat(u"0", 3 * L.Bytes), kAuto, L.LevelBits, true).Mode, TMode::qmNumeric);
  }
}

TEST(Encode, TextsThatNoVersionHoldsGiveNoMatrix) {
  const struct {
    std::u16string Text;
    int Option;
  } Cases[] = {
      {Repeat(u"a", 2954), kISO},           {Repeat(u"a", 2954), kUTF8},
      {Repeat(u"a", 2951), kUTF8BOM},  // 2954 bytes with the mark
      {Repeat(u"0123456789", 7090), kAuto}, {Repeat(u"ABC123 $%*+-./:", 4297), kAuto},
      {Repeat(u"\u0394", 1477), kUTF8},  // 2954 bytes of UTF-8
      {Repeat(u"x", 20000), kAuto},
  };
  for (const auto& C : Cases) {
    const Outcome O = Encode(C.Text, C.Option);
    EXPECT_FALSE(O.HasSymbol) << C.Option << ", " << C.Text.size();
    EXPECT_TRUE(O.EncoderError);
    EXPECT_EQ(O.Version, -1);
    EXPECT_EQ(O.Mask, -1);
  }
}

TEST(Encode, RecordFieldsAfterSuccess) {
  TEncoder Encoder;
  TQRCode Record;
  const TErrorCorrectionLevel Level(1);
  Encoder.Encode(u"ABC", kAuto, Level, Record);
  ASSERT_NE(Record.Matrix(), nullptr);
  ASSERT_NE(Record.ECLevel(), nullptr);
  EXPECT_NE(Record.ECLevel(), &Level);  // the record keeps its own copy
  EXPECT_EQ(Record.ECLevel()->Bits(), 1);
  EXPECT_EQ(Record.MatrixWidth(), -1);
  EXPECT_EQ(Record.NumTotalBytes(), -1);
  EXPECT_EQ(Record.NumDataBytes(), -1);
  EXPECT_EQ(Record.NumECBytes(), -1);
  EXPECT_EQ(Record.NumRSBlocks(), -1);
  EXPECT_FALSE(Record.QRCodeError());
  for (int Y = 0; Y < 21; ++Y) {
    for (int X = 0; X < 21; ++X) {
      const int Cell = Record.Matrix()->Get(X, Y);
      ASSERT_TRUE(Cell == 0 || Cell == 1);
    }
  }
}

// Each build of a processor-specific routine: the one the encoder runs and the portable one,
// which runs where the processor lacks the instructions and must give the same results.
struct ECBuild {
  const char* Name;
  void (*Compute)(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC);
};

class ErrorCorrectionBuild : public ::testing::TestWithParam<ECBuild> {};

INSTANTIATE_TEST_SUITE_P(TunedParts, ErrorCorrectionBuild,
                         ::testing::Values(ECBuild{"Encoder", &ComputeECCodewords},
                                           ECBuild{"Portable", &ComputeECCodewordsPortable}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_P(ErrorCorrectionBuild, MatchesTheBlockRoutine) {
  std::mt19937 Random(7);
  std::uniform_int_distribution<int> Byte(0, 255);
  for (const int NumEC : {7, 10, 13, 15, 17, 18, 20, 22, 24, 26, 28, 30}) {
    for (const int NumData : {1, 9, 19, 55, 123}) {
      TByteArray Data(NumData);
      for (auto& B : Data) {
        B = static_cast<std::uint8_t>(Byte(Random));
      }
      TEncoder Encoder;
      const TByteArray Expected = Encoder.GenerateECBytes(Data, NumEC);
      TByteArray Actual(NumEC);
      GetParam().Compute(Data.data(), NumData, NumEC, Actual.data());
      EXPECT_EQ(Actual, Expected) << NumData << " + " << NumEC;
    }
  }
}

struct PenaltyBuild {
  const char* Name;
  TPenaltyFunction Score;  // nullptr: not in this build or not on this processor
};

class PackedPenaltyBuild : public ::testing::TestWithParam<PenaltyBuild> {};

INSTANTIATE_TEST_SUITE_P(
    TunedParts, PackedPenaltyBuild,
    ::testing::Values(PenaltyBuild{"Encoder", [](const TPackedSymbol& S,
                                                 int Limit) { return MaskPenalty(S, Limit); }},
                      PenaltyBuild{"Portable", &MaskPenaltyPortable},
                      PenaltyBuild{"HardwarePopcount", HardwarePopcountPenalty()}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The packed scoring against the four rules on a byte matrix, on random and on structured grids
// of every side from 1 to 177.
TEST_P(PackedPenaltyBuild, MatchesTheRules) {
  if (GetParam().Score == nullptr) {
    GTEST_SKIP() << "no population-count build on this processor";
  }
  std::mt19937 Random(99);
  for (int Side = 1; Side <= 177; Side += (Side < 30 ? 1 : 7)) {
    for (int Kind = 0; Kind < 4; ++Kind) {
      TByteMatrix Matrix(Side, Side);
      TPackedSymbol Packed;
      Packed.Reset(Side);
      for (int Y = 0; Y < Side; ++Y) {
        for (int X = 0; X < Side; ++X) {
          bool Dark = false;
          switch (Kind) {
            case 0:  // noise
              Dark = Random() & 1;
              break;
            case 1:  // long runs and blocks
              Dark = ((X / 7) + (Y / 5)) & 1;
              break;
            case 2:  // finder-like lines with light margins
              Dark = (X % 13 < 7) && ((0b1011101 >> (X % 13)) & 1) && (Y % 3 != 0);
              break;
            default:  // mostly dark
              Dark = (Random() % 10) != 0;
              break;
          }
          Matrix.SetBoolean(X, Y, Dark);
          if (Dark) {
            Packed.Set(X, Y);
          }
        }
      }
      EXPECT_EQ(GetParam().Score(Packed, INT_MAX), TEncoder::CalculateMaskPenalty(Matrix))
          << "side " << Side << ", kind " << Kind;
    }
  }
}

// The model keeps no state between encodings (caches of tables or generator polynomials, say):
// after other texts, modes, levels and a refusal, each made by a fresh encoder as the model
// wants, the text gives the same symbol again, of the version and with the function patterns of
// the independent oracle.
TEST(Encode, NoStateLeftBetweenEncodings) {
  const std::u16string Text = u"https://www.example.com/a?b=c";
  auto Make = [](const std::u16string& T, int Option, int LevelBits, TQRCode& Record) {
    TEncoder Encoder;
    Encoder.Encode(T, Option, TErrorCorrectionLevel(LevelBits), Record);
    return Encoder.EncoderError();
  };
  TQRCode First;
  ASSERT_FALSE(Make(Text, kAuto, 1, First));
  ASSERT_NE(First.Matrix(), nullptr);
  const int Version =
      tavolux::test::ExpectedVersion(tavolux::test::ExpectedPayload(Text, kAuto), 0);
  EXPECT_EQ(First.Version(), Version);
  const TByteMatrix& M = *First.Matrix();
  std::vector<std::vector<bool>> Grid(M.Width(), std::vector<bool>(M.Height()));
  for (int X = 0; X < M.Width(); ++X) {
    for (int Y = 0; Y < M.Height(); ++Y) {
      Grid[X][Y] = M.Get(X, Y) == 1;
    }
  }
  EXPECT_EQ(tavolux::test::FunctionPatternFault(Grid, Version, 0), "");

  TQRCode TooLong, Large, Digits;
  EXPECT_TRUE(Make(Repeat(u"a", 3000), kISO, 1, TooLong));
  EXPECT_FALSE(Make(Repeat(u"ab", 900), kISO, 2, Large));     // level H
  EXPECT_FALSE(Make(Repeat(u"7", 40), kNumeric, 0, Digits));  // level M
  TQRCode Again;
  ASSERT_FALSE(Make(Text, kAuto, 1, Again));
  ASSERT_NE(Again.Matrix(), nullptr);
  EXPECT_EQ(Again.Version(), First.Version());
  EXPECT_EQ(Again.Mode(), First.Mode());
  EXPECT_EQ(Again.MaskPattern(), First.MaskPattern());
  EXPECT_EQ(Again.Matrix()->GetArray(), First.Matrix()->GetArray());
}

}  // namespace
}  // namespace qrcode

// SPDX-License-Identifier: MIT
// The split into segments with the fewest bits, held to an exhaustive search of every split
// (tests/support/SegmentOracle.h) at the count widths of QR, Micro QR and rMQR, on a table of
// tricky texts and on seeded random ones, and to sums worked by hand where the count fields
// force a long run apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "qrcode/Segmentation.h"
#include "tests/support/RandomText.h"
#include "tests/support/SegmentOracle.h"

namespace qrcode {
namespace {

using tavolux::test::OracleCharacters;
using tavolux::test::OracleFewestBits;
using tavolux::test::OracleSegmentBits;
using tavolux::test::OracleTakes;
using tavolux::test::TOracleChar;
using tavolux::test::TOracleMode;
using tavolux::test::TOracleWidths;

// Mode indicator, then the count widths numeric, alphanumeric, byte, Kanji (ISO/IEC 18004 Tables 2
// and 3; ISO/IEC 23941 for rMQR).
const TOracleWidths WIDTHS[] = {
    {"QR 1-9", 4, 10, 9, 8, 8}, {"QR 10-26", 4, 12, 11, 16, 10}, {"QR 27-40", 4, 14, 13, 16, 12},
    {"M1", 0, 3, 0, 0, 0},      {"M2", 1, 4, 3, 0, 0},           {"M3", 2, 5, 4, 4, 3},
    {"M4", 3, 6, 5, 5, 4},      {"R7x43", 3, 4, 3, 3, 2},
};

TSegmentWidths ToWidths(const TOracleWidths& W) {
  return {W.Indicator, W.Numeric, W.Alphanumeric, W.Byte, W.Kanji};
}

std::vector<std::uint8_t> BytesOf(const std::string& S) {
  return {S.begin(), S.end()};
}

TOracleMode OracleModeOf(TMode Mode) {
  switch (Mode) {
    case TMode::qmNumeric:
      return TOracleMode::Numeric;
    case TMode::qmAlphanumeric:
      return TOracleMode::Alphanumeric;
    case TMode::qmKanji:
      return TOracleMode::Kanji;
    default:
      return TOracleMode::Byte;
  }
}

// Checks that the split of Bytes is one that the widths allow, that each run's figures are
// right, and that it takes the fewest bits that the exhaustive search finds, and of such splits
// one with the fewest runs.
void ExpectFewestBits(const std::vector<std::uint8_t>& Bytes, const TOracleWidths& W,
                      bool ShiftJis) {
  const std::vector<TSegmentRun> Runs =
      OptimalSegments(std::span<const std::uint8_t>(Bytes), ToWidths(W), ShiftJis);
  const tavolux::test::TOracleFewest Oracle = OracleFewestBits(Bytes, W, ShiftJis);
  const int Fewest = Oracle.Bits;
  // The two searches of the oracle agree with each other.
  ASSERT_EQ(tavolux::test::OracleFewestBitsQuadratic(Bytes, W, ShiftJis), Fewest);
  if (Fewest <= 0) {
    EXPECT_TRUE(Runs.empty()) << "no split exists, yet " << Runs.size() << " runs came back";
    return;
  }
  ASSERT_FALSE(Runs.empty()) << "a split of " << Fewest << " bits exists";
  const std::vector<TOracleChar> Chars = OracleCharacters(Bytes, ShiftJis);
  std::size_t Next = 0;  // next character to be covered
  int Total = 0;
  for (const TSegmentRun& R : Runs) {
    SCOPED_TRACE(testing::Message() << "run at byte " << R.Start);
    ASSERT_LT(Next, Chars.size());
    ASSERT_EQ(R.Start, Chars[Next].Start) << "runs must follow each other on character starts";
    ASSERT_TRUE(ShiftJis || R.Mode != TMode::qmKanji);
    const TOracleMode Mode = OracleModeOf(R.Mode);
    int Count = 0;
    int Length = 0;
    while (Length < R.Length && Next < Chars.size()) {
      EXPECT_TRUE(OracleTakes(Mode, Chars[Next])) << "byte " << Chars[Next].Start;
      Length += Chars[Next].Size;
      Count += Mode == TOracleMode::Byte ? Chars[Next].Size : 1;
      ++Next;
    }
    ASSERT_EQ(Length, R.Length) << "a run ends inside a character";
    EXPECT_EQ(R.Chars, Count);
    EXPECT_LE(Count, (1 << tavolux::test::OracleCountWidth(Mode, W)) - 1);
    EXPECT_EQ(R.Bits, OracleSegmentBits(Mode, Count, W));
    Total += R.Bits;
  }
  EXPECT_EQ(Next, Chars.size()) << "the runs leave the end uncovered";
  EXPECT_EQ(Total, TotalBits(Runs));
  EXPECT_EQ(Total, Fewest);
  EXPECT_EQ(static_cast<int>(Runs.size()), Oracle.Segments) << "of equal splits, the fewest runs";
  // A bound of exactly the minimum keeps the answer, one bit less rules every split out.
  const std::span<const std::uint8_t> Span(Bytes);
  EXPECT_EQ(TotalBits(OptimalSegments(Span, ToWidths(W), ShiftJis, Fewest)), Fewest);
  EXPECT_TRUE(OptimalSegments(Span, ToWidths(W), ShiftJis, Fewest - 1).empty());
}

struct TTextCase {
  const char* Name;
  std::string Bytes;
  bool ShiftJis;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TTextCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Shift JIS forms used below: 漢 8ABF, 字 8E9A, ア 8341 (its trail byte is the letter A),
// 玉 8BCA, 蹴 E4AA (in the second Kanji range).
const TTextCase TRICKY[] = {
    {"long_digits", "012345678901", false},
    {"digits_after_letters", "ABCDEF1234567890", false},
    {"digits_before_letters", "1234567ABC", false},
    {"letters_between_digits", "1234A5678", false},
    {"digits_in_lower_case", "a1234567b", false},
    {"three_digits_in_lower_case", "ab123cd", false},
    {"alphanumeric_in_lower_case", "abcDEFGHIJKLmn", false},
    {"alternating", "A1B2C3D4E5", false},
    {"url", "HTTPS://X.CO/a12345", false},
    {"lower_case_only", "hello world", false},
    {"symbols", "$%*+-./: ", false},
    {"latin1", "\xE9t\xE9 2024", false},
    {"utf8", "\xE2\x82\xAC 12345 \xE2\x82\xAC", false},
    {"nul_and_controls",
     std::string("\0\x01"
                 "12",
                 4),
     false},
    {"kanji", "\x8A\xBF\x8E\x9A", true},
    {"kanji_with_ascii",
     "\x8A\xBF"
     "AB12"
     "\x8E\x9A",
     true},
    {"kanji_between_digits",
     "123\x8B\xCA"
     "456",
     true},
    {"kanji_second_range",
     "\xE4\xAA\xE4\xAA"
     "x",
     true},
    {"kanji_trail_is_a_letter",
     "x\x83\x41"
     "B",
     true},
    {"kanji_trail_then_letters",
     "x\x83\x41"
     "BCDE",
     true},
    {"half_width_katakana",
     "\xB1\xB2"
     "12",
     true},
    {"lead_byte_with_bad_trail",
     "\x81\x20"
     "12",
     true},
    {"lead_byte_at_the_end", "AB\x81", true},
    {"kanji_bytes_without_shift_jis",
     "\x8A\xBF"
     "AB",
     false},
    {"lower_case_in_micro", "12a", false},
};

class SegmentationTricky : public testing::TestWithParam<TTextCase> {};

TEST_P(SegmentationTricky, FewestBitsAtEveryWidth) {
  const TTextCase& C = GetParam();
  for (const TOracleWidths& W : WIDTHS) {
    SCOPED_TRACE(W.Name);
    ExpectFewestBits(BytesOf(C.Bytes), W, C.ShiftJis);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, SegmentationTricky, testing::ValuesIn(TRICKY),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Texts drawn from pieces that make the choice hard: digits, letters of the alphanumeric set,
// lower case, bytes above 127 and Kanji pairs. Long enough for runs to outgrow the small count
// fields of Micro QR and rMQR.
TEST(Segmentation, FewestBitsOnRandomTexts) {
  const std::uint32_t Seed = tavolux::test::SeedFromEnvironment("TAVOLUX_SEGMENT_SEED", 20261216);
  SCOPED_TRACE(testing::Message() << "seed " << Seed << " (TAVOLUX_SEGMENT_SEED)");
  tavolux::test::TRandom R(Seed);
  const std::string Pieces[] = {"0", "7", "A",    "Z",        ":",       " ",
                                "a", "~", "\xE9", "\x8A\xBF", "\xE4\xAA"};
  for (int T = 0; T < 400; ++T) {
    // Some texts lean on one piece so that long runs occur.
    const int Favourite = tavolux::test::Uniform(R, 0, std::size(Pieces) - 1);
    std::string Text;
    const int Length = tavolux::test::Uniform(R, 1, 11);
    for (int I = 0; I < Length; ++I) {
      const bool Lean = tavolux::test::Uniform(R, 0, 1) == 0;
      Text += Pieces[Lean ? Favourite : tavolux::test::Uniform(R, 0, std::size(Pieces) - 1)];
    }
    const bool ShiftJis = T % 2 == 0;
    for (const TOracleWidths& W : WIDTHS) {
      SCOPED_TRACE(testing::Message() << W.Name << (ShiftJis ? ", Shift JIS" : "") << ", text "
                                      << testing::PrintToString(Text));
      ExpectFewestBits(BytesOf(Text), W, ShiftJis);
      if (testing::Test::HasFailure()) {
        return;
      }
    }
  }
}

// Longer texts, beyond the exhaustive search, against the quadratic search: runs of every kind
// long enough to cross many groups, and past the count caps of Micro QR and rMQR.
TEST(Segmentation, FewestBitsOnLongRandomTexts) {
  const std::uint32_t Seed = tavolux::test::SeedFromEnvironment("TAVOLUX_SEGMENT_SEED", 20261216);
  SCOPED_TRACE(testing::Message() << "seed " << Seed << " (TAVOLUX_SEGMENT_SEED)");
  tavolux::test::TRandom R(Seed);
  const std::string Pieces[] = {"0", "7", "A", ":", "a", "\xE9", "\x8A\xBF", "\x83\x41"};
  for (int T = 0; T < 40; ++T) {
    std::string Text;
    while (Text.size() < 300) {
      const std::string& Piece = Pieces[tavolux::test::Uniform(R, 0, std::size(Pieces) - 1)];
      for (int K = tavolux::test::Uniform(R, 1, 40); K > 0; --K) {
        Text += Piece;
      }
    }
    const std::vector<std::uint8_t> Bytes = BytesOf(Text);
    const bool ShiftJis = T % 2 == 0;
    for (const TOracleWidths& W : WIDTHS) {
      SCOPED_TRACE(testing::Message()
                   << W.Name << (ShiftJis ? ", Shift JIS" : "") << ", text " << T);
      const int Fewest = tavolux::test::OracleFewestBitsQuadratic(Bytes, W, ShiftJis);
      const std::vector<TSegmentRun> Runs = OptimalSegments(Bytes, ToWidths(W), ShiftJis);
      EXPECT_EQ(Runs.empty() ? -1 : TotalBits(Runs), Fewest);
      if (testing::Test::HasFailure()) {
        return;
      }
    }
  }
}

// Where the shape of the answer is plain, it is written out: mode, first byte, length.
struct TSplitCase {
  const char* Name;
  std::string Bytes;
  bool ShiftJis;
  std::vector<std::tuple<TMode, int, int>> Runs;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TSplitCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class SegmentationSplit : public testing::TestWithParam<TSplitCase> {};

TEST_P(SegmentationSplit, AtQrVersionsOneToNine) {
  const TSplitCase& C = GetParam();
  const std::vector<std::uint8_t> Bytes = BytesOf(C.Bytes);
  const std::vector<TSegmentRun> Runs =
      OptimalSegments(std::span<const std::uint8_t>(Bytes), ToWidths(WIDTHS[0]), C.ShiftJis);
  std::vector<std::tuple<TMode, int, int>> Got;
  for (const TSegmentRun& R : Runs) {
    Got.emplace_back(R.Mode, R.Start, R.Length);
  }
  EXPECT_EQ(Got, C.Runs);
}

constexpr TMode N = TMode::qmNumeric;
constexpr TMode A = TMode::qmAlphanumeric;
constexpr TMode B = TMode::qmByte;
constexpr TMode K = TMode::qmKanji;

INSTANTIATE_TEST_SUITE_P(
    Splits, SegmentationSplit,
    testing::Values(
        // Alphanumeric 6 (13 + 33) and numeric 10 (14 + 34): 94 bits, against 101 for one run.
        TSplitCase{"letters_then_digits", "ABCDEF1234567890", false, {{A, 0, 6}, {N, 6, 10}}},
        // Byte 1 (20), numeric 7 (14 + 24), byte 1 (20): 78 bits, against 84 for one run.
        TSplitCase{"digits_inside_bytes", "a1234567b", false, {{B, 0, 1}, {N, 1, 7}, {B, 8, 1}}},
        // Three digits are not worth a numeric header between bytes: one byte run of 7.
        TSplitCase{"few_digits_stay_bytes", "ab123cd", false, {{B, 0, 7}}},
        // 漢字 then AB12: Kanji 2 (12 + 26) and alphanumeric 4 (13 + 22).
        TSplitCase{"kanji_then_letters",
                   "\x8A\xBF\x8E\x9A"
                   "AB12",
                   true,
                   {{K, 0, 4}, {A, 4, 4}}},
        TSplitCase{"kanji_off_gives_bytes", "\x8A\xBF\x8E\x9A", false, {{B, 0, 4}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Runs longer than the count field counts, at QR versions 1-9, with sums worked by hand.
TEST(Segmentation, LongRunsAreSplitAtTheCountLimit) {
  const TSegmentWidths Qr1 = ToWidths(WIDTHS[0]);
  // 256 bytes: byte mode counts 255 at most, so two runs of 12 header bits each.
  const std::vector<std::uint8_t> Lower(256, 'a');
  std::vector<TSegmentRun> Runs = OptimalSegments(Lower, Qr1, false);
  EXPECT_EQ(Runs.size(), 2u);
  EXPECT_EQ(TotalBits(Runs), 2 * 12 + 256 * 8);
  // The same under a bound that leaves room for the split, and nothing one bit below it.
  EXPECT_EQ(TotalBits(OptimalSegments(Lower, Qr1, false, 2072)), 2072);
  EXPECT_TRUE(OptimalSegments(Lower, Qr1, false, 2071).empty());
  // Version 9 at level L holds 1856 bits: 256 bytes cannot fit, however split.
  EXPECT_TRUE(OptimalSegments(Lower, Qr1, false, 1856).empty());
  // 1024 digits: numeric counts 1023 at most. 1023 + 1 digits take 14 + 3410 and 14 + 4 bits;
  // 1021 + 3 take 14 + 3404 and 14 + 10: either way 3442.
  const std::vector<std::uint8_t> Digits(1024, '5');
  Runs = OptimalSegments(Digits, Qr1, false);
  EXPECT_EQ(Runs.size(), 2u);
  EXPECT_EQ(TotalBits(Runs), 3442);
  // 600 letters: alphanumeric counts 511 at most; 510 + 90 keeps every pair whole:
  // 13 + 2805 and 13 + 495.
  const std::vector<std::uint8_t> Letters(600, 'Q');
  Runs = OptimalSegments(Letters, Qr1, false);
  EXPECT_EQ(Runs.size(), 2u);
  EXPECT_EQ(TotalBits(Runs), 13 + 2805 + 13 + 495);
}

TEST(Segmentation, NothingToSplit) {
  EXPECT_TRUE(OptimalSegments({}, ToWidths(WIDTHS[0]), false).empty());
  // M1 holds digits only.
  const std::vector<std::uint8_t> Letter = BytesOf("1A");
  EXPECT_TRUE(OptimalSegments(Letter, ToWidths(WIDTHS[3]), false).empty());
}

}  // namespace
}  // namespace qrcode

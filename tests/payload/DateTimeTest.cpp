// SPDX-License-Identifier: MIT
// Event times as people type them: real dates only (the Gregorian leap years), and zones
// converted to UTC across midnight, month, leap-day and year ends.

#include <gtest/gtest.h>

#include <string>

#include "payload/DateTime.h"

using namespace tavolux::payload;

namespace {

// One row serves both outcomes: a filled Iso means the text must be read, an empty one that it
// must be refused with Problem.
struct TReadCase {
  const char* Text;
  // Written back by FormatIsoDateTime; empty when Text is refused.
  const char* Iso;
  // Unlike Iso, this form spells out the seconds even when they are zero: 18:00 gives 180000. The
  // closing Z appears just for times typed with a zone.
  const char* ICal;
  // Used only by refused rows; the default lets the rows with a wrong shape leave it out.
  TProblem Problem = TProblem::BadFormat;
};

// Offsets are subtracted: 12:00+23:59 is 12:01 on the day before, and 00:30+01 on March 1 falls on
// February 28 in 2027 but on February 29 in 2028. The range is checked after conversion too:
// 0001-01-01T00:30+01:00 would land in year 0 and 9999-12-31T23:30-01:00 in year 10000, so both
// are refused although the typed dates exist.
const TReadCase READ_CASES[] = {
    // floating times, as typed
    {"2026-12-24T18:00", "2026-12-24T18:00", "20261224T180000"},
    {"2026-12-24 18:00:05", "2026-12-24T18:00:05", "20261224T180005"},
    {"0001-01-01t00:00", "0001-01-01T00:00", "00010101T000000"},
    {"9999-12-31T23:59:59", "9999-12-31T23:59:59", "99991231T235959"},
    // February 29: leap years by 4, not by 100, again by 400
    {"2028-02-29T12:00", "2028-02-29T12:00", "20280229T120000"},
    {"2000-02-29T12:00", "2000-02-29T12:00", "20000229T120000"},
    {"2027-02-29T12:00", "", "", TProblem::OutOfRange},
    {"1900-02-29T12:00", "", "", TProblem::OutOfRange},
    {"2100-02-29T12:00", "", "", TProblem::OutOfRange},
    {"2026-02-30T12:00", "", "", TProblem::OutOfRange},
    {"2026-04-31T12:00", "", "", TProblem::OutOfRange},
    {"2026-13-01T12:00", "", "", TProblem::OutOfRange},
    {"2026-00-10T12:00", "", "", TProblem::OutOfRange},
    {"2026-01-00T12:00", "", "", TProblem::OutOfRange},
    {"0000-01-01T12:00", "", "", TProblem::OutOfRange},
    {"2026-01-01T24:00", "", "", TProblem::OutOfRange},
    {"2026-01-01T12:60", "", "", TProblem::OutOfRange},
    {"2026-01-01T12:00:60", "", "", TProblem::OutOfRange},
    // zones: local time minus the offset
    {"2026-12-24T18:00Z", "2026-12-24T18:00Z", "20261224T180000Z"},
    {"2026-12-24T18:00:30+01:00", "2026-12-24T17:00:30Z", "20261224T170030Z"},
    {"2026-12-31T23:30-02:00", "2027-01-01T01:30Z", "20270101T013000Z"},
    {"2027-01-01T02:00+05:30", "2026-12-31T20:30Z", "20261231T203000Z"},
    {"2028-03-01T00:30+0100", "2028-02-29T23:30Z", "20280229T233000Z"},
    {"2027-03-01T00:30+01", "2027-02-28T23:30Z", "20270228T233000Z"},
    {"2026-04-30T22:00-03", "2026-05-01T01:00Z", "20260501T010000Z"},
    {"2026-06-15T12:00-00:00", "2026-06-15T12:00Z", "20260615T120000Z"},
    {"2026-06-15T12:00+23:59", "2026-06-14T12:01Z", "20260614T120100Z"},
    {"0001-01-01T00:30+01:00", "", "", TProblem::OutOfRange},
    {"9999-12-31T23:30-01:00", "", "", TProblem::OutOfRange},
    {"2026-06-15T12:00+24:00", "", "", TProblem::OutOfRange},
    {"2026-06-15T12:00+01:60", "", "", TProblem::OutOfRange},
    // shapes
    {"", "", ""},
    {"2026-12-24", "", ""},
    {"2026-12-24T18", "", ""},
    {"2026-12-24T18:0", "", ""},
    {"26-12-24T18:00", "", ""},
    {"2026/12/24T18:00", "", ""},
    {"2026-12-24X18:00", "", ""},
    {"2026-12-24T18:00:5", "", ""},
    {"2026-12-24T18:00.5", "", ""},
    {"2026-12-24T18:00:00.5", "", ""},
    {"2026-12-24T18:00 ", "", ""},
    {"2026-12-24T18:00+1", "", ""},
    {"2026-12-24T18:00+01:0", "", ""},
    {"2026-12-24T18:00+01-00", "", ""},
    {"2026-12-24T18:00Zx", "", ""},
    {"+026-12-24T18:00", "", ""},
};

class ReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ReadTest, ReadsOrRefuses) {
  const TReadCase& Case = GetParam();
  const TResult<TDateTime> Time = ParseIsoDateTime("start", Case.Text);
  if (std::string(Case.Iso).empty()) {
    ASSERT_FALSE(Time) << FormatIsoDateTime(Time.Value());
    // Exactly one fault is expected, carrying the field name handed to the parser.
    ASSERT_EQ(Time.Errors().size(), 1u);
    EXPECT_EQ(Time.Errors()[0].Field, "start");
    EXPECT_EQ(Time.Errors()[0].Problem, Case.Problem) << Time.Message();
    return;
  }
  ASSERT_TRUE(Time) << Time.Message();
  EXPECT_EQ(FormatIsoDateTime(Time.Value()), Case.Iso);
  EXPECT_EQ(FormatICalDateTime(Time.Value()), Case.ICal);
  // Both written forms read back to the same time.
  const TResult<TDateTime> Iso = ParseIsoDateTime("start", Case.Iso);
  ASSERT_TRUE(Iso) << Iso.Message();
  // For a row with an offset, Iso is already in UTC, so equality requires that the parsed time
  // compares by its UTC value and not by the offset typed: 18:00:30+01:00 must equal 17:00:30Z.
  EXPECT_EQ(Iso.Value(), Time.Value());
  const TResult<TDateTime> ICal = ParseICalDateTime("start", Case.ICal);
  ASSERT_TRUE(ICal) << ICal.Message();
  EXPECT_EQ(ICal.Value(), Time.Value());
}

// Without a name generator the cases are numbered by their place in the table, so inserting a row
// renames the ones after it.
INSTANTIATE_TEST_SUITE_P(Iso8601, ReadTest, ::testing::ValuesIn(READ_CASES));

// Every day of 400 years (one whole Gregorian cycle) counted by hand, month by month, against
// the rule the code uses.
TEST(DaysInMonthTest, FourHundredYears) {
  int Days = 0;
  int Leap = 0;
  // Any 400 years in a row make a full cycle; this span has 100 multiples of 4, of which 2100,
  // 2200 and 2300 are not leap years while 2400 is, leaving 97.
  for (int Year = 2001; Year <= 2400; ++Year) {
    for (int Month = 1; Month <= 12; ++Month) {
      Days += DaysInMonth(Year, Month);
    }
    Leap += DaysInMonth(Year, 2) == 29 ? 1 : 0;
  }
  // 400 times 365 is 146000, plus the 97 leap days.
  EXPECT_EQ(Days, 146097);
  EXPECT_EQ(Leap, 97);
  EXPECT_EQ(DaysInMonth(2026, 4), 30);
  // A month outside 1 to 12 has zero days instead of being an error, so no day from 1 upwards fits
  // in it.
  EXPECT_EQ(DaysInMonth(2026, 0), 0);
  EXPECT_EQ(DaysInMonth(2026, 13), 0);
}

}  // namespace

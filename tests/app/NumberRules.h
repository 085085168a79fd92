// SPDX-License-Identifier: MIT
#pragma once

// The number rules of StrToIntDef as one table: the platform test holds StrToIntDef to it, and
// the window test holds the quiet-zone edit to it.

#include <QString>
#include <QtTest>
#include <limits>

namespace tavolux::test {

// The default the table is written for.
inline constexpr int NUMBER_DEFAULT = 4;

// Adds the columns Text and Number (what StrToIntDef(Text, NUMBER_DEFAULT) gives) and the rows.
inline void AddNumberRules() {
  // The columns must exist before the first row, and a test reads them by these exact names and
  // types, so its QFETCH lines have to say Text as QString and Number as int.
  QTest::addColumn<QString>("Text");
  QTest::addColumn<int>("Number");

  QTest::newRow("decimal") << "17" << 17;
  QTest::newRow("zero") << "0" << 0;
  QTest::newRow("leading zeros") << "0007" << 7;
  QTest::newRow("leading blanks") << "   12" << 12;
  QTest::newRow("plus") << "+12" << 12;
  QTest::newRow("minus") << "-12" << -12;
  QTest::newRow("blanks then sign") << "  -3" << -3;
  QTest::newRow("minus zero") << "-0" << 0;
  QTest::newRow("hundred") << "100" << 100;
  QTest::newRow("hundred and one") << "101" << 101;
  QTest::newRow("minus one") << "-1" << -1;
  QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
  QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
  // From here on a 4 means the text was refused and the default came back. No accepted text in the
  // table has the value 4, so the two cases can't be mixed up. The 4s are literals and must follow
  // NUMBER_DEFAULT if it changes.
  QTest::newRow("one above largest") << "2147483648" << 4;
  QTest::newRow("one below smallest") << "-2147483649" << 4;
  QTest::newRow("ten digits too many") << "21474836470" << 4;
  QTest::newRow("twelve nines") << "999999999999" << 4;
  // 4294967301 is 4294967296 + 5, so arithmetic kept to 32 bits would give 5 and look like a good
  // number.
  QTest::newRow("2^32 + 5 does not wrap to 5") << "4294967301" << 4;
  QTest::newRow("dollar hex") << "$A" << 10;
  QTest::newRow("x hex") << "x1f" << 31;
  QTest::newRow("X hex") << "X1F" << 31;
  QTest::newRow("x10") << "x10" << 16;
  QTest::newRow("0x hex") << "0x10" << 16;
  QTest::newRow("0X hex") << "0XfF" << 255;
  QTest::newRow("0x1F") << "0x1F" << 31;
  QTest::newRow("minus hex") << "-$A" << -10;
  QTest::newRow("blanks plus hex") << " +0x7" << 7;
  QTest::newRow("blank, then $7f") << " $7f" << 127;
  // Eight hex digits fill all 32 bits and are taken as a signed pattern, so they may pass the
  // largest int where decimal may not.
  QTest::newRow("hex all ones is -1") << "$FFFFFFFF" << -1;
  QTest::newRow("hex top bit") << "$80000000" << std::numeric_limits<int>::min();
  // The sign applies after the bits are read: $FFFFFFFF is -1, and the minus makes it 1.
  QTest::newRow("minus hex all ones") << "-$FFFFFFFF" << 1;
  // Nine digits, yet accepted: the value decides, not the length.
  QTest::newRow("hex leading zeros") << "$000000001" << 1;
  QTest::newRow("hex 33 bits") << "$100000000" << 4;
  QTest::newRow("33 hex bits do not wrap to 5") << "$100000005" << 4;
  QTest::newRow("empty") << "" << 4;
  QTest::newRow("blanks only") << "   " << 4;
  QTest::newRow("lone minus") << "-" << 4;
  QTest::newRow("lone dollar") << "$" << 4;
  QTest::newRow("lone 0x") << "0x" << 4;
  QTest::newRow("trailing blank") << "12 " << 4;
  QTest::newRow("blank after sign") << "- 5" << 4;
  QTest::newRow("two signs") << "+-5" << 4;
  QTest::newRow("decimal point") << "1.5" << 4;
  QTest::newRow("letters") << "abc" << 4;
  QTest::newRow("digits then letter") << "12a" << 4;
  QTest::newRow("hex digit in decimal") << "1F" << 4;
  QTest::newRow("bad hex digit") << "$G" << 4;
  QTest::newRow("tab is no blank") << "\t5" << 4;
  QTest::newRow("dollar after digits") << "1$" << 4;
  // U+0663 is a digit with the value 3 to Unicode, so a test by QChar::isDigit would let it
  // through; it has to be refused.
  QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << 4;
}

}  // namespace tavolux::test

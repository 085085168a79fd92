// SPDX-License-Identifier: MIT
#include "qrcode/QRCodeGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace qrcode {
namespace {

// The grid is indexed [column][row], the reverse of IsBlack(row, column). A symbol equal to its
// own transpose would hide a swap, so the checks use cells whose mirror differs.
TEST(GenerateQRCode, GridIsColumnsOfRows) {
  const T2DBooleanArray Grid = GenerateQRCode(u"https://www.example.com", 0);
  const int N = static_cast<int>(Grid.size());
  // 25 modules is version 2 (17 + 4 x 2). This is an ASSERT because the fixed indexes below rely
  // on the size.
  ASSERT_EQ(N, 25);
  for (const auto& Column : Grid) {
    ASSERT_EQ(static_cast<int>(Column.size()), N);
  }
  // The dark module sits at column 8, row N - 8; its mirror (column N - 8, row 8) is a
  // format cell, and the timing row 6 alternates along the columns.
  EXPECT_TRUE(Grid[8][N - 8]);
  // Between the finders the timing pattern is dark at even positions: columns 8 and 10 dark, 9
  // light.
  EXPECT_TRUE(Grid[8][6]);
  EXPECT_FALSE(Grid[9][6]);
  EXPECT_TRUE(Grid[10][6]);
  // Top-right finder: column N - 7 is dark for rows 0..6; column N - 8 (separator) is light.
  for (int R = 0; R < 7; ++R) {
    EXPECT_TRUE(Grid[N - 7][R]);
    EXPECT_FALSE(Grid[N - 8][R]);
  }
}

TEST(GenerateQRCode, TooLongGivesAnEmptyGrid) {
  // 2953 bytes is the most that version 40 holds in byte mode at level L, giving 177 = 17 + 4 x 40
  // modules. One more character fits no version, and the failure shows as an empty grid.
  EXPECT_TRUE(GenerateQRCode(std::u16string(2954, u'a'), 3).empty());
  EXPECT_EQ(GenerateQRCode(std::u16string(2953, u'a'), 3).size(), 177u);
}

// A new object holds no symbol, so its size is 0 and not even the quiet zone counts. Setting a
// property to the value it already has must not trigger encoding.
TEST(QRCodeGenerator, NewObject) {
  TQRCodeGenerator G;
  EXPECT_EQ(G.Data(), u"");
  EXPECT_EQ(G.Encoding(), TQRCodeEncoding::qrAuto);
  EXPECT_EQ(G.QuietZone(), 4);
  EXPECT_EQ(G.Rows(), 0);
  EXPECT_EQ(G.Columns(), 0);
  EXPECT_FALSE(G.IsBlack(0, 0));
  G.SetData(u"");  // no change, no symbol
  EXPECT_EQ(G.Rows(), 0);
  G.SetEncoding(TQRCodeEncoding::qrAuto);
  G.SetQuietZone(4);
  EXPECT_EQ(G.Rows(), 0);
}

// Each block starts from a new object, since only the first effective change shows the step from
// no symbol to one. The empty text is encoded too: 21 modules + 2 x 4 of quiet zone = 29.
TEST(QRCodeGenerator, AnyEffectiveChangeEncodesTheCurrentText) {
  {
    TQRCodeGenerator G;
    G.SetEncoding(TQRCodeEncoding::qrNumeric);
    EXPECT_EQ(G.Rows(), 29);  // the empty text, version 1, quiet zone 4
  }
  {
    TQRCodeGenerator G;
    G.SetQuietZone(0);
    EXPECT_EQ(G.Rows(), 21);
    EXPECT_TRUE(G.IsBlack(0, 0));
  }
  {
    TQRCodeGenerator G;
    G.SetData(u"hello");
    // Going back to the empty text is a change from "hello", so unlike SetData on a new object it
    // leaves a symbol.
    G.SetData(u"");
    EXPECT_EQ(G.Rows(), 29);
    EXPECT_EQ(G.Columns(), 29);
  }
}

// Widths 0 to 100 are accepted. A value outside is ignored rather than clamped, so the 4 set
// before stays after 101, -1 and INT_MIN.
TEST(QRCodeGenerator, QuietZoneBounds) {
  TQRCodeGenerator G;
  G.SetData(u"A");
  EXPECT_EQ(G.Rows(), 21 + 8);
  G.SetQuietZone(101);
  EXPECT_EQ(G.QuietZone(), 4);
  G.SetQuietZone(-1);
  EXPECT_EQ(G.QuietZone(), 4);
  G.SetQuietZone(INT_MIN);
  EXPECT_EQ(G.QuietZone(), 4);
  G.SetQuietZone(0);
  EXPECT_EQ(G.Rows(), 21);
  G.SetQuietZone(100);
  // 21 + 2 x 100.
  EXPECT_EQ(G.Rows(), 221);
  EXPECT_EQ(G.Columns(), 221);
}

// B passes through other symbols on its way, but the result must depend only on the final text,
// encoding and quiet zone.
TEST(QRCodeGenerator, SettersInAnyOrderGiveTheSameGrid) {
  TQRCodeGenerator A;
  A.SetData(u"Tavolux 123");
  A.SetEncoding(TQRCodeEncoding::qrAlphanumeric);
  A.SetQuietZone(2);
  TQRCodeGenerator B;
  B.SetQuietZone(2);
  EXPECT_EQ(B.Rows(), 25);  // the empty text first
  B.SetEncoding(TQRCodeEncoding::qrAlphanumeric);
  B.SetData(u"Tavolux 123");
  ASSERT_EQ(A.Rows(), B.Rows());
  // Runs one step past each edge, so the cells just outside are compared as well.
  for (int R = -1; R <= A.Rows(); ++R) {
    for (int C = -1; C <= A.Columns(); ++C) {
      ASSERT_EQ(A.IsBlack(R, C), B.IsBlack(R, C)) << R << "," << C;
    }
  }
}

TEST(QRCodeGenerator, IsBlackReadsTheSymbolInsideItsQuietZone) {
  for (const int Q : {0, 1, 4, 17}) {
    TQRCodeGenerator G;
    G.SetData(u"https://www.example.com");
    G.SetQuietZone(Q);
    // Rows counts the quiet zone on both sides; taking it off leaves the bare symbol's 25 modules.
    const int N = G.Rows() - 2 * Q;
    const T2DBooleanArray Grid = GenerateQRCode(u"https://www.example.com", 0);
    ASSERT_EQ(N, static_cast<int>(Grid.size()));
    EXPECT_TRUE(G.IsBlack(Q, Q));  // finder corner
    EXPECT_FALSE(G.IsBlack(Q + 1, Q + 1));
    EXPECT_TRUE(G.IsBlack(Q + 2, Q + 2));
    EXPECT_TRUE(G.IsBlack(Q + N - 8, Q + 8));  // dark module: row N - 8, column 8
    EXPECT_TRUE(G.IsBlack(Q + 6, Q + 8));      // horizontal timing pattern
    EXPECT_FALSE(G.IsBlack(Q + 6, Q + 9));
    for (int R = 0; R < G.Rows(); ++R) {
      for (int C = 0; C < G.Columns(); ++C) {
        const bool Inside = R >= Q && C >= Q && R < Q + N && C < Q + N;
        // Grid takes the column first. Inside must be tested before it, as the short circuit keeps
        // negative or too large indexes away from Grid.
        ASSERT_EQ(G.IsBlack(R, C), Inside && Grid[C - Q][R - Q]) << R << "," << C;
      }
    }
  }
}

// Column C is bit C % 64 of word C / 64, lowest bit leftmost, and the quiet zone is part of the
// row. With Q = 63 a row is 61 + 126 = 187 columns, so three words.
TEST(QRCodeGenerator, PackedRowsAgreeWithIsBlack) {
  // Quiet zones that put the symbol's words across word boundaries in every way.
  for (const int Q : {0, 1, 5, 63, 64, 65, 100}) {
    TQRCodeGenerator G;
    G.SetData(std::u16string(300, u'q'));  // version 11: 61 modules, a row of one word
    G.SetQuietZone(Q);
    if (Q == 5) {
      G.SetData(std::u16string(2000, u'Q'));  // version 40: three words a row
    }
    ASSERT_EQ(G.RowWords(), (G.Columns() + 63) / 64);
    // A row outside the symbol and its quiet zone gives a null pointer, not a blank row.
    EXPECT_EQ(G.RowBits(-1), nullptr);
    EXPECT_EQ(G.RowBits(G.Rows()), nullptr);
    for (int R = 0; R < G.Rows(); ++R) {
      const std::uint64_t* Bits = G.RowBits(R);
      ASSERT_NE(Bits, nullptr);
      // Goes to the end of the last word, not just to Columns(), because the unused high bits must
      // be zero too.
      for (int C = 0; C < 64 * G.RowWords(); ++C) {
        const bool Packed = (Bits[C / 64] >> (C % 64)) & 1u;
        ASSERT_EQ(Packed, C < G.Columns() && G.IsBlack(R, C))
            << "quiet " << Q << " at " << R << "," << C;
      }
    }
  }
}

TEST(QRCodeGenerator, IsBlackIsSafeForEveryIntPair) {
  TQRCodeGenerator G;
  G.SetData(u"x");
  G.SetQuietZone(100);
  // With a quiet zone of 100 the symbol covers 100 to 120 and the whole square ends at 220, so the
  // values sit on both sides of these edges. At the ends of int, a plain signed R - 100 or R + 1
  // would overflow.
  const int Values[] = {INT_MIN, INT_MIN + 1, -101, -1,  0,           99,
                        100,     120,         220,  221, INT_MAX - 1, INT_MAX};
  for (const int R : Values) {
    for (const int C : Values) {
      const bool Dark = G.IsBlack(R, C);
      if (R < 100 || C < 100 || R >= 121 || C >= 121) {
        EXPECT_FALSE(Dark) << R << "," << C;
      }
    }
  }
  TQRCodeGenerator Empty;
  EXPECT_FALSE(Empty.IsBlack(INT_MAX, INT_MIN));
}

// 8000 digits exceed the 7089 that version 40 holds at level L. No modules remain, only the quiet
// zone: 2 x 4 = 8 each way, unlike the 0 of a new object.
TEST(QRCodeGenerator, TooLongTextGivesABlankSquareOfQuietZone) {
  TQRCodeGenerator G;
  G.SetData(std::u16string(8000, u'7'));
  EXPECT_EQ(G.Rows(), 8);
  EXPECT_EQ(G.Columns(), 8);
  for (int R = 0; R < 8; ++R) {
    for (int C = 0; C < 8; ++C) {
      EXPECT_FALSE(G.IsBlack(R, C));
    }
  }
  G.SetData(u"7");  // back to a text that fits
  // The failure does not stick: the next text that fits gives 21 + 8 again.
  EXPECT_EQ(G.Rows(), 29);
}

}  // namespace
}  // namespace qrcode

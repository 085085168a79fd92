// SPDX-License-Identifier: MIT
// The front object's level and ECI settings and its description of the symbol it holds.

#include <gtest/gtest.h>

#include "qrcode/QRCodeGenerator.h"

namespace {

using qrcode::TMode;
using qrcode::TQRCodeEncoding;
using qrcode::TQRCodeGenerator;

TEST(GeneratorSettings, NewObjectDescribesNothing) {
  const TQRCodeGenerator G;
  EXPECT_EQ(G.Level(), qrcode::LEVEL_L);
  EXPECT_FALSE(G.Eci());
  EXPECT_EQ(G.Description().Mode, TMode::qmTerminator);
  EXPECT_EQ(G.Rows(), 0);
}

TEST(GeneratorSettings, LevelChangesTheSymbol) {
  TQRCodeGenerator G;
  G.SetQuietZone(0);
  G.SetData(u"HELLO WORLD HELLO");  // 17 characters: version 1 at L (25), version 2 at H (10)
  EXPECT_EQ(G.Rows(), 21);
  G.SetLevel(qrcode::LEVEL_H);
  EXPECT_EQ(G.Level(), qrcode::LEVEL_H);
  EXPECT_EQ(G.Rows(), 25);
  EXPECT_EQ(G.Description().Version, 2);
  EXPECT_EQ(G.Description().Capacity, 20);  // 2-H holds 20 alphanumeric characters
  G.SetLevel(4);
  G.SetLevel(-1);
  EXPECT_EQ(G.Level(), qrcode::LEVEL_H);
  EXPECT_EQ(G.Rows(), 25);
  G.SetLevel(qrcode::LEVEL_L);
  EXPECT_EQ(G.Rows(), 21);
}

TEST(GeneratorSettings, LevelIsReadFromTheGrid) {
  // The front object's modules are those of GenerateQRCode at the same level.
  TQRCodeGenerator G;
  G.SetQuietZone(0);
  G.SetData(u"https://example.com/a");
  G.SetLevel(qrcode::LEVEL_Q);
  const auto Grid = qrcode::GenerateQRCode(u"https://example.com/a", 0, qrcode::LEVEL_Q);
  ASSERT_EQ(G.Rows(), static_cast<int>(Grid.size()));
  for (int C = 0; C < G.Columns(); ++C) {
    for (int R = 0; R < G.Rows(); ++R) {
      ASSERT_EQ(G.IsBlack(R, C), Grid[C][R]) << R << ", " << C;
    }
  }
}

TEST(GeneratorSettings, EciChangesUtf8DataOnly) {
  TQRCodeGenerator G;
  G.SetData(std::u16string(17, u'x'));  // 17 bytes fill version 1-L without ECI
  G.SetEncoding(TQRCodeEncoding::qrUTF8NoBOM);
  EXPECT_EQ(G.Description().Version, 1);
  G.SetEci(true);
  EXPECT_TRUE(G.Eci());
  EXPECT_TRUE(G.Description().Eci);
  EXPECT_EQ(G.Description().Version, 2);
  EXPECT_EQ(G.Rows(), 25 + 8);
  G.SetEncoding(TQRCodeEncoding::qrISO88591);
  EXPECT_FALSE(G.Description().Eci);
  EXPECT_EQ(G.Description().Version, 1);
}

TEST(GeneratorSettings, DescriptionFollowsEveryChange) {
  TQRCodeGenerator G;
  G.SetData(u"a1b2");
  G.SetEncoding(TQRCodeEncoding::qrNumeric);
  const qrcode::TDescription& D = G.Description();
  EXPECT_EQ(D.Mode, TMode::qmNumeric);
  EXPECT_EQ(D.Version, 1);
  EXPECT_EQ(D.Side, 21);
  EXPECT_EQ(D.Used, 2);
  EXPECT_EQ(D.FilteredOut, 2);
  EXPECT_EQ(D.Capacity, 41);
  EXPECT_EQ(D.MaxCapacity, 7089);
  // A quiet-zone change keeps the symbol and its figures.
  G.SetQuietZone(10);
  EXPECT_EQ(G.Description().Used, 2);
  EXPECT_EQ(G.Rows(), 41);
  // A text that no version holds: no symbol, the figures say why.
  G.SetData(std::u16string(7090, u'1'));
  EXPECT_EQ(G.Rows(), 20);
  EXPECT_EQ(G.Description().Mode, TMode::qmNumeric);
  EXPECT_EQ(G.Description().Version, 0);
  EXPECT_EQ(G.Description().Side, 0);
  EXPECT_EQ(G.Description().Capacity, 0);
  EXPECT_EQ(G.Description().Used, 7090);
  EXPECT_EQ(G.Description().MaxCapacity, 7089);
}

}  // namespace

// SPDX-License-Identifier: MIT
// Shift JIS and Kanji mode: the generated table held to the system's converter over the whole
// basic plane, the text conversion and its error report, and the 13-bit Kanji values worked by
// hand from ISO/IEC 18004 7.4.6.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "qrcode/ShiftJis.h"

#if __has_include(<iconv.h>)
#include <iconv.h>
#define TAVOLUX_HAVE_ICONV 1
#endif

namespace qrcode {
namespace {

#ifdef TAVOLUX_HAVE_ICONV
// One code point through glibc's SHIFT_JIS converter: its bytes as lead * 256 + trail (or one
// byte), -1 when the converter refuses it.
class TIconvShiftJis {
 public:
  TIconvShiftJis()
      : FHandle(iconv_open("SHIFT_JIS", "UTF-32LE")), FBack(iconv_open("UTF-32LE", "SHIFT_JIS")) {}
  ~TIconvShiftJis() {
    if (FHandle != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(FHandle);
    }
    if (FBack != reinterpret_cast<iconv_t>(-1)) {
      iconv_close(FBack);
    }
  }
  TIconvShiftJis(const TIconvShiftJis&) = delete;
  TIconvShiftJis& operator=(const TIconvShiftJis&) = delete;

  bool Usable() const {
    return FHandle != reinterpret_cast<iconv_t>(-1) && FBack != reinterpret_cast<iconv_t>(-1);
  }

  // The code point that a reader decoding Shift JIS as glibc does (zbar does) shows for a form;
  // -1 when it shows none or several.
  long Decode(int Form) {
    char In[2] = {static_cast<char>(Form > 0xFF ? Form >> 8 : Form),
                  static_cast<char>(Form & 0xFF)};
    char Out[8] = {};
    char* InPtr = In;
    char* OutPtr = Out;
    std::size_t InLeft = Form > 0xFF ? 2 : 1;
    std::size_t OutLeft = sizeof Out;
    iconv(FBack, nullptr, nullptr, nullptr, nullptr);
    if (iconv(FBack, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1) ||
        sizeof Out - OutLeft != 4) {
      return -1;
    }
    const auto Byte = [&](int I) { return static_cast<long>(static_cast<unsigned char>(Out[I])); };
    return Byte(0) | Byte(1) << 8 | Byte(2) << 16 | Byte(3) << 24;
  }

  int Convert(char32_t CodePoint) {
    char In[4] = {static_cast<char>(CodePoint & 0xFF), static_cast<char>((CodePoint >> 8) & 0xFF),
                  static_cast<char>((CodePoint >> 16) & 0xFF), static_cast<char>(CodePoint >> 24)};
    char Out[8] = {};
    char* InPtr = In;
    char* OutPtr = Out;
    std::size_t InLeft = sizeof In;
    std::size_t OutLeft = sizeof Out;
    iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
    if (iconv(FHandle, &InPtr, &InLeft, &OutPtr, &OutLeft) == static_cast<std::size_t>(-1)) {
      return -1;
    }
    const auto Byte = [&](int I) { return static_cast<int>(static_cast<unsigned char>(Out[I])); };
    switch (sizeof Out - OutLeft) {
      case 1:
        return Byte(0);
      case 2:
        return Byte(0) * 256 + Byte(1);
      default:
        return -2;  // a form that Shift JIS does not have
    }
  }

 private:
  iconv_t FHandle;
  iconv_t FBack;
};

TEST(ShiftJisTable, AgreesWithIconvOverTheBasicPlane) {
  TIconvShiftJis Iconv;
  if (!Iconv.Usable()) {
    GTEST_SKIP() << "iconv has no SHIFT_JIS";
  }
  int Mapped = 0;
  for (char32_t C = 0; C <= 0xFFFF; ++C) {
    if (C >= 0xD800 && C <= 0xDFFF) {
      EXPECT_EQ(ShiftJisOf(C), -1) << std::hex << "U+" << static_cast<int>(C);
      continue;
    }
    const int Ours = ShiftJisOf(C);
    const int Theirs = Iconv.Convert(C);
    if (Ours >= 0) {
      ASSERT_EQ(Ours, Theirs) << std::hex << "U+" << static_cast<int>(C);
      // Read back as the character typed, and never through the bytes that readers read two
      // ways: 5C (\ or the yen sign) and 7E (~ or the overline).
      EXPECT_EQ(Iconv.Decode(Ours), static_cast<long>(C))
          << std::hex << "U+" << static_cast<int>(C);
      EXPECT_TRUE(Ours != 0x5C && Ours != 0x7E) << std::hex << "U+" << static_cast<int>(C);
      ++Mapped;
    } else if (Theirs >= 0) {
      // Refused only where a reader would show another character.
      EXPECT_TRUE(Theirs == 0x5C || Theirs == 0x7E || Iconv.Decode(Theirs) != static_cast<long>(C))
          << std::hex << "U+" << static_cast<int>(C) << " refused";
    }
  }
  // JIS X 0201 (128 + 63) and JIS X 0208 (6879), and the few code points iconv folds onto them:
  // a table that lost whole pages would still agree where it maps.
  EXPECT_GT(Mapped, 7000);
}
#endif

TEST(ShiftJisTable, KnownForms) {
  struct TCase {
    char32_t CodePoint;
    int Form;
  };
  // From the JIS X 0208 code chart (row-cell to Shift JIS worked by hand) and JIS X 0201.
  const TCase Cases[] = {
      {U'A', 0x41},
      {0x00A2, 0x8191},  // cent sign, row 1 cell 81
      // 5C and 7E: the yen sign and the overline in JIS X 0201 Roman, \ and ~ in ASCII.
      {U'\\', -1},
      {0x00A5, -1},
      {U'~', -1},
      {0x203E, -1},
      {0xFFE0, -1},      // full-width cent sign: 8191 reads as U+00A2
      {0xFF71, 0xB1},    // half-width katakana A
      {0x3000, 0x8140},  // ideographic space, row 1 cell 1
      {0x30A2, 0x8341},  // katakana A, row 5 cell 2
      {0x4E9C, 0x889F},  // first level-1 kanji, row 16 cell 1
      {0x7199, 0xEAA4},  // last JIS X 0208 character, row 84 cell 6
      {0x2460, -1},      // circled digit one: a code page 932 extension
      {0x00E9, -1},
      {0x1F600, -1},
      {0x110000, -1},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(ShiftJisOf(C.CodePoint), C.Form) << std::hex << static_cast<int>(C.CodePoint);
  }
}

struct TTextCase {
  const char* Name;
  std::u16string Text;
  bool Ok;
  std::string Form;  // the whole form, or the part before the bad character
  char32_t BadChar;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TTextCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class ShiftJisText : public testing::TestWithParam<TTextCase> {};

TEST_P(ShiftJisText, FormAndFirstBadCharacter) {
  const TTextCase& C = GetParam();
  std::string Out = "left over";
  char32_t Bad = 0;
  EXPECT_EQ(ToShiftJis(C.Text, Out, Bad), C.Ok);
  EXPECT_EQ(Out, C.Form);
  if (!C.Ok) {
    EXPECT_EQ(Bad, C.BadChar);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftJisText,
    testing::Values(TTextCase{"empty", u"", true, "", 0},
                    TTextCase{"ascii_and_kanji", u"QR\u30B3\u30FC\u30C9", true,
                              "QR\x83\x52\x81\x5B\x83\x68", 0},
                    TTextCase{"half_width_katakana", u"\uFF71\uFF72", true, "\xB1\xB2", 0},
                    TTextCase{"first_bad_reported", u"a\u00E9\u00E8", false, "a", 0x00E9},
                    TTextCase{"backslash_refused", u"C:\\dir\\\u65E5\u672C", false, "C:", U'\\'},
                    TTextCase{"yen_refused", u"\u65E5\u00A5100", false, "\x93\xFA", 0x00A5},
                    TTextCase{"tilde_refused", u"~user", false, "", U'~'},
                    TTextCase{"pair_outside_the_plane", u"x\U0001F600", false, "x", 0x1F600},
                    TTextCase{"unpaired_high_surrogate",
                              u"1\xD83D"
                              u"2",
                              false, "1", 0xD83D},
                    TTextCase{"unpaired_low_surrogate", u"\xDE00", false, "", 0xDE00}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TKanjiCase {
  std::uint8_t First;
  std::uint8_t Second;
  bool Kanji;
  std::uint16_t Value;
};

// Values worked by hand: 935F - 8140 = 121F, 12 * C0 + 1F = D9F (the example of ISO/IEC 18004
// 7.4.6); E4AA - C140 = 236A, 23 * C0 + 6A = 1AAA (its second example).
TEST(Kanji, RangesAndValues) {
  const TKanjiCase Cases[] = {
      {0x93, 0x5F, true, 0x0D9F}, {0xE4, 0xAA, true, 0x1AAA},
      {0x81, 0x40, true, 0x0000},  // first of the first range
      {0x81, 0x7E, true, 0x003E}, {0x81, 0x80, true, 0x0040},
      {0x81, 0xFC, true, 0x00BC}, {0x82, 0x40, true, 0x00C0},
      {0x9F, 0xFC, true, 0x173C},  // 1EBC: 1E * C0 + BC
      {0xE0, 0x40, true, 0x1740},  // 1F00: 1F * C0
      {0xEB, 0xBF, true, 0x1FFF},  // 2A7F: 2A * C0 + 7F, the largest 13-bit value
      {0x81, 0x3F, false, 0},     {0x81, 0x7F, false, 0},  // trail byte gaps
      {0x81, 0xFD, false, 0},     {0x80, 0x40, false, 0},  // below the first lead
      {0xA0, 0x40, false, 0},     {0xDF, 0x80, false, 0},  // between the ranges
      {0xEB, 0xC0, false, 0},     {0xEC, 0x40, false, 0},  // past the second range
      {0x41, 0x42, false, 0},
  };
  for (const TKanjiCase& C : Cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << static_cast<int>(C.First) << ' ' << static_cast<int>(C.Second));
    EXPECT_EQ(IsKanjiPair(C.First, C.Second), C.Kanji);
    EXPECT_EQ(KanjiValue(C.First, C.Second), C.Value);
  }
}

// Every double-byte character of JIS X 0208 lies in the two ranges that Kanji mode takes.
TEST(Kanji, EveryDoubleByteFormIsAKanjiPair) {
  for (char32_t C = 0; C <= 0xFFFF; ++C) {
    const int Form = ShiftJisOf(C);
    if (Form > 0xFF) {
      EXPECT_TRUE(
          IsKanjiPair(static_cast<std::uint8_t>(Form >> 8), static_cast<std::uint8_t>(Form & 0xFF)))
          << std::hex << static_cast<int>(C);
    }
  }
}

}  // namespace
}  // namespace qrcode

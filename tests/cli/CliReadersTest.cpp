// SPDX-License-Identifier: MIT
// Codes that every reader shows as they were typed: texts and payloads in several scripts, made
// by tavolux-cli in the forms that carry a character set readers need not guess (plain ASCII,
// UTF-8 behind ECI 26), read back by zbar and by jsQR, which must both show exactly the text.
// --verify holds a code to what zbar shows, and Shift JIS refuses what readers show otherwise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/Readers.h"
#include "tests/support/TempFolder.h"

using namespace tavolux;

namespace {

test::TCliResult Cli(const std::vector<std::string>& Arguments, const std::string& Folder) {
  return test::RunProgram(TAVOLUX_CLI, Arguments, "", Folder);
}

struct TShownCase {
  const char* Name;
  std::vector<std::string> Arguments;  // everything but -o
  std::string Shown;                   // what a reader must show, as the user typed it
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TShownCase& C, std::ostream* Out) {
  *Out << C.Name;
}

const TShownCase SHOWN_CASES[] = {
    // Composed payloads: ASCII as it is, anything else as UTF-8 behind ECI 26.
    {"WifiLatin",
     {"--compose", "wifi", "ssid=Café Guests", "password=tea;time"},
     "WIFI:T:WPA;S:Café Guests;P:tea\\;time;;"},
    {"WifiAscii",
     {"--compose", "wifi", "ssid=Home", "password=secret"},
     "WIFI:T:WPA;S:Home;P:secret;;"},
    {"ContactGermanAndGreek",
     {"--compose", "contact", "name=Jürgen Groß", "org=Ελληνική Εταιρεία"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Groß;Jürgen;;;\r\nFN:Jürgen Groß\r\n"
     "ORG:Ελληνική Εταιρεία\r\nEND:VCARD\r\n"},
    {"EventCjkAndCyrillic",
     {"--compose", "event", "summary=会議 Встреча", "start=2026-12-24T18:00",
      "location=Café Zürich"},
     "BEGIN:VEVENT\r\nSUMMARY:会議 Встреча\r\nDTSTART:20261224T180000\r\n"
     "LOCATION:Café Zürich\r\nEND:VEVENT\r\n"},
    {"SmsArabicAndEmoji",
     {"--compose", "sms", "number=+34600123456", "message=مرحبا 👋"},
     "SMSTO:+34600123456:مرحبا 👋"},
    // --eci under auto: the designator, and no byte-order mark for a reader to show.
    {"EciAutoLink", {"--eci", "https://example.com/Δelta"}, "https://example.com/Δelta"},
    {"EciAutoCjk",
     {"--eci", "你好，世界 こんにちは 안녕하세요"},
     "你好，世界 こんにちは 안녕하세요"},
    {"EciAutoArabic", {"--eci", "مرحبا بالعالم"}, "مرحبا بالعالم"},
    {"EciAutoEmoji", {"--eci", "Party 🎉🎂 tonight"}, "Party 🎉🎂 tonight"},
    {"EciWithMarkOption", {"--eci", "-e", "utf-8-bom", "Café crème"}, "Café crème"},
    {"EciUtf8Latin", {"--eci", "-e", "utf-8", "Ça coûte 5 €"}, "Ça coûte 5 €"},
    // Optimal segments under auto: beyond ISO-8859-1, behind ECI 26 without the mark.
    {"OptimalEuroAndDigits",
     {"--segments", "optimal", "€ price 12345678901234567890 ok"},
     "€ price 12345678901234567890 ok"},
    {"OptimalGreekDigitsCapitals",
     {"--segments", "optimal", "Ελληνικά 1234567890123456 ABCDEFGHIJKLMN"},
     "Ελληνικά 1234567890123456 ABCDEFGHIJKLMN"},
    {"OptimalCyrillicUtf8",
     {"--segments", "optimal", "-e", "utf-8", "Москва 2026123456789012 HELLO WORLD"},
     "Москва 2026123456789012 HELLO WORLD"},
    {"OptimalAscii",
     {"--segments", "optimal", "https://shop.example.com/ORDER/12345678901234567890"},
     "https://shop.example.com/ORDER/12345678901234567890"},
};

class CliReadersTest : public ::testing::TestWithParam<TShownCase> {};

TEST_P(CliReadersTest, ZbarAndJsqrShowTheTextAsTyped) {
  const TShownCase& C = GetParam();
  const test::TTempFolder Folder;
  std::vector<std::string> Arguments = C.Arguments;
  Arguments.insert(Arguments.end(), {"-o", "code.png"});
  const auto Made = Cli(Arguments, Folder.Path().string());
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  // --verify agrees: it reads the code as zbar shows it.
  Arguments.push_back("--verify");
  const auto Verified = Cli(Arguments, Folder.Path().string());
  EXPECT_EQ(Verified.Status, 0) << Verified.Err;

  const std::vector<std::string> Zbar = test::ZbarTextsOfFile(Folder / "code.png");
  ASSERT_EQ(Zbar.size(), 1u);
  EXPECT_EQ(Zbar.front(), C.Shown) << "zbar";

  const test::TJsqrReading Jsqr = test::JsqrTexts({Folder / "code.png"});
  if (!Jsqr.Ran) {
    if (test::ReadersRequired()) {
      FAIL() << Jsqr.Problem;
    }
    GTEST_SKIP() << Jsqr.Problem;
  }
  ASSERT_TRUE(Jsqr.Texts.front().has_value()) << "jsQR finds no code";
  EXPECT_EQ(*Jsqr.Texts.front(), C.Shown) << "jsQR";
}

INSTANTIATE_TEST_SUITE_P(TextsAndPayloads, CliReadersTest, ::testing::ValuesIn(SHOWN_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TVerifyCase {
  const char* Name;
  std::vector<std::string> Arguments;  // everything but -o and --verify
  std::string Said;                    // part of the message: what zbar shows
};

void PrintTo(const TVerifyCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Codes whose bytes are right but which zbar shows as another text: --verify fails, says what
// zbar shows, and writes nothing.
const TVerifyCase VERIFY_CASES[] = {
    {"Utf8WithoutDesignator", {"-e", "utf-8", "Café"}, "zbar shows \"Caf矇\""},
    {"ComposedUtf8WithoutDesignator",
     {"-e", "utf-8", "--compose", "wifi", "ssid=Café Guests", "password=tea"},
     "zbar shows \"WIFI:T:WPA;S:Caf矇 Guests"},
};

class CliVerifyShownTest : public ::testing::TestWithParam<TVerifyCase> {};

TEST_P(CliVerifyShownTest, FailsAndSaysWhatZbarShows) {
  const TVerifyCase& C = GetParam();
  const test::TTempFolder Folder;
  std::vector<std::string> Arguments = C.Arguments;
  Arguments.insert(Arguments.end(), {"--verify", "-o", "code.png"});
  const auto Run = Cli(Arguments, Folder.Path().string());
  EXPECT_EQ(Run.Status, 1);
  EXPECT_NE(Run.Err.find(C.Said), std::string::npos) << Run.Err;
  EXPECT_TRUE(Folder.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(ShownOtherwise, CliVerifyShownTest, ::testing::ValuesIn(VERIFY_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TShiftJisCase {
  const char* Name;
  std::string Text;
  std::string Named;  // the refused character as the message names it; empty when accepted
};

void PrintTo(const TShiftJisCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Shift JIS: the bytes 5C and 7E are shown as \ and ~ by some readers, as ¥ and ‾ by others, so
// no character goes through them; a text without them reads back as typed.
const TShiftJisCase SHIFT_JIS_CASES[] = {
    {"BackslashInAPath", "C:\\dir\\日本", "U+005C"},
    {"YenSign", "¥1000 日本", "U+00A5"},
    {"Tilde", "~user 日本", "U+007E"},
    {"Overline", "日本‾", "U+203E"},
    {"FullWidthCent", "￠10 日本", "U+FFE0"},
    {"KanjiOnly", "日本語の文章", ""},
    {"KanaAndAscii", "QR コード 2026", ""},
    {"CentSign", "¢10 日本", ""},
};

class CliShiftJisTest : public ::testing::TestWithParam<TShiftJisCase> {};

TEST_P(CliShiftJisTest, RefusedOrShownAsTyped) {
  const TShiftJisCase& C = GetParam();
  const test::TTempFolder Folder;
  const auto Run = Cli({"-e", "shift-jis", "-o", "code.png", C.Text}, Folder.Path().string());
  if (!C.Named.empty()) {
    EXPECT_EQ(Run.Status, 1);
    EXPECT_NE(Run.Err.find(C.Named), std::string::npos) << Run.Err;
    EXPECT_NE(Run.Err.find("Shift JIS"), std::string::npos) << Run.Err;
    EXPECT_TRUE(Folder.Entries().empty());
    return;
  }
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  const std::vector<std::string> Zbar = test::ZbarTextsOfFile(Folder / "code.png");
  ASSERT_EQ(Zbar.size(), 1u);
  EXPECT_EQ(Zbar.front(), C.Text);
}

INSTANTIATE_TEST_SUITE_P(Characters, CliShiftJisTest, ::testing::ValuesIn(SHIFT_JIS_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

// SPDX-License-Identifier: MIT
// --compose and --payload as a user meets them: the pitfalls of hand-made payloads composed right,
// each code scanning back to its payload, usage errors naming the keys, and a batch of
// shell-quoted lines.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/PictureRead.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZbarDecode.h"

using namespace tavolux;

namespace {

// The built program is run with literal arguments, and its exit status, output streams and files
// are checked. For a good payload the same arguments run twice, first to print the text and then
// to draw a PNG, which is decoded and compared with the same expected string. Faults are checked
// by status and message, and a batch shows that good lines are still written when others fail.
// Unless a test names a folder, the program runs in /tmp.
test::TCliResult Cli(const std::vector<std::string>& Arguments, const std::string& Input = "",
                     const std::string& Folder = "/tmp") {
  return test::RunProgram(TAVOLUX_CLI, Arguments, Input, Folder);
}

struct TComposeCase {
  // Also used as the test's name, so it must be unique and hold only letters and digits.
  const char* Name;
  // The payload kind comes first, then the key=value words as they stand after a shell has removed
  // its quotes.
  std::vector<std::string> Arguments;  // after --compose
  // The payload with its escapes, without the line break that --payload adds when printing.
  std::string Payload;
};

// The pitfalls of payloads typed by hand, each composed as its standard wants it.
const TComposeCase COMPOSE_CASES[] = {
    {"WifiEscapes",
     {"wifi", "ssid=Café; \"Bar\"", "password=a\\b,c:d"},
     "WIFI:T:WPA;S:Café\\; \\\"Bar\\\";P:a\\\\b\\,c\\:d;;"},
    {"WifiWpa3Hidden",
     {"wifi", "ssid=Home", "password=secret", "security=wpa3", "hidden=yes"},
     "WIFI:T:SAE;S:Home;P:secret;H:true;;"},
    {"WifiHexLookingPasswordUnquoted",
     {"wifi", "ssid=Lab", "password=DEADBEEF00"},
     "WIFI:T:WPA;S:Lab;P:DEADBEEF00;;"},
    {"WifiOpen", {"wifi", "ssid=Guest", "security=none"}, "WIFI:T:nopass;S:Guest;;"},
    {"ContactCrlfAndEscapes",
     {"contact", "name=Ana María López", "org=Acme, Inc.", "note=line one\nline two;x"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:López;Ana María;;;\r\nFN:Ana María López\r\n"
     "ORG:Acme\\, Inc.\r\nNOTE:line one\\nline two\\;x\r\nEND:VCARD\r\n"},
    // A Japanese name: family name first in N as well.
    {"ContactJapaneseName",
     {"contact", "name=山田 太郎"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nFN:山田 太郎\r\nEND:VCARD\r\n"},
    {"Sms", {"sms", "number=+34 600 123 456", "message=On my way"}, "SMSTO:+34600123456:On my way"},
    {"Phone", {"phone", "number=+1 (555) 010-9999"}, "tel:+1(555)010-9999"},
    {"Geo", {"geo", "lat=40.4168", "lon=-3.7038"}, "geo:40.4168,-3.7038"},
};

class CliComposeTest : public ::testing::TestWithParam<TComposeCase> {};

// Both runs share one argument list, in which only the leading --payload is exchanged for
// --verify, so the printed text and the code come from the same input.
TEST_P(CliComposeTest, PayloadIsPrintedAndTheCodeScansBackToIt) {
  std::vector<std::string> Arguments = {"--payload", "--compose"};
  Arguments.insert(Arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
  const auto Printed = Cli(Arguments);
  ASSERT_EQ(Printed.Status, 0) << Printed.Err;
  // A line, as a shell's $(...) and a terminal's prompt expect it.
  EXPECT_EQ(Printed.Out, GetParam().Payload + "\n");
  // As a code: the UTF-8 bytes of the payload, with no mark in front of its marker.
  Arguments.front() = "--verify";
  // With no -o given, the picture arrives on standard output and is read from there.
  Arguments.insert(Arguments.end(), {"-f", "png"});
  const auto Made = Cli(Arguments);
  ASSERT_EQ(Made.Status, 0) << Made.Err;
  const auto Picture = test::ReadPngBytes({Made.Out.begin(), Made.Out.end()});
  ASSERT_TRUE(Picture.has_value());
  // Comparing the whole list also demands that exactly one code is found in the picture.
  EXPECT_EQ(test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height),
            std::vector<std::string>{GetParam().Payload});
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const TComposeCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Pitfalls, CliComposeTest, ::testing::ValuesIn(COMPOSE_CASES),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CliComposeErrorTest, UsageFaultsNameTheKeysAndValueFaultsFail) {
  struct TFault {
    std::vector<std::string> Arguments;
    // Status 2 is for a wrong command line, such as a missing or unknown key; 1 is for a known key
    // whose value is refused. So geo without lon gives 2, but lat=91, beyond the 90 degrees of a
    // pole, gives 1.
    int Status;
    // Only a part of the message, searched for in the error output; for refused values it begins
    // with the key at fault.
    std::string Message;
  };
  const TFault Faults[] = {
      {{"--compose", "wifi", "ssid=x", "colour=blue"}, 2, "colour: unknown key for wifi"},
      {{"--compose", "wifi", "password=x"}, 2, "ssid: is required"},
      {{"--compose", "geo", "lat=1"}, 2, "lon: is required"},
      {{"--compose", "geo", "lat=91", "lon=0"}, 1, "lat:"},
      {{"--compose", "phone", "number=call me"}, 1, "number:"},
      {{"--compose", "event", "summary=x", "start=2026-12-24T18:00", "end=2026-12-24T17:00"},
       1,
       "end:"},
      {{"--compose", "fax", "number=1"}, 2, "unknown payload 'fax' for --compose"},
      // A copy to another address does not ride along inside the address.
      {{"--compose", "email", "to=a@example.com?cc=evil@x.com"}, 1, "to: is not an e-mail"},
      {{"--compose", "email", "to=mailto:a@example.com"}, 1, "to: is not an e-mail"},
      {{"--payload", "text"}, 2, "--payload prints what --compose builds"},
  };
  for (const auto& Fault : Faults) {
    const auto Result = Cli(Fault.Arguments);
    EXPECT_EQ(Result.Status, Fault.Status) << Fault.Message;
    EXPECT_NE(Result.Err.find(Fault.Message), std::string::npos) << Result.Err;
    // A failed run leaves standard output empty, so a script that captures it gets no partial
    // payload.
    EXPECT_EQ(Result.Out, "");
  }
}

TEST(CliComposeBatchTest, EachLineIsOnePayloadShellQuoted) {
  test::TTempFolder Folder;
  // Without the C++ escapes the first line reads password="say \"hi\"", which the splitter turns
  // into say "hi". The third line fails on its key and the fourth on its quoting, each at a
  // different stage.
  const std::string Lines =
      "ssid='Home Net' password=\"say \\\"hi\\\"\"\n"
      "ssid=Office password=a\\ b security=wpa3\n"
      "ssid=x colour=blue\n"
      "ssid='open\n";
  const auto Result = Cli({"--compose", "wifi", "--batch", "-", "-o", "wifi-{n}.png", "--verify"},
                          Lines, Folder.Path().string());
  // The batch ends with 1 although an unknown key alone would give 2, and although two files were
  // written.
  EXPECT_EQ(Result.Status, 1);
  EXPECT_EQ(Result.Err,
            "tavolux-cli: line 3: colour: unknown key for wifi\n"
            "tavolux-cli: line 4: a ' that is not closed\n"
            "tavolux-cli: 2 of 4 lines failed; the others are written\n");
  // The quotes that the shell rules removed the escapes from are escaped again for the WIFI
  // format, while the space in "a b" needs no escape there.
  const std::pair<const char*, const char*> Written[] = {
      {"wifi-1.png", "WIFI:T:WPA;S:Home Net;P:say \\\"hi\\\";;"},
      {"wifi-2.png", "WIFI:T:SAE;S:Office;P:a b;;"}};
  for (const auto& [File, Payload] : Written) {
    const auto Picture = test::ReadPngBytes(*test::ReadFileBytes(Folder / File));
    ASSERT_TRUE(Picture.has_value()) << File;
    EXPECT_EQ(test::DecodeGrey(Picture->Grey, Picture->Width, Picture->Height),
              std::vector<std::string>{Payload});
  }
  // The failed lines leave no file behind, and the numbers in the names are those of the input
  // lines.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"wifi-1.png", "wifi-2.png"}));
  // --payload prints them instead, one after another.
  const auto Printed =
      Cli({"--compose", "sms", "--batch", "-", "--payload"}, "number=1 message='a b'\nnumber=2\n");
  EXPECT_EQ(Printed.Status, 0) << Printed.Err;
  // The second message is missing, which is allowed for sms, and the colon before it stays. No -o
  // is needed as no picture is written.
  EXPECT_EQ(Printed.Out, "SMSTO:1:a b\nSMSTO:2:\n");
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "tests/support/Readers.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/PictureRead.h"
#include "tests/support/ZbarDecode.h"

namespace tavolux::test {

namespace {

// Single-quoted for sh.
std::string Quoted(const std::string& Text) {
  std::string Out = "'";
  for (const char C : Text) {
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    Out += C == '\'' ? std::string("'\\''") : std::string(1, C);
  }
  return Out + "'";
}

// The folder that holds jsqr and pngjs: TAVOLUX_JSQR_DIR when set, else the default of
// scripts/jsqr.sh as it was when the build was configured.
std::string JsqrFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* Given = std::getenv("TAVOLUX_JSQR_DIR"); Given != nullptr && *Given != '\0') {
    return Given;
  }
  return TAVOLUX_JSQR_DIR;
}

// The JSON string that starts at Text[I] (a quote), decoded to UTF-8; I moves past it.
std::optional<std::string> JsonString(const std::string& Text, std::size_t& I) {
  std::string Out;
  // The first increment steps over the opening quote.
  for (++I; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '"') {
      ++I;
      return Out;
    }
    if (C != '\\') {
      // Bytes outside escapes are copied as they are, so UTF-8 already in the text passes through.
      Out += C;
      continue;
    }
    if (++I >= Text.size()) {
      return std::nullopt;
    }
    switch (Text[I]) {
      case 'n':
        Out += '\n';
        break;
      case 'r':
        Out += '\r';
        break;
      case 't':
        Out += '\t';
        break;
      case 'b':
        Out += '\b';
        break;
      case 'f':
        Out += '\f';
        break;
      case 'u': {
        // Reads four hex digits at At, or gives -1 when fewer remain or strtol stops before the
        // fourth.
        auto Hex = [&](std::size_t At) -> long {
          if (At + 4 > Text.size()) {
            return -1;
          }
          char* End = nullptr;
          const std::string Digits = Text.substr(At, 4);
          const long V = std::strtol(Digits.c_str(), &End, 16);
          return End == Digits.c_str() + 4 ? V : -1;
        };
        long Code = Hex(I + 1);
        if (Code < 0) {
          return std::nullopt;
        }
        I += 4;
        // A high surrogate is joined only with a low one escaped right after it. Otherwise it
        // stays a code of its own and takes the three-byte form below.
        if (Code >= 0xD800 && Code <= 0xDBFF && Text.compare(I + 1, 2, "\\u") == 0) {
          const long Low = Hex(I + 3);
          if (Low >= 0xDC00 && Low <= 0xDFFF) {
            // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
            I += 6;
          }
        }
        const auto U = static_cast<unsigned long>(Code);
        // UTF-8 by size of the code: 0xE9 falls in the two-byte branch and gives C3 A9.
        if (U < 0x80) {
          Out += static_cast<char>(U);
        } else if (U < 0x800) {
          Out += static_cast<char>(0xC0 | (U >> 6));
          Out += static_cast<char>(0x80 | (U & 0x3F));
        } else if (U < 0x10000) {
          Out += static_cast<char>(0xE0 | (U >> 12));
          Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
          Out += static_cast<char>(0x80 | (U & 0x3F));
        } else {
          Out += static_cast<char>(0xF0 | (U >> 18));
          Out += static_cast<char>(0x80 | ((U >> 12) & 0x3F));
          Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
          Out += static_cast<char>(0x80 | (U & 0x3F));
        }
        break;
      }
      default:
        Out += Text[I];  // \" \\ \/
        break;
    }
  }
  // The text ended before a closing quote.
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ZbarTexts(const std::vector<std::uint8_t>& Grey, int Width, int Height) {
  return DecodeGrey(Grey, Width, Height, /*Text=*/true);
}

std::vector<std::string> ZbarTextsOfFile(const std::string& Path) {
  const auto Bytes = ReadFileBytes(Path);
  if (!Bytes) {
    return {};
  }
  // Only the second and third bytes are looked at, to tell PNG from JPEG; whatever is not taken
  // for PNG goes to the JPEG reader, which returns nothing if it cannot decode it.
  const bool Png = Bytes->size() >= 4 && (*Bytes)[1] == 'P' && (*Bytes)[2] == 'N';
  const auto Picture = Png ? ReadPngBytes(*Bytes) : ReadJpegBytes(*Bytes);
  if (!Picture) {
    return {};
  }
  return ZbarTexts(Picture->Grey, Picture->Width, Picture->Height);
}

// Ran turns true only at the very end, after every line has been parsed and the count matches;
// each earlier return leaves it false with Problem set, and Texts may then be partly filled.
TJsqrReading JsqrTexts(const std::vector<std::string>& PngFiles) {
  TJsqrReading Reading;
  const std::string Folder = JsqrFolder();
  std::string Command = "NODE_PATH=";
  Command += Quoted(Folder + "/node_modules");
  Command += " node ";
  Command += Quoted(TAVOLUX_JSQR_RUNNER);
  for (const std::string& File : PngFiles) {
    Command += ' ';
    Command += Quoted(File);
  }
  // Error output joins the answers, so that Problem can quote it when the run fails.
  Command += " 2>&1";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (Pipe == nullptr) {
    Reading.Problem = "cannot start node";
    return Reading;
  }
  std::string Output;
  char Buffer[4096];
  for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) {
    Output.append(Buffer, N);
  }
  const int Status = pclose(Pipe);
  // popen starts a shell, so a missing node does not make it return null; it shows here as a
  // nonzero exit status.
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
    Reading.Problem = "jsQR did not run (install Node.js and run scripts/jsqr.sh; looked in " +
                      Folder + "): " + Output.substr(0, 400);
    return Reading;
  }
  // One line per file: null, or {"text":"..."}.
  std::size_t I = 0;
  while (I < Output.size()) {
    const std::size_t End = Output.find('\n', I);
    // The last line may lack a newline; substr then takes the rest of the output.
    const std::string Line = Output.substr(I, End == std::string::npos ? End : End - I);
    I = End == std::string::npos ? Output.size() : End + 1;
    if (Line == "null") {
      Reading.Texts.emplace_back();
      continue;
    }
    const std::size_t Quote = Line.find("\"text\":\"");
    // The searched key is 8 characters long and ends with the value's opening quote, so + 7 lands
    // on that quote, where JsonString has to start. At goes unused when the key was not found.
    std::size_t At = Quote + 7;
    const auto Text = Quote == std::string::npos ? std::nullopt : JsonString(Line, At);
    if (!Text) {
      Reading.Problem = "cannot read jsQR's answer: " + Line;
      return Reading;
    }
    Reading.Texts.push_back(*Text);
  }
  // Texts are matched to files by position alone, so a differing count makes the whole reading
  // unusable.
  if (Reading.Texts.size() != PngFiles.size()) {
    Reading.Problem = "jsQR answered for " + std::to_string(Reading.Texts.size()) + " of " +
                      std::to_string(PngFiles.size()) + " files";
    return Reading;
  }
  Reading.Ran = true;
  return Reading;
}

// Only the exact value "true" counts; CI=1 does not.
bool ReadersRequired() {
  const char* Ci = std::getenv("CI");
  return Ci != nullptr && std::strcmp(Ci, "true") == 0;
}

}  // namespace tavolux::test

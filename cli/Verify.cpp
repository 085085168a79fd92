// SPDX-License-Identifier: MIT
#include "cli/Verify.h"

#include <png.h>

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <mutex>
#include <optional>

#include "scan/ZbarScanner.h"

namespace tavolux::cli {

namespace {

// An 8-bit grey picture: 0 black, 255 white.
struct TGrey {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// libpng's simplified reader, which reports failures through its result.
std::optional<TGrey> ReadPng(const std::vector<std::uint8_t>& Bytes) {
  png_image Image;
  std::memset(&Image, 0, sizeof(Image));
  Image.version = PNG_IMAGE_VERSION;
  TGrey Out;
  bool Done = png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size()) != 0;
  if (Done) {
    Image.format = PNG_FORMAT_GRAY;
    Out.Width = static_cast<int>(Image.width);
    Out.Height = static_cast<int>(Image.height);
    Out.Pixels.assign(PNG_IMAGE_SIZE(Image), 0);
    // A transparent background shows as on white paper.
    const png_color White{255, 255, 255};
    Done = png_image_finish_read(&Image, &White, Out.Pixels.data(), 0, nullptr) != 0;
  }
  png_image_free(&Image);
  if (!Done) {
    return std::nullopt;
  }
  return Out;
}

struct TJpegErrors {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

[[noreturn]] void JpegExit(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(Info->err)->Jump, 1);
}

// All libjpeg calls of one read. This frame holds nothing with a destructor (Pixels belongs to
// the caller), so the jump back from a libjpeg failure skips nothing.
bool DecodeJpeg(const std::vector<std::uint8_t>& Bytes, jpeg_decompress_struct& Info,
                TJpegErrors& Errors, std::vector<std::uint8_t>& Pixels, int& Width, int& Height) {
  Info.err = jpeg_std_error(&Errors.Pub);
  Errors.Pub.error_exit = JpegExit;
  if (setjmp(Errors.Jump) != 0) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
  jpeg_read_header(&Info, TRUE);
  Info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&Info);
  Width = static_cast<int>(Info.output_width);
  Height = static_cast<int>(Info.output_height);
  Pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Row = Pixels.data() + static_cast<std::size_t>(Info.output_scanline) * Width;
    jpeg_read_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return true;
}

std::optional<TGrey> ReadJpeg(const std::vector<std::uint8_t>& Bytes) {
  jpeg_decompress_struct Info{};
  TJpegErrors Errors{};
  TGrey Out;
  if (!DecodeJpeg(Bytes, Info, Errors, Out.Pixels, Out.Width, Out.Height)) {
    return std::nullopt;
  }
  return Out;
}

// A module grid (true = dark) drawn at Scale pixels per module.
TGrey Draw(const std::vector<std::vector<bool>>& Dark, int Scale) {
  TGrey Out;
  Out.Height = static_cast<int>(Dark.size()) * Scale;
  Out.Width = Dark.empty() ? 0 : static_cast<int>(Dark.front().size()) * Scale;
  Out.Pixels.assign(static_cast<std::size_t>(Out.Width) * Out.Height, 255);
  for (int Y = 0; Y < Out.Height; ++Y) {
    const auto& Row = Dark[static_cast<std::size_t>(Y / Scale)];
    for (int X = 0; X < Out.Width; ++X) {
      if (X / Scale < static_cast<int>(Row.size()) && Row[static_cast<std::size_t>(X / Scale)]) {
        Out.Pixels[static_cast<std::size_t>(Y) * Out.Width + X] = 0;
      }
    }
  }
  return Out;
}

std::vector<std::vector<bool>> GridOf(const render::TModuleRows& Rows) {
  std::vector<std::vector<bool>> Dark(static_cast<std::size_t>(Rows.RowCount()),
                                      std::vector<bool>(static_cast<std::size_t>(Rows.Width)));
  for (int R = 0; R < Rows.RowCount(); ++R) {
    for (int C = 0; C < Rows.Width; ++C) {
      Dark[R][C] = Rows.IsDark(C, R);
    }
  }
  return Dark;
}

// txt: "1" dark, "0" light, LF after each row.
std::optional<std::vector<std::vector<bool>>> ReadTxt(const std::vector<std::uint8_t>& Bytes) {
  std::vector<std::vector<bool>> Dark(1);
  for (const std::uint8_t Byte : Bytes) {
    if (Byte == '\n') {
      Dark.emplace_back();
    } else if (Byte == '0' || Byte == '1') {
      Dark.back().push_back(Byte == '1');
    } else {
      return std::nullopt;
    }
  }
  Dark.pop_back();
  return Dark;
}

// term: SGR colour changes (16 black, 231 white) and upper half blocks, two rows per line.
std::optional<std::vector<std::vector<bool>>> ReadTerm(const std::vector<std::uint8_t>& Bytes) {
  const std::string Text(Bytes.begin(), Bytes.end());
  std::vector<std::vector<bool>> Dark(2);
  bool Upper = false;
  bool Lower = false;
  std::size_t I = 0;
  while (I < Text.size()) {
    if (Text.compare(I, 2, "\x1b[") == 0) {
      const std::size_t End = Text.find('m', I);
      if (End == std::string::npos) {
        return std::nullopt;
      }
      const std::string Code = Text.substr(I + 2, End - I - 2);
      if (Code == "38;5;16" || Code == "38;5;231") {
        Upper = Code == "38;5;16";
      } else if (Code == "48;5;16" || Code == "48;5;231") {
        Lower = Code == "48;5;16";
      } else if (Code != "0") {
        return std::nullopt;
      }
      I = End + 1;
    } else if (Text.compare(I, 3, "\xE2\x96\x80") == 0) {
      Dark[Dark.size() - 2].push_back(Upper);
      Dark.back().push_back(Lower);
      I += 3;
    } else if (Text[I] == '\n') {
      Dark.emplace_back();
      Dark.emplace_back();
      ++I;
    } else {
      return std::nullopt;
    }
  }
  Dark.resize(Dark.size() - 2);
  return Dark;
}

// utf8: light modules drawn as blocks on a dark background, two rows per line.
std::optional<std::vector<std::vector<bool>>> ReadUtf8(const std::vector<std::uint8_t>& Bytes) {
  const std::string Text(Bytes.begin(), Bytes.end());
  std::vector<std::vector<bool>> Dark(2);
  std::size_t I = 0;
  while (I < Text.size()) {
    // Light upper and lower halves of each glyph.
    static constexpr std::pair<const char*, int> GLYPHS[4] = {
        {" ", 0}, {"\xE2\x96\x80", 1}, {"\xE2\x96\x84", 2}, {"\xE2\x96\x88", 3}};
    if (Text[I] == '\n') {
      Dark.emplace_back();
      Dark.emplace_back();
      ++I;
      continue;
    }
    bool Known = false;
    for (const auto& [Glyph, Light] : GLYPHS) {
      const std::size_t Size = std::strlen(Glyph);
      if (Text.compare(I, Size, Glyph) == 0) {
        Dark[Dark.size() - 2].push_back((Light & 1) == 0);
        Dark.back().push_back((Light & 2) == 0);
        I += Size;
        Known = true;
        break;
      }
    }
    if (!Known) {
      return std::nullopt;
    }
  }
  Dark.resize(Dark.size() - 2);
  return Dark;
}

// A text that zbar shows, for a message: in quotes, control characters and bytes that are not
// UTF-8 as \xNN, and a long text cut to the part around Differs, its first byte that is not the
// expected one.
std::string Quote(const std::string& Text, std::size_t Differs) {
  constexpr std::size_t BEFORE = 20;
  constexpr std::size_t LENGTH = 60;
  std::size_t From = Differs > BEFORE ? Differs - BEFORE : 0;
  // Back to the start of a character.
  while (From > 0 && (static_cast<unsigned char>(Text[From]) & 0xC0) == 0x80) {
    --From;
  }
  std::string Out = From > 0 ? "\"\u2026" : "\"";
  std::size_t Shown = 0;
  std::size_t I = From;
  for (; I < Text.size() && Shown < LENGTH; ++Shown) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    const int Length = Byte < 0x80         ? 1
                       : (Byte >> 5) == 6  ? 2
                       : (Byte >> 4) == 14 ? 3
                       : (Byte >> 3) == 30 ? 4
                                           : 0;
    bool Whole = Length > 0 && I + Length <= Text.size();
    for (int K = 1; Whole && K < Length; ++K) {
      Whole = (static_cast<unsigned char>(Text[I + K]) & 0xC0) == 0x80;
    }
    if (!Whole || Byte < 0x20 || Byte == 0x7F) {
      static constexpr char HEX[] = "0123456789ABCDEF";
      Out += "\\x";
      Out += HEX[Byte >> 4];
      Out += HEX[Byte & 0xF];
      ++I;
    } else {
      Out.append(Text, I, static_cast<std::size_t>(Length));
      I += static_cast<std::size_t>(Length);
    }
  }
  Out += I < Text.size() ? "\u2026\"" : "\"";
  return Out;
}

// Why what zbar shows is not the expected text; empty when it is.
std::string Mismatch(const std::string& Shown, const std::string& Expected) {
  if (Shown == Expected) {
    return {};
  }
  const std::size_t Differs = static_cast<std::size_t>(
      std::mismatch(Shown.begin(), Shown.begin() + std::min(Shown.size(), Expected.size()),
                    Expected.begin())
          .first -
      Shown.begin());
  return "verification failed: zbar shows " + Quote(Shown, Differs) + " where the text is " +
         Quote(Expected, Differs);
}

// Whether the process runs under a limit of memory (ulimit -v or -d), where an allocation can
// fail: without one, Linux gives memory on demand and malloc does not return null.
bool MemoryLimited() {
  for (const int Resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit Limit{};
    if (::getrlimit(Resource, &Limit) == 0 && Limit.rlim_cur != RLIM_INFINITY) {
      return true;
    }
  }
  return false;
}

// zbar does not check its allocations: when memory runs short (ulimit -v) it crashes. So under a
// limit of memory the scan runs in a child process, and a crash there fails the check instead of
// ending the program. The child only scans and hands the result back through a pipe; the library
// is loaded beforehand, here, so that it is loaded once. One scan at a time, so that no other
// thread of this process holds the scanner's own lock when the child starts.
scan::TScanResult ScanApart(const std::vector<std::uint8_t>& Pixels, int Width, int Height,
                            scan::TScanData Data) {
  static const bool Limited = MemoryLimited();
  if (!Limited) {
    return scan::ScanGrey(Pixels, Width, Height, Data);
  }
  static std::mutex Lock;
  const std::lock_guard Hold(Lock);
  static const scan::TScanResult Loaded = scan::ScanGrey({}, 0, 0);
  if (!Loaded.Scanned) {
    return Loaded;
  }
  scan::TScanResult Out;
  int Pipe[2];
  if (::pipe2(Pipe, O_CLOEXEC) != 0) {
    Out.Error = std::string("cannot start zbar: ") + std::strerror(errno);
    return Out;
  }
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    const scan::TScanResult Found = scan::ScanGrey(Pixels, Width, Height, Data);
    // Each symbol as its length in 8 bytes and its bytes.
    std::string Reply;
    for (const std::string& Symbol : Found.Symbols) {
      const std::uint64_t Size = Symbol.size();
      Reply.append(reinterpret_cast<const char*>(&Size), sizeof(Size));
      Reply += Symbol;
    }
    const char* Data = Reply.data();
    std::size_t Left = Reply.size();
    while (Left > 0) {
      const ssize_t Written = ::write(Pipe[1], Data, Left);
      if (Written <= 0) {
        ::_exit(1);
      }
      Data += Written;
      Left -= static_cast<std::size_t>(Written);
    }
    ::_exit(Found.Scanned ? 0 : 1);
  }
  ::close(Pipe[1]);
  if (Child < 0) {
    const int Error = errno;
    ::close(Pipe[0]);
    Out.Error = std::string("cannot start zbar: ") + std::strerror(Error);
    return Out;
  }
  std::string Reply;
  char Buffer[65536];
  ssize_t Got = 0;
  while ((Got = ::read(Pipe[0], Buffer, sizeof(Buffer))) != 0) {
    if (Got < 0 && errno != EINTR) {
      break;
    }
    if (Got > 0) {
      Reply.append(Buffer, static_cast<std::size_t>(Got));
    }
  }
  ::close(Pipe[0]);
  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
    Out.Error = WIFSIGNALED(Status)
                    ? std::string("zbar ended by ") + ::strsignal(WTERMSIG(Status)) +
                          ", as it does when memory runs short"
                    : std::string("zbar failed");
    return Out;
  }
  for (std::size_t At = 0; At + sizeof(std::uint64_t) <= Reply.size();) {
    std::uint64_t Size = 0;
    std::memcpy(&Size, Reply.data() + At, sizeof(Size));
    At += sizeof(Size);
    Out.Symbols.push_back(Reply.substr(At, Size));
    At += Size;
  }
  Out.Scanned = true;
  return Out;
}

}  // namespace

std::string VerifySeries(const std::vector<render::TModuleRows>& Symbols,
                         const std::string& Expected) {
  std::vector<std::vector<bool>> Dark;
  for (const render::TModuleRows& Rows : Symbols) {
    const auto Grid = GridOf(Rows);
    Dark.resize(std::max(Dark.size(), Grid.size()));
    const std::size_t Left = Dark.front().size();
    for (std::size_t R = 0; R < Dark.size(); ++R) {
      Dark[R].resize(Left, false);
      if (R < Grid.size()) {
        Dark[R].insert(Dark[R].end(), Grid[R].begin(), Grid[R].end());
      }
    }
  }
  const TGrey Picture = Draw(Dark, 4);
  const scan::TScanResult Scanned =
      ScanApart(Picture.Pixels, Picture.Width, Picture.Height, scan::TScanData::sdText);
  if (!Scanned.Scanned) {
    return "cannot verify: " + Scanned.Error;
  }
  const std::vector<std::string>& Found = Scanned.Symbols;
  if (Found.size() != 1) {
    return "verification failed: zbar does not read the series back as the text (it finds " +
           std::to_string(Found.size()) + " codes)";
  }
  return Mismatch(Found.front(), Expected);
}

std::string VerifyPicture(TFormat Format, const std::vector<std::uint8_t>& Bytes,
                          const render::TModuleRows& Rows, const std::string& Expected) {
  std::optional<TGrey> Picture;
  // Four pixels per module is plenty for zbar and quick to scan.
  constexpr int SCALE = 4;
  switch (Format) {
    case TFormat::fmPng:
      Picture = ReadPng(Bytes);
      break;
    case TFormat::fmJpg:
      Picture = ReadJpeg(Bytes);
      break;
    case TFormat::fmTxt:
      if (const auto Dark = ReadTxt(Bytes)) {
        Picture = Draw(*Dark, SCALE);
      }
      break;
    case TFormat::fmTerm:
      if (const auto Dark = ReadTerm(Bytes)) {
        Picture = Draw(*Dark, SCALE);
      }
      break;
    case TFormat::fmUtf8:
      if (const auto Dark = ReadUtf8(Bytes)) {
        Picture = Draw(*Dark, SCALE);
      }
      break;
    case TFormat::fmSvg:
    case TFormat::fmPdf:
    case TFormat::fmJson:
      // Drawings, and json's description, of the same modules.
      Picture = Draw(GridOf(Rows), SCALE);
      break;
  }
  if (!Picture) {
    return "verification failed: the written picture cannot be read back";
  }
  const scan::TScanResult Scanned =
      ScanApart(Picture->Pixels, Picture->Width, Picture->Height, scan::TScanData::sdText);
  if (!Scanned.Scanned) {
    return "cannot verify: " + Scanned.Error;
  }
  const std::vector<std::string>& Found = Scanned.Symbols;
  if (Found.empty()) {
    return "verification failed: zbar finds no QR code in the picture";
  }
  if (Found.size() > 1) {
    return "verification failed: zbar finds " + std::to_string(Found.size()) + " QR codes";
  }
  return Mismatch(Found.front(), Expected);
}

}  // namespace tavolux::cli

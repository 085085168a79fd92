// SPDX-License-Identifier: MIT
#include "render/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace tavolux::render {

namespace {

constexpr long long MAX_SIDE = 1000000;

// What the write callback appends to, and the message of a libpng failure.
struct TPngTarget {
  std::vector<std::uint8_t>* Out = nullptr;
  char Message[200] = {};
};

void AppendData(png_structp Png, png_bytep Data, png_size_t Length) noexcept {
  auto* Target = static_cast<TPngTarget*>(png_get_io_ptr(Png));
  try {
    Target->Out->insert(Target->Out->end(), Data, Data + Length);
  } catch (const std::bad_alloc&) {
    png_error(Png, "out of memory");
  }
}

void NoFlush(png_structp) noexcept {}

[[noreturn]] void OnError(png_structp Png, png_const_charp Message) {
  auto* Target = static_cast<TPngTarget*>(png_get_error_ptr(Png));
  std::strncpy(Target->Message, Message, sizeof(Target->Message) - 1);
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Packs one module row into a 1-bit pixel row (most significant bit first, 1 = white).
void PackRow(const TModuleRows& Rows, int R, int Scale, std::uint8_t* Pixels, std::size_t Bytes) {
  std::memset(Pixels, 0xFF, Bytes);
  std::size_t X = 0;
  for (int C = 0; C < Rows.Width; ++C) {
    if (Rows.IsDark(R, C)) {
      for (int I = 0; I < Scale; ++I, ++X) {
        Pixels[X >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (X & 7)));
      }
    } else {
      X += static_cast<std::size_t>(Scale);
    }
  }
}

// All libpng calls of one picture. This frame holds nothing with a destructor, so the jump back
// from a libpng failure skips nothing; the caller destroys the structures. Row has room for one
// pixel row.
bool Compress(png_structp Png, png_infop Info, const TModuleRows& Rows, const TPngOptions& Options,
              std::uint8_t* Row, std::size_t RowBytes) {
  if (setjmp(png_jmpbuf(Png)) != 0) {
    return false;
  }
  const auto Width = static_cast<png_uint_32>(Rows.Width * Options.Scale);
  const auto Height = static_cast<png_uint_32>(Rows.RowCount() * Options.Scale);
  // Pixel value 0 is a dark module, 1 a light one, in grey and palette pictures alike.
  const bool Grey = Options.Dark == BLACK && Options.Light == WHITE;
  png_set_IHDR(Png, Info, Width, Height, 1, Grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!Grey) {
    const png_color Palette[2] = {{Options.Dark.R, Options.Dark.G, Options.Dark.B},
                                  {Options.Light.R, Options.Light.G, Options.Light.B}};
    png_set_PLTE(Png, Info, Palette, 2);
    if (Options.Dark.A != 255 || Options.Light.A != 255) {
      png_byte Alpha[2] = {Options.Dark.A, Options.Light.A};
      png_set_tRNS(Png, Info, Alpha, 2, nullptr);
    }
  }
  if (Options.DotsPerInch > 0) {
    // Dots per inch over 0.0254 metres, rounded: 10000 / 254 per dot, in integers.
    const auto PerMetre = static_cast<png_uint_32>((Options.DotsPerInch * 10000LL + 127) / 254);
    png_set_pHYs(Png, Info, PerMetre, PerMetre, PNG_RESOLUTION_METER);
  }
  // Rows of two colours repeat Scale times and rows of modules repeat too: deflate finds both
  // within a window of two pixel rows, and row filters would only cost time. A window just large
  // enough and a small hash table make zlib's set-up, which dominates for pictures this small,
  // several times cheaper, and the nearer matches even code shorter than with the full 32 KiB.
  png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  int WindowBits = 9;
  while (WindowBits < 15 && (std::size_t{1} << WindowBits) < 2 * (RowBytes + 1)) {
    ++WindowBits;
  }
  png_set_compression_level(Png, 6);
  png_set_compression_mem_level(Png, 2);
  png_set_compression_window_bits(Png, WindowBits);
  png_set_compression_strategy(Png, Z_DEFAULT_STRATEGY);
  png_write_info(Png, Info);
  for (int R = 0; R < Rows.RowCount(); ++R) {
    PackRow(Rows, R, Options.Scale, Row, RowBytes);
    for (int I = 0; I < Options.Scale; ++I) {
      png_write_row(Png, Row);
    }
  }
  png_write_end(Png, Info);
  return true;
}

struct TPngWriteState {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TPngWriteState() { png_destroy_write_struct(&Png, &Info); }
};

}  // namespace

std::vector<std::uint8_t> WritePng(const TModuleRows& Rows, const TPngOptions& Options) {
  if (Rows.Empty()) {
    throw std::invalid_argument("no modules to draw");
  }
  if (Options.Scale < 1 ||
      static_cast<long long>(std::max(Rows.Width, Rows.RowCount())) * Options.Scale > MAX_SIDE) {
    throw std::invalid_argument("scale out of range");
  }
  std::vector<std::uint8_t> Out;
  TPngTarget Target;
  Target.Out = &Out;
  TPngWriteState State;
  State.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Target, OnError, OnWarning);
  if (State.Png == nullptr) {
    throw std::runtime_error("PNG error: cannot start libpng");
  }
  State.Info = png_create_info_struct(State.Png);
  if (State.Info == nullptr) {
    throw std::runtime_error("PNG error: cannot start libpng");
  }
  png_set_write_fn(State.Png, &Target, AppendData, NoFlush);
  const std::size_t RowBytes = (static_cast<std::size_t>(Rows.Width) * Options.Scale + 7) / 8;
  std::vector<std::uint8_t> Row(RowBytes);
  // A guess at the size, to spare most reallocations: about a bit per pixel, compressed tenfold.
  Out.reserve(RowBytes * Rows.RowCount() / 4 + 256);
  if (!Compress(State.Png, State.Info, Rows, Options, Row.data(), RowBytes)) {
    throw std::runtime_error(std::string("PNG error: ") + Target.Message);
  }
  return Out;
}

}  // namespace tavolux::render

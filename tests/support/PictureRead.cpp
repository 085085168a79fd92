// SPDX-License-Identifier: MIT
#include "tests/support/PictureRead.h"

#include <png.h>

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tavolux::test {

namespace {

// The PNG reader's frame: nothing with a destructor between setjmp and the libpng calls.
bool DecodePng(png_imagep Image, const std::vector<std::uint8_t>& Bytes, TGreyPicture& Out) {
  // Reads the header only and fills in Image's width and height; the pixels wait for
  // png_image_finish_read, so the output format can still be chosen in between.
  if (!png_image_begin_read_from_memory(Image, Bytes.data(), Bytes.size())) {
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format as well as
  // the dimensions: one byte per pixel here.
  Image->format = PNG_FORMAT_GRAY;
  Out.Width = static_cast<int>(Image->width);
  Out.Height = static_cast<int>(Image->height);
  Out.Grey.assign(PNG_IMAGE_SIZE(*Image), 0);
  // A transparent pixel shows as on white paper.
  const png_color White{255, 255, 255};
  // A row stride of 0 means rows packed without gaps, which TGreyPicture::At relies on.
  return png_image_finish_read(Image, &White, Out.Grey.data(), 0, nullptr) != 0;
}

// ColorType starts at -1 because 0 is a real PNG colour type (greyscale).
struct TPngHeader {
  int BitDepth = 0;
  int ColorType = -1;
  unsigned PixelsPerMetre = 0;
  std::vector<std::uint8_t> Transparency;
};

// Chunks read by hand: the header fields and pHYs, as stored.
TPngHeader ReadHeader(const std::vector<std::uint8_t>& Bytes) {
  TPngHeader Header;
  auto Be32 = [&](std::size_t At) {
    return (unsigned{Bytes[At]} << 24) | (unsigned{Bytes[At + 1]} << 16) |
           (unsigned{Bytes[At + 2]} << 8) | unsigned{Bytes[At + 3]};
  };
  // The first chunk follows the 8-byte PNG signature.
  std::size_t At = 8;
  // A chunk takes 12 bytes besides its data: length, type and a trailing CRC, 4 bytes each.
  while (At + 12 <= Bytes.size()) {
    const unsigned Length = Be32(At);
    const std::string Type(Bytes.begin() + static_cast<long>(At) + 4,
                           Bytes.begin() + static_cast<long>(At) + 8);
    // A chunk that claims more data than remains ends the walk, and the fields found so far are
    // kept.
    if (At + 12 + Length > Bytes.size()) {
      break;
    }
    if (Type == "IHDR") {
      // Chunk data starts at At + 8, and IHDR opens with a 4-byte width and a 4-byte height, so
      // the bit depth is at At + 16.
      Header.BitDepth = Bytes[At + 16];
      Header.ColorType = Bytes[At + 17];
    } else if (Type == "tRNS") {
      Header.Transparency.assign(Bytes.begin() + static_cast<long>(At) + 8,
                                 Bytes.begin() + static_cast<long>(At + 8 + Length));
    } else if (Type == "pHYs" && Bytes[At + 16] == 1) {
      // Only the horizontal density is kept, and only when the unit byte is 1 (metre).
      Header.PixelsPerMetre = Be32(At + 8);
    }
    At += 12 + Length;
  }
  return Header;
}

// Pub must stay the first member: libjpeg hands back a pointer to it, which JpegExit casts to the
// whole struct.
struct TJpegErrors {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

// libjpeg does not expect error_exit to return, so this jumps back to the setjmp in DecodeJpeg.
[[noreturn]] void JpegExit(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TJpegErrors*>(Info->err)->Jump, 1);
}

bool DecodeJpeg(const std::vector<std::uint8_t>& Bytes, jpeg_decompress_struct& Info,
                TJpegErrors& Errors, std::uint8_t* (*Grow)(void*, std::size_t), void* Target,
                int* Components, bool* Baseline, int* Width, int* Height) {
  Info.err = jpeg_std_error(&Errors.Pub);
  Errors.Pub.error_exit = JpegExit;
  // Armed before the first call that can raise an error; a later libjpeg error resumes here with a
  // nonzero value.
  if (setjmp(Errors.Jump) != 0) {
    jpeg_destroy_decompress(&Info);
    return false;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
  jpeg_read_header(&Info, TRUE);
  *Components = Info.num_components;
  *Baseline = !Info.progressive_mode && Info.arith_code == FALSE;
  // Set after jpeg_read_header, which picks a default colour space, and before
  // jpeg_start_decompress, which fixes it.
  Info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&Info);
  *Width = static_cast<int>(Info.output_width);
  *Height = static_cast<int>(Info.output_height);
  // The buffer grows through a callback, so this frame holds no vector whose destructor a longjmp
  // would skip.
  std::uint8_t* Pixels = Grow(Target, static_cast<std::size_t>(*Width) * *Height);
  // jpeg_read_scanlines advances output_scanline. With a width of 3, row 2 is written from offset
  // 6.
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Row = Pixels + static_cast<std::size_t>(Info.output_scanline) * *Width;
    jpeg_read_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return true;
}

std::uint8_t* GrowGrey(void* Target, std::size_t Size) {
  auto* Grey = static_cast<std::vector<std::uint8_t>*>(Target);
  Grey->assign(Size, 0);
  return Grey->data();
}

}  // namespace

std::optional<TGreyPicture> ReadPngBytes(const std::vector<std::uint8_t>& Bytes) {
  png_image Image;
  std::memset(&Image, 0, sizeof(Image));
  Image.version = PNG_IMAGE_VERSION;
  TGreyPicture Out;
  const bool Done = DecodePng(&Image, Bytes, Out);
  png_image_free(&Image);
  if (!Done) {
    return std::nullopt;
  }
  // The decoded pixels no longer show how the file stored them, so the chunks are walked
  // separately, once libpng has accepted the bytes.
  const TPngHeader Header = ReadHeader(Bytes);
  Out.BitDepth = Header.BitDepth;
  Out.ColorType = Header.ColorType;
  Out.PixelsPerMetre = Header.PixelsPerMetre;
  Out.Transparency = Header.Transparency;
  return Out;
}

// The objects that need cleaning up live in this frame, outside the reach of the jump in
// DecodeJpeg; a partly filled Out is dropped on failure.
std::optional<TGreyPicture> ReadJpegBytes(const std::vector<std::uint8_t>& Bytes) {
  jpeg_decompress_struct Info{};
  TJpegErrors Errors{};
  TGreyPicture Out;
  if (!DecodeJpeg(Bytes, Info, Errors, GrowGrey, &Out.Grey, &Out.Components, &Out.Baseline,
                  &Out.Width, &Out.Height)) {
    return std::nullopt;
  }
  return Out;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    return std::nullopt;
  }
  // An empty file gives an empty vector, not nullopt.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(In), {});
}

}  // namespace tavolux::test

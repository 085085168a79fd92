// SPDX-License-Identifier: MIT
#include "render/JpegWriter.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// After jpeglib.h: the error codes and ERREXIT, for the memory destination.
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace tavolux::render {

namespace {

// JPEG's largest side (JPEG_MAX_DIMENSION in libjpeg).
constexpr int MAX_SIDE = 65500;

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back to
// the compressing routine, which frees the library's state and reports.
struct TErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr Info) {
  auto* Manager = reinterpret_cast<TErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, Manager->Message);
  std::longjmp(Manager->Jump, 1);
}

// The compressed bytes, in a buffer of our own that grows by doubling. libjpeg's own memory
// destination frees and replaces its buffer as it grows, so after a failure the pointer it handed
// out may already be freed; this one is freed exactly once, by its owner, whatever happens.
struct TMemoryDestination {
  jpeg_destination_mgr Pub;
  unsigned char* Buffer = nullptr;
  std::size_t Capacity = 0;
  // The bytes written, once the library has finished.
  std::size_t Size = 0;
};

constexpr std::size_t FIRST_CAPACITY = 16384;

void StartDestination(j_compress_ptr Info) {
  auto* Destination = reinterpret_cast<TMemoryDestination*>(Info->dest);
  if (Destination->Buffer == nullptr) {
    Destination->Buffer = static_cast<unsigned char*>(std::malloc(FIRST_CAPACITY));
    if (Destination->Buffer == nullptr) {
      ERREXIT1(Info, JERR_OUT_OF_MEMORY, 0);
    }
    Destination->Capacity = FIRST_CAPACITY;
  }
  Destination->Pub.next_output_byte = Destination->Buffer;
  Destination->Pub.free_in_buffer = Destination->Capacity;
}

// Called when the buffer is full: the whole of it holds data.
boolean GrowDestination(j_compress_ptr Info) {
  auto* Destination = reinterpret_cast<TMemoryDestination*>(Info->dest);
  const std::size_t Used = Destination->Capacity;
  void* Larger = Used > SIZE_MAX / 2 ? nullptr : std::realloc(Destination->Buffer, Used * 2);
  if (Larger == nullptr) {
    // The old buffer is still ours and still in Destination: the owner frees it.
    ERREXIT1(Info, JERR_OUT_OF_MEMORY, 1);
  }
  Destination->Buffer = static_cast<unsigned char*>(Larger);
  Destination->Capacity = Used * 2;
  Destination->Pub.next_output_byte = Destination->Buffer + Used;
  Destination->Pub.free_in_buffer = Destination->Capacity - Used;
  return TRUE;
}

void EndDestination(j_compress_ptr Info) {
  auto* Destination = reinterpret_cast<TMemoryDestination*>(Info->dest);
  Destination->Size = Destination->Capacity - Destination->Pub.free_in_buffer;
}

// All libjpeg calls of one picture, into Destination's buffer, which the caller frees. Row has
// room for one row of samples. This frame holds nothing with a destructor and the library's
// state lives in the caller's Info, so jumping back here is safe. Returns false with
// Manager.Message set when libjpeg fails (out of memory among others).
bool Compress(const TJpegPicture& Picture, std::uint8_t* Row, TMemoryDestination& Destination,
              jpeg_compress_struct& Info, TErrorManager& Manager) {
  Info.err = jpeg_std_error(&Manager.Pub);
  Manager.Pub.error_exit = ErrorExit;
  if (setjmp(Manager.Jump) != 0) {
    jpeg_destroy_compress(&Info);
    return false;
  }
  jpeg_create_compress(&Info);
  Destination.Pub.init_destination = StartDestination;
  Destination.Pub.empty_output_buffer = GrowDestination;
  Destination.Pub.term_destination = EndDestination;
  Info.dest = &Destination.Pub;

  Info.image_width = static_cast<JDIMENSION>(Picture.Width);
  Info.image_height = static_cast<JDIMENSION>(Picture.Height);
  Info.input_components = Picture.Components;
  Info.in_color_space = Picture.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&Info);
  // force_baseline: quantisation values are limited to 1..255, as baseline JPEG needs.
  jpeg_set_quality(&Info, std::clamp(Picture.Quality, 1, 100), TRUE);
  // These are libjpeg's defaults already; they are what the file promises, so say so here.
  Info.write_JFIF_header = TRUE;
  Info.JFIF_major_version = 1;
  Info.JFIF_minor_version = 1;
  Info.density_unit = 0;  // no unit: the densities give the pixel aspect, 1:1
  Info.X_density = 1;
  Info.Y_density = 1;
  if (Picture.DotsPerInch > 0) {
    Info.density_unit = 1;  // dots per inch
    Info.X_density = static_cast<UINT16>(Picture.DotsPerInch);
    Info.Y_density = static_cast<UINT16>(Picture.DotsPerInch);
  }
  if (Picture.Components == 3) {
    Info.comp_info[0].h_samp_factor = 2;  // luminance 2 x 2 against each chroma component: 4:2:0
    Info.comp_info[0].v_samp_factor = 2;
    for (int Component = 1; Component < 3; ++Component) {
      Info.comp_info[Component].h_samp_factor = 1;
      Info.comp_info[Component].v_samp_factor = 1;
    }
  }

  jpeg_start_compress(&Info, TRUE);
  JSAMPROW Rows[1] = {Row};
  while (Info.next_scanline < Info.image_height) {
    Picture.Source(Picture.Context, static_cast<int>(Info.next_scanline), Row);
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  return true;
}

struct TModuleSource {
  const TModuleRows* Rows;
  int Scale;
  int Components;
  // The samples of one dark and one light module's pixel run.
  std::vector<std::uint8_t> DarkRun;
  std::vector<std::uint8_t> LightRun;
};

void ModuleRow(const void* Context, int Row, std::uint8_t* Samples) noexcept {
  const auto& Source = *static_cast<const TModuleSource*>(Context);
  const int R = Row / Source.Scale;
  const std::size_t Run = Source.DarkRun.size();
  for (int C = 0; C < Source.Rows->Width; ++C) {
    const auto& Module = Source.Rows->IsDark(C, R) ? Source.DarkRun : Source.LightRun;
    std::memcpy(Samples + C * Run, Module.data(), Run);
  }
}

// Scale pixels of Colour: its red value alone in one component, R G B in three.
std::vector<std::uint8_t> RunOf(const TColour& Colour, int Scale, int Components) {
  std::vector<std::uint8_t> Run;
  Run.reserve(static_cast<std::size_t>(Scale) * Components);
  for (int I = 0; I < Scale; ++I) {
    if (Components == 1) {
      Run.push_back(Colour.R);
    } else {
      Run.insert(Run.end(), {Colour.R, Colour.G, Colour.B});
    }
  }
  return Run;
}

}  // namespace

std::vector<std::uint8_t> CompressJpeg(const TJpegPicture& Picture) {
  if (Picture.Width < 1 || Picture.Width > MAX_SIDE || Picture.Height < 1 ||
      Picture.Height > MAX_SIDE || (Picture.Components != 1 && Picture.Components != 3) ||
      Picture.Source == nullptr || Picture.DotsPerInch < 0 || Picture.DotsPerInch > 65535) {
    throw std::invalid_argument("Cannot compress an empty or oversized picture as JPEG");
  }
  std::vector<std::uint8_t> Row(static_cast<std::size_t>(Picture.Width) * Picture.Components);
  TMemoryDestination Destination{};
  jpeg_compress_struct Info{};
  TErrorManager Manager{};
  const bool Done = Compress(Picture, Row.data(), Destination, Info, Manager);
  // The buffer belongs to us on either outcome.
  const std::unique_ptr<unsigned char, decltype(&std::free)> Owned(Destination.Buffer, &std::free);
  if (!Done) {
    if (Manager.Pub.msg_code == JERR_OUT_OF_MEMORY) {
      throw std::bad_alloc();
    }
    throw std::runtime_error(std::string("JPEG error: ") + Manager.Message);
  }
  return std::vector<std::uint8_t>(Destination.Buffer, Destination.Buffer + Destination.Size);
}

std::vector<std::uint8_t> WriteJpeg(const TModuleRows& Rows, const TJpegOptions& Options) {
  if (Rows.Empty() || Options.Scale < 1) {
    throw std::invalid_argument("no modules to draw");
  }
  const long long Width = static_cast<long long>(Rows.Width) * Options.Scale;
  const long long Height = static_cast<long long>(Rows.RowCount()) * Options.Scale;
  if (Width > MAX_SIDE || Height > MAX_SIDE) {
    throw std::invalid_argument("Cannot compress an empty or oversized picture as JPEG");
  }
  const int Components = Options.Grey ? 1 : 3;
  const TModuleSource Source{&Rows, Options.Scale, Components,
                             RunOf(Options.Dark, Options.Scale, Components),
                             RunOf(Options.Light, Options.Scale, Components)};
  TJpegPicture Picture;
  Picture.Width = static_cast<int>(Width);
  Picture.Height = static_cast<int>(Height);
  Picture.Components = Source.Components;
  Picture.Quality = Options.Quality;
  Picture.Source = ModuleRow;
  Picture.Context = &Source;
  Picture.DotsPerInch = Options.DotsPerInch;
  return CompressJpeg(Picture);
}

}  // namespace tavolux::render

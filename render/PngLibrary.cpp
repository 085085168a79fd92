// SPDX-License-Identifier: MIT
// libpng's reading functions, opened at their first use rather than when a program starts.
//
// The writers make PNG files without libpng (PngWriter.cpp); only reading one back
// (tavolux-cli --verify) needs it. So the programs link these functions instead of the
// library's: each forwards to libpng's own, which the first call opens with dlopen. They are the
// libpng functions that this program uses; a call to any other one fails to link, and belongs
// here. When libpng cannot be opened, reading fails as libpng reports a failure: the image's
// message says why.
#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace {

#ifndef TAVOLUX_PNG_SONAME
#define TAVOLUX_PNG_STRING(X) #X
#define TAVOLUX_PNG_SONAME_OF(Dll, So) \
  "libpng" TAVOLUX_PNG_STRING(Dll) ".so." TAVOLUX_PNG_STRING(So)
// libpng16.so.16 for libpng 1.6.
#define TAVOLUX_PNG_SONAME TAVOLUX_PNG_SONAME_OF(PNG_LIBPNG_VER_DLLNUM, PNG_LIBPNG_VER_SONUM)
#endif

struct TPngLibrary {
  decltype(&::png_image_begin_read_from_memory) BeginReadFromMemory = nullptr;
  decltype(&::png_image_finish_read) FinishRead = nullptr;
  decltype(&::png_image_free) Free = nullptr;
  bool Loaded = false;
  char Reason[64] = {};
};

const TPngLibrary& Library() {
  static TPngLibrary Png;
  static std::once_flag Once;
  std::call_once(Once, [] {
    // Kept open for the life of the process.
    void* Handle = dlopen(TAVOLUX_PNG_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
      std::snprintf(Png.Reason, sizeof(Png.Reason), "cannot load %s", TAVOLUX_PNG_SONAME);
      return;
    }
    bool Complete = true;
    auto Resolve = [&](auto& Function, const char* Name) {
      Function = reinterpret_cast<std::remove_reference_t<decltype(Function)>>(dlsym(Handle, Name));
      Complete = Complete && Function != nullptr;
    };
    Resolve(Png.BeginReadFromMemory, "png_image_begin_read_from_memory");
    Resolve(Png.FinishRead, "png_image_finish_read");
    Resolve(Png.Free, "png_image_free");
    if (!Complete) {
      std::snprintf(Png.Reason, sizeof(Png.Reason), "%s lacks a function of libpng",
                    TAVOLUX_PNG_SONAME);
      return;
    }
    Png.Loaded = true;
  });
  return Png;
}

// The failure of a read without the library, in the image as libpng reports its own.
int Fail(png_imagep Image) {
  Image->warning_or_error = PNG_IMAGE_ERROR;
  static_assert(sizeof(Image->message) == sizeof(TPngLibrary::Reason));
  std::memcpy(Image->message, Library().Reason, sizeof(Image->message));
  return 0;
}

}  // namespace

extern "C" {

int png_image_begin_read_from_memory(png_imagep Image, png_const_voidp Memory, size_t Size) {
  const TPngLibrary& Png = Library();
  return Png.Loaded ? Png.BeginReadFromMemory(Image, Memory, Size) : Fail(Image);
}

int png_image_finish_read(png_imagep Image, png_const_colorp Background, void* Buffer,
                          png_int_32 RowStride, void* Colormap) {
  const TPngLibrary& Png = Library();
  return Png.Loaded ? Png.FinishRead(Image, Background, Buffer, RowStride, Colormap) : Fail(Image);
}

void png_image_free(png_imagep Image) {
  const TPngLibrary& Png = Library();
  if (Png.Loaded) {
    Png.Free(Image);
  }
}

}  // extern "C"

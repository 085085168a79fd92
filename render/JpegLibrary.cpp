// SPDX-License-Identifier: MIT
// libjpeg, opened at its first use rather than when a program starts.
//
// Most runs of tavolux-cli write no JPEG, and loading libjpeg with every other library at start
// costs each of them the mapping and the relocation of a library they never call. So the
// programs link these functions instead of the library's: each forwards to libjpeg's own, which
// the first call opens with dlopen. They are the libjpeg functions that this program uses
// (writing in JpegWriter.cpp, reading back for --verify); a call to any other one fails to link,
// and belongs here.
//
// When libjpeg cannot be opened, jpeg_std_error sets up an error manager whose message says so,
// and the first call that needs the library reports it through the caller's error_exit, as
// libjpeg reports its own failures; jpeg_destroy_compress and jpeg_destroy_decompress then do
// nothing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <cstring>
#include <mutex>
#include <type_traits>

namespace {

// The shared library of the libjpeg API that the headers describe: version 6b (62) is
// libjpeg.so.62, versions 7, 8 and 9 are libjpeg.so.7, .8 and .9.
#ifndef TAVOLUX_JPEG_SONAME
#if JPEG_LIB_VERSION >= 90
#define TAVOLUX_JPEG_SONAME "libjpeg.so.9"
#elif JPEG_LIB_VERSION >= 80
#define TAVOLUX_JPEG_SONAME "libjpeg.so.8"
#elif JPEG_LIB_VERSION >= 70
#define TAVOLUX_JPEG_SONAME "libjpeg.so.7"
#else
#define TAVOLUX_JPEG_SONAME "libjpeg.so.62"
#endif
#endif

struct TJpegLibrary {
  decltype(&::jpeg_std_error) StdError = nullptr;
  decltype(&::jpeg_CreateCompress) CreateCompress = nullptr;
  decltype(&::jpeg_destroy_compress) DestroyCompress = nullptr;
  decltype(&::jpeg_mem_dest) MemDest = nullptr;
  decltype(&::jpeg_set_defaults) SetDefaults = nullptr;
  decltype(&::jpeg_set_quality) SetQuality = nullptr;
  decltype(&::jpeg_start_compress) StartCompress = nullptr;
  decltype(&::jpeg_write_scanlines) WriteScanlines = nullptr;
  decltype(&::jpeg_finish_compress) FinishCompress = nullptr;
  decltype(&::jpeg_CreateDecompress) CreateDecompress = nullptr;
  decltype(&::jpeg_destroy_decompress) DestroyDecompress = nullptr;
  decltype(&::jpeg_mem_src) MemSrc = nullptr;
  decltype(&::jpeg_read_header) ReadHeader = nullptr;
  decltype(&::jpeg_start_decompress) StartDecompress = nullptr;
  decltype(&::jpeg_read_scanlines) ReadScanlines = nullptr;
  decltype(&::jpeg_finish_decompress) FinishDecompress = nullptr;
  bool Loaded = false;
  // Why it is not loaded.
  char Reason[JMSG_LENGTH_MAX] = {};
};

TJpegLibrary& Library() {
  static TJpegLibrary Jpeg;
  static std::once_flag Once;
  std::call_once(Once, [] {
    // Kept open for the life of the process.
    void* Handle = dlopen(TAVOLUX_JPEG_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
      const char* Why = dlerror();
      std::snprintf(Jpeg.Reason, sizeof(Jpeg.Reason), "cannot load %s: %s", TAVOLUX_JPEG_SONAME,
                    Why != nullptr ? Why : "unknown reason");
      return;
    }
    bool Complete = true;
    auto Resolve = [&](auto& Function, const char* Name) {
      Function = reinterpret_cast<std::remove_reference_t<decltype(Function)>>(dlsym(Handle, Name));
      Complete = Complete && Function != nullptr;
    };
    Resolve(Jpeg.StdError, "jpeg_std_error");
    Resolve(Jpeg.CreateCompress, "jpeg_CreateCompress");
    Resolve(Jpeg.DestroyCompress, "jpeg_destroy_compress");
    Resolve(Jpeg.MemDest, "jpeg_mem_dest");
    Resolve(Jpeg.SetDefaults, "jpeg_set_defaults");
    Resolve(Jpeg.SetQuality, "jpeg_set_quality");
    Resolve(Jpeg.StartCompress, "jpeg_start_compress");
    Resolve(Jpeg.WriteScanlines, "jpeg_write_scanlines");
    Resolve(Jpeg.FinishCompress, "jpeg_finish_compress");
    Resolve(Jpeg.CreateDecompress, "jpeg_CreateDecompress");
    Resolve(Jpeg.DestroyDecompress, "jpeg_destroy_decompress");
    Resolve(Jpeg.MemSrc, "jpeg_mem_src");
    Resolve(Jpeg.ReadHeader, "jpeg_read_header");
    Resolve(Jpeg.StartDecompress, "jpeg_start_decompress");
    Resolve(Jpeg.ReadScanlines, "jpeg_read_scanlines");
    Resolve(Jpeg.FinishDecompress, "jpeg_finish_decompress");
    if (!Complete) {
      std::snprintf(Jpeg.Reason, sizeof(Jpeg.Reason), "%s lacks a function of libjpeg",
                    TAVOLUX_JPEG_SONAME);
      return;
    }
    Jpeg.Loaded = true;
  });
  return Jpeg;
}

// The error manager's parts while libjpeg is missing: the message is the reason.
void MissingMessage(j_common_ptr, char* Buffer) {
  // Both hold JMSG_LENGTH_MAX characters, the reason ends in a zero.
  std::memcpy(Buffer, Library().Reason, JMSG_LENGTH_MAX);
}

void MissingOutput(j_common_ptr Info) {
  char Message[JMSG_LENGTH_MAX];
  MissingMessage(Info, Message);
  std::fprintf(stderr, "%s\n", Message);
}

[[noreturn]] void MissingExit(j_common_ptr Info) {
  MissingOutput(Info);
  std::exit(EXIT_FAILURE);
}

void MissingEmit(j_common_ptr, int) {}

void MissingReset(j_common_ptr) {}

// Reports the missing library as libjpeg reports a failure: error_exit does not return.
[[noreturn]] void Fail(j_common_ptr Info) {
  (*Info->err->error_exit)(Info);
  // An error_exit that returns breaks libjpeg's contract; stop as libjpeg's own would.
  std::abort();
}

template <typename TInfo>
j_common_ptr Common(TInfo Info) {
  return reinterpret_cast<j_common_ptr>(Info);
}

}  // namespace

extern "C" {

struct jpeg_error_mgr* jpeg_std_error(struct jpeg_error_mgr* Errors) {
  const TJpegLibrary& Jpeg = Library();
  if (Jpeg.Loaded) {
    return Jpeg.StdError(Errors);
  }
  std::memset(Errors, 0, sizeof(*Errors));
  Errors->error_exit = MissingExit;
  Errors->emit_message = MissingEmit;
  Errors->output_message = MissingOutput;
  Errors->format_message = MissingMessage;
  Errors->reset_error_mgr = MissingReset;
  return Errors;
}

void jpeg_CreateCompress(j_compress_ptr Info, int Version, size_t Size) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.CreateCompress(Info, Version, Size);
}

void jpeg_destroy_compress(j_compress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (Jpeg.Loaded) {
    Jpeg.DestroyCompress(Info);
  }
}

void jpeg_mem_dest(j_compress_ptr Info, unsigned char** Buffer, unsigned long* Size) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.MemDest(Info, Buffer, Size);
}

void jpeg_set_defaults(j_compress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.SetDefaults(Info);
}

void jpeg_set_quality(j_compress_ptr Info, int Quality, boolean ForceBaseline) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.SetQuality(Info, Quality, ForceBaseline);
}

void jpeg_start_compress(j_compress_ptr Info, boolean WriteAllTables) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.StartCompress(Info, WriteAllTables);
}

JDIMENSION jpeg_write_scanlines(j_compress_ptr Info, JSAMPARRAY Rows, JDIMENSION Count) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  return Jpeg.WriteScanlines(Info, Rows, Count);
}

void jpeg_finish_compress(j_compress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.FinishCompress(Info);
}

void jpeg_CreateDecompress(j_decompress_ptr Info, int Version, size_t Size) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.CreateDecompress(Info, Version, Size);
}

void jpeg_destroy_decompress(j_decompress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (Jpeg.Loaded) {
    Jpeg.DestroyDecompress(Info);
  }
}

void jpeg_mem_src(j_decompress_ptr Info, const unsigned char* Buffer, unsigned long Size) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  Jpeg.MemSrc(Info, Buffer, Size);
}

int jpeg_read_header(j_decompress_ptr Info, boolean RequireImage) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  return Jpeg.ReadHeader(Info, RequireImage);
}

boolean jpeg_start_decompress(j_decompress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  return Jpeg.StartDecompress(Info);
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr Info, JSAMPARRAY Rows, JDIMENSION Count) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  return Jpeg.ReadScanlines(Info, Rows, Count);
}

boolean jpeg_finish_decompress(j_decompress_ptr Info) {
  const TJpegLibrary& Jpeg = Library();
  if (!Jpeg.Loaded) {
    Fail(Common(Info));
  }
  return Jpeg.FinishDecompress(Info);
}

}  // extern "C"

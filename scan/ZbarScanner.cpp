// SPDX-License-Identifier: MIT
#include "scan/ZbarScanner.h"

#include <algorithm>
#include <memory>
#include <mutex>

#if defined(__unix__) || defined(__APPLE__)
#include <dlfcn.h>
#include <zbar.h>
#define TAVOLUX_SCAN_DLOPEN 1
#endif

namespace tavolux::scan {

#ifdef TAVOLUX_SCAN_DLOPEN

namespace {

constexpr char LIBRARY_NAME[] = "libzbar.so.0";

// The part of zbar's C interface that scanning needs, resolved from the shared library.
struct TZbar {
  // decltype takes just the type from zbar.h, so the pointers keep the header's signatures without
  // the program referring to the symbols at link time.
  decltype(&zbar::zbar_image_scanner_create) ScannerCreate;
  decltype(&zbar::zbar_image_scanner_destroy) ScannerDestroy;
  decltype(&zbar::zbar_image_scanner_set_config) SetConfig;
  decltype(&zbar::zbar_image_create) ImageCreate;
  decltype(&zbar::zbar_image_destroy) ImageDestroy;
  decltype(&zbar::zbar_image_set_format) SetFormat;
  decltype(&zbar::zbar_image_set_size) SetSize;
  decltype(&zbar::zbar_image_set_data) SetData;
  decltype(&zbar::zbar_scan_image) Scan;
  decltype(&zbar::zbar_image_first_symbol) FirstSymbol;
  decltype(&zbar::zbar_symbol_next) NextSymbol;
  decltype(&zbar::zbar_symbol_get_type) SymbolType;
  decltype(&zbar::zbar_symbol_get_data) SymbolData;
  decltype(&zbar::zbar_symbol_get_data_length) SymbolLength;
  decltype(&zbar::zbar_symbol_get_loc_size) LocSize;
  decltype(&zbar::zbar_symbol_get_loc_x) LocX;
  decltype(&zbar::zbar_symbol_get_loc_y) LocY;
};

// Loads zbar once for the process; Error says why it failed.
const TZbar* LoadZbar(std::string& Error) {
  // The outcome is kept in these statics, so a failed load is not tried again: later calls get the
  // same Reason.
  static std::once_flag Once;
  static TZbar Zbar{};
  static bool Loaded = false;
  static std::string Reason;
  std::call_once(Once, [] {
    // Kept open for the life of the process.
    void* Library = dlopen(LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
      // dlerror may return null, and building a string from null is undefined, hence the fallback
      // text.
      const char* Why = dlerror();
      Reason = Why != nullptr ? Why : std::string(LIBRARY_NAME) + " cannot be loaded";
      return;
    }
    bool Complete = true;
    // Stores one symbol's address and clears Complete if it is missing. dlsym gives a void*, so
    // the cast takes its target type from the field being filled.
    auto Resolve = [&](auto& Function, const char* Name) {
      Function =
          reinterpret_cast<std::remove_reference_t<decltype(Function)>>(dlsym(Library, Name));
      Complete = Complete && Function != nullptr;
    };
    Resolve(Zbar.ScannerCreate, "zbar_image_scanner_create");
    Resolve(Zbar.ScannerDestroy, "zbar_image_scanner_destroy");
    Resolve(Zbar.SetConfig, "zbar_image_scanner_set_config");
    Resolve(Zbar.ImageCreate, "zbar_image_create");
    Resolve(Zbar.ImageDestroy, "zbar_image_destroy");
    Resolve(Zbar.SetFormat, "zbar_image_set_format");
    Resolve(Zbar.SetSize, "zbar_image_set_size");
    Resolve(Zbar.SetData, "zbar_image_set_data");
    Resolve(Zbar.Scan, "zbar_scan_image");
    Resolve(Zbar.FirstSymbol, "zbar_image_first_symbol");
    Resolve(Zbar.NextSymbol, "zbar_symbol_next");
    Resolve(Zbar.SymbolType, "zbar_symbol_get_type");
    Resolve(Zbar.SymbolData, "zbar_symbol_get_data");
    Resolve(Zbar.SymbolLength, "zbar_symbol_get_data_length");
    Resolve(Zbar.LocSize, "zbar_symbol_get_loc_size");
    Resolve(Zbar.LocX, "zbar_symbol_get_loc_x");
    Resolve(Zbar.LocY, "zbar_symbol_get_loc_y");
    if (!Complete) {
      Reason = std::string(LIBRARY_NAME) + " lacks a function that scanning needs";
      return;
    }
    // Set last, so a table with gaps is never handed out.
    Loaded = true;
  });
  if (!Loaded) {
    Error = Reason;
    return nullptr;
  }
  return &Zbar;
}

}  // namespace

// Expects one byte per pixel, row after row without padding. The result separates two cases
// without symbols: Error filled when zbar could not be loaded, and Scanned true when it was loaded
// but nothing was found or the size did not fit.
TScanResult ScanGrey(const std::vector<std::uint8_t>& Pixels, int Width, int Height,
                     TScanData Data) {
  TScanResult Result;
  const TZbar* Zbar = LoadZbar(Result.Error);
  if (Zbar == nullptr) {
    return Result;
  }
  Result.Scanned = true;
  // The signs are tested before the casts, since a negative side would turn into a huge size_t.
  // The product is taken in size_t, so it does not overflow int.
  if (Width <= 0 || Height <= 0 ||
      Pixels.size() < static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height)) {
    return Result;
  }
  // zbar's scanners are separate objects, but nothing promises that the library keeps no shared
  // state: one scan at a time.
  static std::mutex Lock;
  // Declared before Scanner and Image, so it is released after both are destroyed and their
  // clean-up also runs under the lock.
  const std::lock_guard<std::mutex> Hold(Lock);
  const std::unique_ptr<zbar::zbar_image_scanner_t, decltype(Zbar->ScannerDestroy)> Scanner(
      Zbar->ScannerCreate(), Zbar->ScannerDestroy);
  // ZBAR_NONE addresses all symbologies. The order matters: switching everything off after
  // enabling QR codes would disable those too.
  Zbar->SetConfig(Scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  Zbar->SetConfig(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  // Binary mode makes zbar return the payload's bytes as they are, without converting them to
  // text.
  Zbar->SetConfig(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY,
                  Data == TScanData::sdBytes ? 1 : 0);
  const std::unique_ptr<zbar::zbar_image_t, decltype(Zbar->ImageDestroy)> Image(Zbar->ImageCreate(),
                                                                                Zbar->ImageDestroy);
  // Y800 is plain 8-bit grey, which matches the Width * Height bytes checked above.
  Zbar->SetFormat(Image.get(), zbar_fourcc('Y', '8', '0', '0'));
  Zbar->SetSize(Image.get(), static_cast<unsigned>(Width), static_cast<unsigned>(Height));
  // zbar only reads the pixels; the image does not own them.
  Zbar->SetData(Image.get(), Pixels.data(), static_cast<unsigned long>(Width) * Height, nullptr);
  // Zero means nothing was found and a negative value an error; both leave Symbols empty.
  if (Zbar->Scan(Scanner.get(), Image.get()) > 0) {
    for (const zbar::zbar_symbol_t* Symbol = Zbar->FirstSymbol(Image.get()); Symbol != nullptr;
         Symbol = Zbar->NextSymbol(Symbol)) {
      if (Zbar->SymbolType(Symbol) == zbar::ZBAR_QRCODE) {
        // The length goes along with the pointer, so a payload holding zero bytes is not cut at
        // the first one.
        Result.Symbols.emplace_back(Zbar->SymbolData(Symbol), Zbar->SymbolLength(Symbol));
        TScanResult::TPlace Place;
        const unsigned Corners = Zbar->LocSize(Symbol);
        for (unsigned I = 0; I < Corners; ++I) {
          const int X = Zbar->LocX(Symbol, I);
          const int Y = Zbar->LocY(Symbol, I);
          // The first corner sets all four sides and the others widen them: (10,12), (50,11) and
          // (49,52) give Left 10, Right 50, Top 11, Bottom 52.
          Place.Left = I == 0 ? X : std::min(Place.Left, X);
          Place.Right = I == 0 ? X : std::max(Place.Right, X);
          Place.Top = I == 0 ? Y : std::min(Place.Top, Y);
          Place.Bottom = I == 0 ? Y : std::max(Place.Bottom, Y);
        }
        // Added once per QR symbol, even one without corners, so Places[i] belongs to Symbols[i].
        Result.Places.push_back(Place);
      }
    }
  }
  return Result;
}

#else

TScanResult ScanGrey(const std::vector<std::uint8_t>& /*Pixels*/, int /*Width*/, int /*Height*/,
                     TScanData /*Data*/) {
  TScanResult Result;
  Result.Error = "zbar is loaded on demand on POSIX systems only";
  return Result;
}

#endif

}  // namespace tavolux::scan

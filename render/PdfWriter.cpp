// SPDX-License-Identifier: MIT
#include "render/PdfWriter.h"

#include <zlib.h>

#include <charconv>
#include <stdexcept>
#include <string>

#include "render/Runs.h"

namespace tavolux::render {

namespace {

// Numbers through to_chars, independent of the process's locale (a decimal comma would break the
// file).
void Append(std::string& Out, long long Value) {
  char Digits[24];
  Out.append(Digits, std::to_chars(Digits, Digits + sizeof(Digits), Value).ptr);
}

// Four decimals (or Decimals, up to 12), rounded half away from zero, from integers alone: no
// locale, and no floating-point formatting (whose library code would need the maths library at
// start-up).
void AppendReal(std::string& Out, double Value, int Decimals = 4) {
  if (Value < 0) {
    Out += '-';
    Value = -Value;
  }
  long long Unit = 1;
  for (int I = 0; I < Decimals; ++I) {
    Unit *= 10;
  }
  const auto Units = static_cast<long long>(Value * static_cast<double>(Unit) + 0.5);
  Append(Out, Units / Unit);
  const std::string Fraction = std::to_string(Unit + Units % Unit);
  Out += '.';
  Out.append(Fraction, 1, static_cast<std::size_t>(Decimals));
}

// The largest page side that PDF readers take: 14400 units, 200 inches (ISO 32000-1, annex C).
constexpr double MOST_PAGE_POINTS = 14400.0;

// A cross-reference entry: exactly 20 bytes, the offset in ten digits.
void AppendXref(std::string& Out, std::size_t Offset) {
  std::string Digits = std::to_string(Offset);
  Out.append(10 - Digits.size(), '0');
  Out += Digits;
  Out += " 00000 n \n";
}

std::string Deflate(const std::string& Plain) {
  uLongf Size = compressBound(static_cast<uLong>(Plain.size()));
  std::string Packed(Size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(Packed.data()), &Size,
                reinterpret_cast<const Bytef*>(Plain.data()), static_cast<uLong>(Plain.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("PDF error: cannot compress the page");
  }
  Packed.resize(Size);
  return Packed;
}

// The fill colour: "1 g" and "0 g" for white and black, else "r g b rg" in DeviceRGB; with an
// opacity, the graphics state State that sets it ("/GS0 gs").
void AppendFill(std::string& Out, const TColour& Colour, const char* State) {
  if (Colour.A != 255) {
    Out += State;
    Out += " gs ";
  }
  if (Colour.IsGrey() && (Colour.R == 0 || Colour.R == 255)) {
    Out += Colour.R == 0 ? "0 g\n" : "1 g\n";
    return;
  }
  for (const std::uint8_t Part : {Colour.R, Colour.G, Colour.B}) {
    AppendReal(Out, Part / 255.0);
    Out += ' ';
  }
  Out += "rg\n";
}

}  // namespace

std::vector<std::uint8_t> WritePdf(const TModuleRows& Rows, const TPdfOptions& Options) {
  if (Rows.Empty()) {
    throw std::invalid_argument("no modules to draw");
  }
  const int LongerSide = Rows.Width > Rows.RowCount() ? Rows.Width : Rows.RowCount();
  if (!(Options.ModulePoints > 0.0 && Options.ModulePoints * LongerSide <= MOST_PAGE_POINTS)) {
    throw std::invalid_argument("module size out of range");
  }
  const double PageWidth = Rows.Width * Options.ModulePoints;
  const double PageHeight = Rows.RowCount() * Options.ModulePoints;

  std::string Content;
  if (Options.Light.A != 0) {
    AppendFill(Content, Options.Light, "/GS1");
    Content += "0 0 ";
    AppendReal(Content, PageWidth);
    Content += ' ';
    AppendReal(Content, PageHeight);
    Content += " re f\n";
  }
  // The page in module units, row 0 at the top: scale, and flip the y axis. The scale in ten
  // decimals, so that the modules fill the page to far below a printer's dot, even for a code a
  // few millimetres wide.
  AppendReal(Content, Options.ModulePoints, 10);
  Content += " 0 0 ";
  AppendReal(Content, -Options.ModulePoints, 10);
  Content += " 0 ";
  AppendReal(Content, PageHeight);
  Content += " cm ";
  AppendFill(Content, Options.Dark, "/GS0");
  for (int R = 0; R < Rows.RowCount(); ++R) {
    ForEachDarkRun(Rows, R, [&](int Start, int Length) {
      Append(Content, Start);
      Content += ' ';
      Append(Content, R);
      Content += ' ';
      Append(Content, Length);
      Content += " 1 re\n";
    });
  }
  Content += "f\n";
  const std::string Stream = Deflate(Content);

  std::string Out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::size_t Offsets[5] = {};
  Offsets[1] = Out.size();
  Out += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  Offsets[2] = Out.size();
  Out += "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
  Offsets[3] = Out.size();
  Out += "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  AppendReal(Out, PageWidth);
  Out += ' ';
  AppendReal(Out, PageHeight);
  Out += "] /Resources << ";
  // The opacities of the dark and light fills, when they are not opaque.
  if (Options.Dark.A != 255 || Options.Light.A != 255) {
    Out += "/ExtGState << ";
    for (const auto& [Name, Colour] : {std::pair{"/GS0", Options.Dark}, {"/GS1", Options.Light}}) {
      Out += Name;
      Out += " << /ca ";
      AppendReal(Out, Colour.A / 255.0);
      Out += " >> ";
    }
    Out += ">> ";
  }
  Out += ">> /Contents 4 0 R >>\nendobj\n";
  Offsets[4] = Out.size();
  Out += "4 0 obj\n<< /Length ";
  Append(Out, static_cast<long long>(Stream.size()));
  Out += " /Filter /FlateDecode >>\nstream\n";
  Out += Stream;
  Out += "\nendstream\nendobj\n";
  const std::size_t XrefOffset = Out.size();
  Out += "xref\n0 5\n0000000000 65535 f \n";
  for (int I = 1; I < 5; ++I) {
    AppendXref(Out, Offsets[I]);
  }
  Out += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n";
  Append(Out, static_cast<long long>(XrefOffset));
  Out += "\n%%EOF\n";
  return std::vector<std::uint8_t>(Out.begin(), Out.end());
}

}  // namespace tavolux::render

/*
 * Turns UTF-16 text into the bytes of a byte-mode segment, where the option number picks either a
 * plain narrowing of the code units or a UTF-8 encoder that both UTF-8 options share.
 */
#include "qrcode/ByteForm.h"

namespace qrcode {

std::vector<std::uint8_t> Utf16ToUtf8(const std::u16string& Text) {
  std::vector<std::uint8_t> Out;
  // A lone unit takes at most three bytes and a surrogate pair four for its two units, so the
  // buffer never has to grow.
  Out.reserve(Text.size() * 3);
  const std::size_t N = Text.size();
  for (std::size_t I = 0; I < N; ++I) {
    std::uint32_t CodePoint = Text[I];
    if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) {
      const bool High = CodePoint <= 0xDBFF;
      // The bound is tested before the next unit is read, so a high surrogate that ends the text
      // counts as unpaired.
      if (High && I + 1 < N && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
        ++I;
      } else {
        CodePoint = 0xFFFD;
      }
    }
    if (CodePoint < 0x80) {
      Out.push_back(static_cast<std::uint8_t>(CodePoint));
    } else if (CodePoint < 0x800) {
      Out.push_back(static_cast<std::uint8_t>(0xC0 | (CodePoint >> 6)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    } else if (CodePoint < 0x10000) {
      Out.push_back(static_cast<std::uint8_t>(0xE0 | (CodePoint >> 12)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 6) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    } else {
      Out.push_back(static_cast<std::uint8_t>(0xF0 | (CodePoint >> 18)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 12) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | ((CodePoint >> 6) & 0x3F)));
      Out.push_back(static_cast<std::uint8_t>(0x80 | (CodePoint & 0x3F)));
    }
  }
  return Out;
}

std::vector<std::uint8_t> ByteFormOf(const std::u16string& Content, int EncodeOptions) {
  switch (EncodeOptions) {
    case 3: {
      std::vector<std::uint8_t> Out(Content.size());
      for (std::size_t I = 0; I < Content.size(); ++I) {
        // Only the low byte survives, so an unfiltered 0x20AC would turn into 0xAC.
        Out[I] = static_cast<std::uint8_t>(Content[I] & 0xFF);
      }
      return Out;
    }
    case 4:
      return Utf16ToUtf8(Content);
    case 5: {
      std::vector<std::uint8_t> Out = {0xEF, 0xBB, 0xBF};
      const std::vector<std::uint8_t> Utf8 = Utf16ToUtf8(Content);
      Out.insert(Out.end(), Utf8.begin(), Utf8.end());
      return Out;
    }
    default:
      return {};
  }
}

}  // namespace qrcode

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qrcode {

// The UTF-8 form of a UTF-16 text (RFC 3629). A surrogate pair gives the four bytes of its code
// point; an unpaired surrogate gives U+FFFD (EF BF BD).
std::vector<std::uint8_t> Utf16ToUtf8(const std::u16string& Text);

// The bytes that byte mode carries for an already filtered text under an encoding option:
// 3 (ISO-8859-1) the low byte of each code unit, 4 the UTF-8 bytes alone, 5 EF BB BF and then the
// UTF-8 bytes; no bytes for any other option.
std::vector<std::uint8_t> ByteFormOf(const std::u16string& Content, int EncodeOptions);

}  // namespace qrcode

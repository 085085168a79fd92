// SPDX-License-Identifier: MIT
#pragma once

// Text rules shared by the payload kinds: UTF-8 and control characters, case-blind markers, line
// ends, and the percent-encoding of URIs (RFC 3986 2.1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payload/Result.h"

namespace tavolux::payload {

// True when Text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view Text);

enum class TLineBreaks { Refused, Allowed };

// Appends to Errors when Value is not UTF-8, or holds a control character: C0 other than tab, DEL,
// and CR and LF unless Breaks allows them.
void CheckText(std::vector<TPayloadError>& Errors, std::string_view Field, std::string_view Value,
               TLineBreaks Breaks);

// Appends an Empty error when Value is empty.
void CheckRequired(std::vector<TPayloadError>& Errors, std::string_view Field,
                   std::string_view Value);

// ASCII case-blind comparisons, for markers and property names.
bool EqualNoCase(std::string_view A, std::string_view B);
bool StartsNoCase(std::string_view Text, std::string_view Prefix);

// Text with every CRLF, lone CR and lone LF turned into Eol.
std::string ReplaceLineEnds(std::string_view Text, std::string_view Eol);

// Every byte but the unreserved characters (RFC 3986 2.3: letters, digits, - . _ ~) and those in
// Keep written as %XX with capital hexadecimal digits; UTF-8 stays UTF-8, byte by byte.
std::string PercentEncode(std::string_view Text, std::string_view Keep = {});

// %XX sequences decoded (either case), everything else kept; empty optional when a '%' is not
// followed by two hexadecimal digits.
std::optional<std::string> PercentDecode(std::string_view Text);

}  // namespace tavolux::payload

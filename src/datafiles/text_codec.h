// Converts between the UTF-8 text held in memory, code points, and the
// encodings of the program's files: Windows-1252 bytes and UTF-16LE code
// units. The program's one UTF-8 decoder and encoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

// Nothing when text is not well-formed UTF-8 (overlong forms and surrogates
// included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// Malformed sequences become U+FFFD, one per byte, so any bytes decode.
std::u32string DecodeUtf8Leniently(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);

// Every byte has a character: the five bytes Windows-1252 leaves undefined map
// to the C1 controls of the same value, so any byte string survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// Nothing when the text holds a character Windows-1252 cannot hold.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::vector<char16_t>& units);

// Malformed UTF-8 sequences become U+FFFD.
std::vector<char16_t> Utf8ToUtf16(std::string_view utf8);

}  // namespace kd

// The length-prefixed string of the data and protocol files: a length prefix
// and that many characters, no terminator. The prefix is one byte for 0..254,
// 0xFF and a 16-bit length for 255..65533, 0xFF 0xFFFF and a 32-bit length
// above that, and after 0xFF 0xFFFF 0xFFFFFFFF a 64-bit length. The prefix
// 0xFF 0xFFFE announces UTF-16LE text; a second prefix then counts its code
// units. Otherwise the characters are Windows-1252.
#pragma once

#include <string>
#include <string_view>

#include "datafiles/byte_reader.h"
#include "datafiles/byte_writer.h"

namespace kd {

// Lengths above this are refused as incompatible.
inline constexpr uint64_t kMaxStringLength = 0x7FFFFFFF;

// Returns the text as UTF-8; empty once the reader has failed.
std::string ReadLengthPrefixedString(ByteReader& in);

// Writes Windows-1252 when it holds every character of the text, else the
// UTF-16 form, so that no character is lost.
void WriteLengthPrefixedString(ByteWriter& out, std::string_view utf8);

}  // namespace kd

/*
 * Reads and writes strings with a variable-length prefix. Reading walks the escape values of the
 * prefix to find the byte count and the encoding, then converts the stored characters to UTF-8.
 * Writing picks the shortest prefix that can hold the length. It stores Windows-1252 when every
 * character fits, and otherwise the tagged UTF-16LE form.
 */
#include "datafiles/length_prefixed_string.h"

#include <optional>
#include <vector>

#include "datafiles/text_codec.h"

namespace kd {

namespace {

// An escape byte that means a wider length follows, so 255 can never be a one-byte length.
constexpr uint8_t kLongerLength = 0xFF;
// A 16-bit value after the escape byte that marks UTF-16 text, so it can never be a 16-bit length.
constexpr uint16_t kWideTag = 0xFFFE;
constexpr uint16_t kLonger16 = 0xFFFF;
constexpr uint32_t kLonger32 = 0xFFFFFFFF;

// Reads the length after the first byte has shown it is not a one-byte length.
uint64_t ReadLongLength(ByteReader& in, uint16_t word) {
    // Any 16-bit value other than 0xFFFF is the length itself, for example 300 after the escape
    // byte.
    if (word != kLonger16) {
        return word;
    }
    const uint32_t length = in.UInt32();
    // A 32-bit 0xFFFFFFFF is the last escape, and a 64-bit length follows it.
    return length != kLonger32 ? length : in.UInt64();
}

// Each step writes an escape and falls through when the length reaches that width's escape value.
// Length 300 gives 0xFF then a 16-bit 300. Length 70000 gives 0xFF, 0xFFFF, then a 32-bit 70000.
void WriteLength(ByteWriter& out, uint64_t length) {
    if (length < kLongerLength) {
        out.UInt8(static_cast<uint8_t>(length));
        return;
    }
    out.UInt8(kLongerLength);
    // Lengths 0xFFFE and 0xFFFF would be read back as the wide tag and the escape, so they move up
    // to the 32-bit form.
    if (length < kWideTag) {
        out.UInt16(static_cast<uint16_t>(length));
        return;
    }
    out.UInt16(kLonger16);
    if (length < kLonger32) {
        out.UInt32(static_cast<uint32_t>(length));
        return;
    }
    out.UInt32(kLonger32);
    out.UInt64(length);
}

}  // namespace

std::string ReadLengthPrefixedString(ByteReader& in) {
    bool wide = false;
    uint64_t length = in.UInt8();
    if (length == kLongerLength) {
        uint16_t word = in.UInt16();
        // After the wide tag, a second full prefix counts UTF-16 code units, not bytes.
        if (word == kWideTag) {
            wide = true;
            length = in.UInt8();
            if (length == kLongerLength) {
                length = ReadLongLength(in, in.UInt16());
            }
        } else {
            length = ReadLongLength(in, word);
        }
    }
    // The check comes before the byte count is doubled for wide text.
    if (length > kMaxStringLength) {
        in.Fail(ReadOutcome::kIncompatible);
        return {};
    }
    // Bytes() checks the length against the file before anything is allocated.
    const std::string_view text = in.Bytes(wide ? length * 2 : length);
    if (!wide) {
        return Windows1252ToUtf8(text);
    }
    // Only whole pairs of the returned bytes become code units.
    std::vector<char16_t> units(text.size() / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        // Little-endian: the first byte is the low half of the unit.
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(text[2 * i]) |
                                         static_cast<unsigned char>(text[2 * i + 1]) << 8);
    }
    return Utf16ToUtf8(units);
}

void WriteLengthPrefixedString(ByteWriter& out, std::string_view utf8) {
    // Utf8ToWindows1252 gives nothing for malformed UTF-8 or for a character outside Windows-1252.
    // Either case takes the UTF-16 path.
    if (const std::optional<std::string> bytes = Utf8ToWindows1252(utf8)) {
        WriteLength(out, bytes->size());
        out.Bytes(*bytes);
        return;
    }
    // A malformed sequence in the input is stored as U+FFFD.
    const std::vector<char16_t> units = Utf8ToUtf16(utf8);
    out.UInt8(kLongerLength);
    out.UInt16(kWideTag);
    WriteLength(out, units.size());
    for (const char16_t unit : units) {
        out.UInt16(unit);
    }
}

}  // namespace kd

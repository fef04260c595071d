/*
 * Converts text between UTF-8, UTF-32, Windows-1252 and UTF-16. All UTF-8 input goes through
 * NextCodePoint, which checks one sequence at a time. Strict callers stop at the first malformed
 * sequence, and lenient ones keep its U+FFFD. Windows-1252 maps through Latin-1 except for
 * 0x80..0x9F, which use the table. UTF-16 pairs surrogates on the way in and splits code points
 * above U+FFFF on the way out.
 */
#include "datafiles/text_codec.h"

#include <array>
#include <cstdint>

namespace kd {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

std::optional<char> CodePointToWindows1252(char32_t code) {
    // Bytes below 0x80 and from 0xA0 to 0xFF are their own code points.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    // A code point found at index i becomes byte 0x80 + i. Any other code point has no
    // Windows-1252 byte.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// The branch picks the sequence length from the size of the code. U+00E9 gives 0xC0 | 3 = 0xC3,
// then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the code point at pos into code and moves pos past it. A malformed
// sequence gives U+FFFD, consumes one byte and returns false.
bool NextCodePoint(std::string_view utf8, size_t& pos, char32_t& code) {
    // pos moves past the lead byte first, so every failure consumes exactly one byte.
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    code = kReplacement;
    if (lead < 0x80) {
        code = lead;
        return true;
    }
    size_t extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the number of continuation bytes. The minimum catches
    // overlong forms.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is malformed.
    if (utf8.size() - pos < extra) {
        return false;
    }
    for (size_t i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(utf8[pos + i]);
        // pos is not advanced on a bad continuation byte, so the next call decodes that byte as a
        // new lead.
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0, below 0x80), values past U+10FFFF, and surrogate code
    // points.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    pos += extra;
    code = value;
    return true;
}

}  // namespace

// Gives nothing at the first malformed sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        if (!NextCodePoint(text, pos, code)) {
            return std::nullopt;
        }
        decoded.push_back(code);
    }
    return decoded;
}

// Each malformed byte becomes one U+FFFD and decoding carries on.
std::u32string DecodeUtf8Leniently(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        NextCodePoint(text, pos, code);
        decoded.push_back(code);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char32_t code : text) {
        AppendUtf8(encoded, code);
    }
    return encoded;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(byte)));
    }
    return out;
}

// Gives nothing when the UTF-8 is malformed or a character has no Windows-1252 byte.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t code = 0;
        const bool wellFormed = NextCodePoint(utf8, pos, code);
        const std::optional<char> byte = CodePointToWindows1252(code);
        if (!wellFormed || !byte) {
            return std::nullopt;
        }
        out += *byte;
    }
    return out;
}

std::string Utf16ToUtf8(const std::vector<char16_t>& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high surrogate followed by a low one forms one code point. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::vector<char16_t> Utf8ToUtf16(std::string_view utf8) {
    std::vector<char16_t> units;
    units.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t code = 0;
        // Lenient: malformed input yields U+FFFD units.
        NextCodePoint(utf8, pos, code);
        // Code points above U+FFFF split into a pair. 0x1F600 gives 0xD800 + 0x3D = D83D and
        // 0xDC00 + 0x200 = DE00.
        if (code >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

}  // namespace kd

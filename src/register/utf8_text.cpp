/*
 * Decodes and encodes UTF-8 by hand and folds case with fixed code point ranges. TakeCodePoint
 * reads one sequence from the front of a view and advances the view only on success. DecodeUtf8
 * gives up on the whole text at the first bad sequence, while DecodeUtf8Leniently replaces it and
 * steps one byte. FoldedUtf8 chains the lenient decoder with FoldCase, so any bytes give a folded
 * string.
 */
#include "register/utf8_text.h"

namespace kd {

namespace {

// Continuation bytes look like 10xxxxxx; masking the top two bits tells them apart from lead and
// ASCII bytes.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One code point from the front of text; nothing when it is malformed.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    // Reads text[0] without a size check, because every caller loops only while text is non-empty.
    // On failure text is left untouched, which the lenient decoder relies on to skip exactly one
    // byte.
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte gives the length and the payload bits; minimum is the smallest value that
    // needs this length, so C0 80 decodes to 0, below 0x80, and is refused as overlong.
    if (lead < 0x80) {
        text.remove_prefix(1);
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) {
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Also refuses values past U+10FFFF and the UTF-16 surrogate range, which are not Unicode
    // scalar values.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return value;
}

char32_t FoldLatinExtendedA(char32_t c) {
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
        return c;  // dotted and dotless i, kra, 'n and long s have no simple pair
    }
    if (c == 0x178) {
        return 0xFF;
    }
    const bool upperIsEven = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (upperIsEven) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    return (c % 2 == 1) ? c + 1 : c;  // 0x139..0x148 and 0x179..0x17E
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        const std::optional<char32_t> c = TakeCodePoint(text);
        if (!c) {
            return std::nullopt;
        }
        decoded.push_back(*c);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            encoded.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            encoded.push_back(static_cast<char>(0xC0 | (c >> 6)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            encoded.push_back(static_cast<char>(0xE0 | (c >> 12)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            encoded.push_back(static_cast<char>(0xF0 | (c >> 18)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return encoded;
}

char32_t FoldCase(char32_t c) {
    // ASCII and Latin-1 capitals sit 0x20 below their small letters; 0xD7 is the multiplication
    // sign and is skipped, and the range stops before 0xDF, which is already small.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F) {
        return FoldLatinExtendedA(c);
    }
    // 0x3A2 is unassigned, so it is left out.
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;  // Greek and basic Cyrillic capitals
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;  // Cyrillic capitals with marks
    }
    // Greek capitals with tonos lie outside the 0x391..0x3AB run and are mapped one by one; final
    // sigma folds to the ordinary small sigma so that both forms compare equal.
    switch (c) {
        case 0x386:
            return 0x3AC;
        case 0x388:
            return 0x3AD;
        case 0x389:
            return 0x3AE;
        case 0x38A:
            return 0x3AF;
        case 0x38C:
            return 0x3CC;
        case 0x38E:
            return 0x3CD;
        case 0x38F:
            return 0x3CE;
        case 0x3C2:
            return 0x3C3;  // final sigma
        default:
            return c;
    }
}

std::u32string DecodeUtf8Leniently(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        if (const std::optional<char32_t> c = TakeCodePoint(text)) {
            decoded.push_back(*c);
        } else {
            // One U+FFFD per bad byte: TakeCodePoint left text unmoved, so dropping one byte
            // guarantees progress, and a lone 0xE9 gives U+FFFD before the next byte is read
            // afresh.
            decoded.push_back(0xFFFD);
            text.remove_prefix(1);
        }
    }
    return decoded;
}

std::u32string FoldedUtf8(std::string_view text) {
    std::u32string folded = DecodeUtf8Leniently(text);
    for (char32_t& c : folded) {
        c = FoldCase(c);
    }
    return folded;
}

}  // namespace kd

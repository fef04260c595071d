#include "register/case_fold.h"

#include "datafiles/text_codec.h"

namespace kd {

namespace {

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

char32_t FoldCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F) {
        return FoldLatinExtendedA(c);
    }
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;  // Greek and basic Cyrillic capitals
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;  // Cyrillic capitals with marks
    }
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

std::u32string FoldedUtf8(std::string_view text) {
    std::u32string folded = DecodeUtf8Leniently(text);
    for (char32_t& c : folded) {
        c = FoldCase(c);
    }
    return folded;
}

}  // namespace kd

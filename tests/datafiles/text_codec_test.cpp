/*
 * Checks conversions between Windows-1252, UTF-8, UTF-16 and code points. Every byte value must
 * survive a round trip. Characters outside Windows-1252 and malformed UTF-8 must make the strict
 * conversions fail. The lenient decoders must put U+FFFD where they cannot read.
 */
#include "datafiles/text_codec.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(TextCodec, EveryWindows1252ByteSurvivesARoundTrip) {
    std::string bytes;
    // All 256 byte values in order cover the control range, the block from 0x80 to 0x9F and the
    // Latin-1 letters at once; the UTF-16 check then sends the same text there and back.
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    const std::string utf8 = Windows1252ToUtf8(bytes);
    EXPECT_EQ(Utf8ToWindows1252(utf8), bytes);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(utf8)), utf8);
}

TEST(TextCodec, MapsTheHighRangeAndRefusesWhatItCannotHold) {
    EXPECT_EQ(Windows1252ToUtf8("\x80\x9F\xE9"), "€Ÿé");
    EXPECT_EQ(Utf8ToWindows1252("Zoë €"), "Zo\xEB \x80");
    for (const char* text : {"Ω", "東京", "😀", "\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Utf8ToWindows1252(text));
    }
}

TEST(TextCodec, CodePointsStrictlyOrLeniently) {
    EXPECT_EQ(DecodeUtf8("aé東😀"), std::u32string(U"aé東😀"));
    EXPECT_EQ(EncodeUtf8(U"aé東😀"), "aé東😀");
    // Truncated, overlong, a surrogate, past U+10FFFF, a stray continuation.
    for (const char* text : {"a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeUtf8(text));
    }
    // The lenient decoder gives one U+FFFD for each byte of the rejected pair, not one for the
    // whole pair, and keeps the letters on either side of it.
    EXPECT_EQ(DecodeUtf8Leniently("a\xC0\xAF" "b"), std::u32string(U"a\uFFFD\uFFFDb"));
}

TEST(TextCodec, Utf16KeepsSurrogatePairsAndReplacesLoneHalves) {
    EXPECT_EQ(Utf8ToUtf16("a😀"), (std::vector<char16_t>{u'a', 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8({0xD83D, 0xDE00}), "😀");
    // A low half with no high half before it and a high half at the very end each become U+FFFD,
    // while the letter between them is kept.
    EXPECT_EQ(Utf16ToUtf8({0xDE00, u'a', 0xD83D}), "\uFFFDa\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xFFz"), (std::vector<char16_t>{0xFFFD, u'z'}));
}

}  // namespace
}  // namespace kd

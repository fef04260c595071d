/*
 * Checks a string codec that writes a length prefix and then the text, and reads both back
 * together with an outcome. Encode and Decode wrap a ByteWriter and ByteReader around one string
 * each. The first test pins the exact prefix bytes, the total size, the round-tripped text, and
 * that no bytes remain. The second feeds hand-built bytes covering every prefix form, lengths
 * refused as incompatible, and input that ends early. The last shows that wide text which fits in
 * 8 bits is written back narrow.
 */
#include "datafiles/length_prefixed_string.h"

#include <gtest/gtest.h>

#include <string>

namespace kd {
namespace {

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string Encode(const std::string& utf8) {
    ByteWriter out;
    WriteLengthPrefixedString(out, utf8);
    return out.content();
}

// The reader's outcome and text, and whether it consumed every byte.
struct Decoded {
    ReadOutcome outcome;
    std::string text;
    // Bytes still unread after the string; 0 means the reader took exactly the string's own bytes.
    size_t left;
};

Decoded Decode(const std::string& bytes) {
    ByteReader in(bytes);
    std::string text = ReadLengthPrefixedString(in);
    return {in.outcome(), std::move(text), in.remaining()};
}

TEST(LengthPrefixedString, WritesTheShortestPrefixAndReadsItBack) {
    struct Case {
        std::string text;
        std::string prefix;
        size_t size;
    };
    // The 8-bit form stores Windows-1252 text, so "Zoë €" is 7 UTF-8 bytes but 5 stored bytes with
    // prefix 05. A length of 255 cannot fit in one byte, because FF opens a longer prefix, so it
    // becomes FF then 16-bit FF 00. 65533 is the largest 16-bit length. 65534 becomes FF FF FF
    // followed by a 32-bit length. The wide form is FF FE FF, then a count of UTF-16 units, then
    // little-endian units. An emoji counts 2 units, and 300 Ω are 600 bytes.
    const Case cases[] = {
        {"", std::string(1, '\0'), 1},
        {std::string(254, 'a'), "\xFE", 1 + 254},
        {std::string(255, 'a'), std::string("\xFF\xFF\x00", 3), 3 + 255},
        {std::string(65533, 'a'), "\xFF\xFD\xFF", 3 + 65533},
        {std::string(65534, 'a'), std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7), 7 + 65534},
        {"Zoë €", "\x05Zo\xEB \x80", 6},
        // Windows-1252 cannot hold these, so they take the wide form.
        {"Ω", std::string("\xFF\xFE\xFF\x01\xA9\x03", 6), 6},
        {"😀", std::string("\xFF\xFE\xFF\x02\x3D\xD8\x00\xDE", 8), 8},
        {Repeat("Ω", 300), std::string("\xFF\xFE\xFF\xFF\x2C\x01", 6), 6 + 600},
    };
    for (const Case& c : cases) {
        // Labels each case by its first 8 bytes and its size, so the long strings do not flood the
        // failure output.
        SCOPED_TRACE(c.text.substr(0, 8) + "... of " + std::to_string(c.text.size()));
        const std::string bytes = Encode(c.text);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix);
        const Decoded back = Decode(bytes);
        EXPECT_EQ(back.outcome, ReadOutcome::kOk);
        EXPECT_EQ(back.text, c.text);
        EXPECT_EQ(back.left, 0u);
    }
}

TEST(LengthPrefixedString, ReadsEveryPrefixFormAndRefusesImpossibleLengths) {
    using std::string_literals::operator""s;
    struct Case {
        const char* name;
        std::string bytes;
        ReadOutcome outcome;
        std::string text;
    };
    // Refused cases yield empty text. "2^31-1 past the end" takes the 32-bit length 0x7FFFFFFF as
    // allowed and then runs out after 3 bytes, so it ends in kEndOfFile, not kIncompatible.
    const Case cases[] = {
        {"16-bit",
         "\xFF\x03\x00"
         "abc"s,
         ReadOutcome::kOk, "abc"},
        {"32-bit",
         "\xFF\xFF\xFF\x03\x00\x00\x00"
         "abc"s,
         ReadOutcome::kOk, "abc"},
        {"64-bit",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00\x00\x00\x00\x00\x00\x00"
         "abc"s,
         ReadOutcome::kOk, "abc"},
        {"wide",
         "\xFF\xFE\xFF\x03"
         "A\0n\0n\0"s,
         ReadOutcome::kOk, "Ann"},
        {"wide 16-bit", "\xFF\xFE\xFF\xFF\x02\x00\xA9\x03\x14\x04"s, ReadOutcome::kOk, "ΩД"},
        {"wide 32-bit", "\xFF\xFE\xFF\xFF\xFF\xFF\x01\x00\x00\x00\xA9\x03"s, ReadOutcome::kOk, "Ω"},
        {"wide lone surrogate", "\xFF\xFE\xFF\x01\x00\xD8"s, ReadOutcome::kOk, "\uFFFD"},
        {"undefined byte", "\x01\x81"s, ReadOutcome::kOk, "\u0081"},
        {"64-bit above 2^31-1", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00"s,
         ReadOutcome::kIncompatible, ""},
        {"32-bit above 2^31-1", "\xFF\xFF\xFF\xFE\xFF\xFF\xFF"s, ReadOutcome::kIncompatible, ""},
        {"2^31-1 past the end",
         "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
         "abc"s,
         ReadOutcome::kEndOfFile, ""},
        {"one byte short",
         "\x04"
         "abc"s,
         ReadOutcome::kEndOfFile, ""},
        {"wide one byte short",
         "\xFF\xFE\xFF\x02"
         "A\0n"s,
         ReadOutcome::kEndOfFile, ""},
        {"cut inside the prefix", "\xFF\xFF\xFF\x03\x00"s, ReadOutcome::kEndOfFile, ""},
        {"empty", ""s, ReadOutcome::kEndOfFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded back = Decode(c.bytes);
        EXPECT_EQ(back.outcome, c.outcome);
        EXPECT_EQ(back.text, c.text);
    }
}

// Traced: the wide "Ann" read from 10 bytes is re-encoded as 03 followed by Ann, 4 bytes in all.
TEST(LengthPrefixedString, WideTextThatWindows1252HoldsIsWrittenBackAs8Bit) {
    using std::string_literals::operator""s;
    EXPECT_EQ(Encode(Decode("\xFF\xFE\xFF\x03"
                            "A\0n\0n\0"s)
                         .text),
              "\x03"
              "Ann");
}

}  // namespace
}  // namespace kd

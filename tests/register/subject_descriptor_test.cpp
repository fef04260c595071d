/*
 * Encodes a sample subject record to descriptor text and parses it back, expecting an equal
 * record, also after Windows line ends and blank lines are added. Each malformed variant of a good
 * file must be refused with its exact error text. The tests also cover the description that adds
 * the birth year and the yyyy-mm-dd calendar check. Syntax errors carry a line number; range and
 * text-content errors carry none.
 */
#include "register/subject_descriptor.h"

#include <gtest/gtest.h>

#include "subject_fixtures.h"

namespace kd {
namespace {

// The name mixes several scripts and an emoji, comment2 is empty and comment3 holds an equals
// sign, so one round trip shows that none of these is mangled.
SubjectRecord Sample() {
    return {"Παπαδόπουλος 山田 🏃", 1, "1990-02-28", 182, 78, "left-footed", "", "a=b"};
}

TEST(SubjectDescriptor, RoundTripsAnyScript) {
    const std::string text = EncodeSubjectDescriptor(Sample());
    // The header is the first line, with format version 1; the version and magic-word cases below
    // depend on it holding "subject 1".
    EXPECT_EQ(text.substr(0, text.find('\n')), "Kelvo_Davod subject 1");
    const ParsedSubject parsed = ParseSubjectDescriptor(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.record, Sample());
}

TEST(SubjectDescriptor, ToleratesCrLfAndBlankLines) {
    std::string text = EncodeSubjectDescriptor(Sample());
    std::string windows;
    // Each newline becomes CR LF CR LF, so the parser must drop carriage returns and skip the
    // empty lines this creates.
    for (const char c : text) {
        windows += c == '\n' ? std::string("\r\n\r\n") : std::string(1, c);
    }
    const ParsedSubject parsed = ParseSubjectDescriptor(windows);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.record, Sample());
}

// Replaces only the first occurrence; `from` must be present, because a position of npos makes
// std::string::replace throw std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(SubjectDescriptor, RefusesMalformedFilesWithTheReason) {
    const std::string good = EncodeSubjectDescriptor(Sample());
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {Replace(good, "subject 1", "subject 2"), "line 1: format version 2 is not supported"},
        {Replace(good, "Kelvo_Davod", "Other"), "line 1: not a subject file"},
        {Replace(good, "sex=1", "sex=x"), "line 3: the sex is not a number"},
        {Replace(good, "sex=1", "sex=2"), "The sex must be female (0) or male (1)."},
        {Replace(good, "height=182", "height=99999999999"), "line 5: the height is not a number"},
        {Replace(good, "weight=78", "weight=251"),
         "The weight must be 0 (unknown) or between 15 and 250 kg."},
        {Replace(good, "1990-02-28", "1990-02-29"),
         "The birth date must be a date written yyyy-mm-dd."},
        {Replace(good, "comment2=\n", ""), "\"comment2\" is missing"},
        {Replace(good, "comment2=", "comment1="), "line 8: \"comment1\" appears twice"},
        {Replace(good, "comment2=", "nickname="), "line 8: unknown key \"nickname\""},
        {Replace(good, "comment2=", "comment2"), "line 8: expected key=value"},
        {Replace(good, "name=Π", "name= Π"),
         "The name must not be empty nor begin or end with a space."},
        {Replace(good, "left", "\xC3\x28"), "The comment is not valid UTF-8 text."},
        {Replace(good, "left", "\t"),
         "The comment must be a single line without control characters."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSubjectDescriptor(c.text).error, c.error) << c.text;
    }
}

// Parsing does not compare the birth date with today; only the dialog entry check refuses future
// dates.
TEST(SubjectDescriptor, KeepsABirthDateAfterToday) {
    SubjectRecord born = Sample();
    born.birthDate = "9999-12-31";
    EXPECT_TRUE(ParseSubjectDescriptor(EncodeSubjectDescriptor(born)).ok());
}

TEST(SubjectDescription, AddsTheBirthYearWhenKnown) {
    SubjectRecord subject = test::Subject("Novak Jan", 0, "1990-05-17");
    EXPECT_EQ(SubjectDescription(subject), "Novak Jan (1990)");
    // Only the year is appended, so clearing the date leaves the bare name.
    subject.birthDate.clear();
    EXPECT_EQ(SubjectDescription(subject), "Novak Jan");
}

TEST(IsIsoDate, KnowsTheCalendar) {
    for (const char* date : {"2000-02-29", "1999-12-31", "0001-01-01"}) {
        EXPECT_TRUE(IsIsoDate(date)) << date;
    }
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 does. Each
    // part needs its full digit count, and year 0000 and a leading sign are refused.
    for (const char* date : {"1900-02-29", "1999-13-01", "1999-04-31", "1999-1-01", "99-01-01",
                             "1999-01-00", "1999/01/01", "+999-01-01", "0000-01-01"}) {
        EXPECT_FALSE(IsIsoDate(date)) << date;
    }
}

}  // namespace
}  // namespace kd

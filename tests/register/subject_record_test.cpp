// A subject as the subject dialog enters it: what is refused and why.
#include "register/subject_record.h"

#include <gtest/gtest.h>

#include "subject_fixtures.h"

namespace kd {
namespace {

// A fixed today, so the future-date cases are decided against this date and not the clock.
constexpr const char* kToday = "2024-06-15";

// The name, birth date and numbers carry surrounding spaces that the reader trims, while
// comment1's leading space is kept, as the expected record shows.
SubjectEntryTexts Typed(const char* birthDate, const char* height, const char* weight) {
    SubjectEntryTexts texts;
    texts.name = " Novak Jan ";
    texts.sex = 1;
    texts.birthDate = birthDate;
    texts.height = height;
    texts.weight = weight;
    texts.comment1 = " left-footed";
    return texts;
}

TEST(SubjectEntry, TakesTheTypedSubject) {
    SubjectRecord record;
    // An empty returned string means the entry was taken.
    ASSERT_EQ(ReadSubjectEntry(Typed(" 1990-05-17 ", " 182 ", "78"), kToday, record), "");
    SubjectRecord expected = test::Subject("Novak Jan", 1, "1990-05-17", 182, 78);
    expected.comment1 = " left-footed";
    EXPECT_EQ(record, expected);
}

// The limits are inclusive: today and 1900-01-01 pass, as do 50 and 250 cm and 15 and 250 kg. An
// empty or 0 height or weight means unknown. A value too large for int32 is reported as not a
// whole number.
TEST(SubjectEntry, RefusesWhatCannotBeRightAndKeepsTheRecord) {
    constexpr const char* kHeight = "The height must be 0 (unknown) or between 50 and 250 cm.";
    constexpr const char* kWeight = "The weight must be 0 (unknown) or between 15 and 250 kg.";
    const struct {
        const char* birthDate;
        const char* height;
        const char* weight;
        const char* error;  // empty: taken
    } cases[] = {
        {"2024-06-15", "", "", ""},
        {"2024-06-16", "", "", "The birth date must not be in the future."},
        {"2025-01-01", "", "", "The birth date must not be in the future."},
        {"1900-01-01", "", "", ""},
        {"1899-12-31", "", "", "The birth date must not be before 1900-01-01."},
        {"0099-05-17", "", "", "The birth date must not be before 1900-01-01."},
        {"", "0", "0", ""},
        {"", "50", "15", ""},
        {"", "250", "250", ""},
        {"", "49", "", kHeight},
        {"", "251", "", kHeight},
        {"", "-5", "", kHeight},
        {"", "", "14", kWeight},
        {"", "", "251", kWeight},
        {"", "", "-5", kWeight},
        {"", "1.80", "", "The height \"1.80\" is not a whole number."},
        {"", "", "78 kg", "The weight \"78 kg\" is not a whole number."},
        {"", "99999999999", "", "The height \"99999999999\" is not a whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.birthDate) + "|" + c.height + "|" + c.weight);
        SubjectRecord record = test::Subject("Kept", 0);
        const std::string error =
            ReadSubjectEntry(Typed(c.birthDate, c.height, c.weight), kToday, record);
        EXPECT_EQ(error, c.error);
        // A refused entry must leave the record untouched, so the name stays "Kept". Only an
        // accepted one replaces it with the trimmed typed name.
        EXPECT_EQ(record.name, error.empty() ? "Novak Jan" : "Kept");
    }
}

TEST(SubjectEntry, TodayIsACalendarDate) {
    // Whatever TodayIso returns must pass IsIsoDate, so it can serve as the today argument above.
    EXPECT_TRUE(IsIsoDate(TodayIso()));
}

}  // namespace
}  // namespace kd

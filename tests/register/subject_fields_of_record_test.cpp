#include "register/subject_fields_of_record.h"

#include <gtest/gtest.h>

#include <ctime>

namespace kd {
namespace {

// Local noon of the day, as a run started then would store it.
int32_t NoonOn(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&local));
}

TEST(AgeOnTestDay, CountsWholeYearsToTheLocalTestDay) {
    struct Case {
        const char* birthDate;
        int32_t startTime;
        int32_t age;
    };
    const Case cases[] = {
        {"2004-05-10", NoonOn(2024, 5, 9), 19},    // the day before the birthday
        {"2004-05-10", NoonOn(2024, 5, 10), 20},   // on the birthday
        {"2004-05-10", NoonOn(2024, 5, 11), 20},   // the day after
        {"2004-05-10", NoonOn(2024, 1, 1), 19},    // earlier month
        {"2004-05-10", NoonOn(2024, 12, 31), 20},  // later month
        {"", NoonOn(2024, 5, 10), 0},              // birth date unknown
        {"2025-01-01", NoonOn(2024, 5, 10), 0},    // born after the test
        {"2000-02-29", NoonOn(2021, 2, 28), 20},   // leap day, common year
        {"2000-02-29", NoonOn(2021, 3, 1), 21},
        {"2000-02-29", NoonOn(2024, 2, 29), 24},  // leap day, leap year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AgeOnTestDay(c.birthDate, c.startTime), c.age)
            << c.birthDate << " at " << c.startTime;
    }
}

TEST(SubjectFieldsOf, TakesEveryFieldFromTheRecord) {
    const SubjectRecord peter{"Kral Peter", 1, "2004-05-10", 182, 75, "one", "two", "three"};
    const SubjectInfo fields = SubjectFieldsOf(peter, NoonOn(2024, 6, 1));
    EXPECT_EQ(fields.subjectName, "Kral Peter (2004)");
    EXPECT_EQ(fields.subjectSex, 1);
    EXPECT_EQ(fields.subjectAge, 20);
    EXPECT_EQ(fields.subjectHeight, 182);
    EXPECT_EQ(fields.subjectWeight, 75);
    EXPECT_EQ(fields.subjectComment1, "one");
    EXPECT_EQ(fields.subjectComment2, "two");
    EXPECT_EQ(fields.subjectComment3, "three");
}

}  // namespace
}  // namespace kd

/*
 * Turns a register subject into the subject fields stored with a result. The name becomes
 * SubjectDescription's text, and the age is counted in whole years from the birth date to the
 * local calendar day of the test start.
 */
#include "register/subject_fields_of_record.h"

#include <charconv>
#include <ctime>

namespace kd {

namespace {

int ParseNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

int32_t AgeOnTestDay(std::string_view birthDate, int32_t startTime) {
    if (!IsIsoDate(birthDate)) {
        return 0;
    }
    // startTime holds the low 32 bits of the calendar time, as the date line reads it.
    const std::time_t time = static_cast<std::time_t>(static_cast<uint32_t>(startTime));
    std::tm day{};
    if (localtime_r(&time, &day) == nullptr) {
        return 0;
    }
    // IsIsoDate has already checked the digits and their positions, so these parses cannot fail.
    const int year = ParseNumber(birthDate.substr(0, 4));
    const int month = ParseNumber(birthDate.substr(5, 2));
    const int dayOfMonth = ParseNumber(birthDate.substr(8, 2));
    const int testYear = day.tm_year + 1900;
    const int testMonth = day.tm_mon + 1;
    // Worked example for a birth date of 1990-05-17: on 2024-05-16 the birthday has not passed, so
    // the age is 2024-1990-1 = 33; from 2024-05-17 it is 34.
    const bool birthdayPassed =
        testMonth > month || (testMonth == month && day.tm_mday >= dayOfMonth);
    const int age = testYear - year - (birthdayPassed ? 0 : 1);
    return age > 0 ? age : 0;
}

SubjectInfo SubjectFieldsOf(const SubjectRecord& subject, int32_t startTime) {
    SubjectInfo fields;
    fields.subjectName = SubjectDescription(subject);
    fields.subjectSex = subject.sex;
    fields.subjectAge = AgeOnTestDay(subject.birthDate, startTime);
    fields.subjectHeight = subject.height;
    fields.subjectWeight = subject.weight;
    fields.subjectComment1 = subject.comment1;
    fields.subjectComment2 = subject.comment2;
    fields.subjectComment3 = subject.comment3;
    return fields;
}

}  // namespace kd

/*
 * Checks subject records and reads the subject dialog's texts into one. ValidateSubject holds the
 * rules for any stored record and returns the first failure as a sentence for the user.
 * ValidateSubjectEntry adds the birth-date limits that depend on today. ReadSubjectEntry trims and
 * parses the typed texts before applying both checks.
 */
#include "register/subject_record.h"

#include <charconv>
#include <ctime>

#include "datafiles/text_codec.h"
#include "register/case_fold.h"

namespace kd {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Empty when text is acceptable; otherwise the reason, naming the field.
std::string CheckText(std::string_view text, const char* field, size_t maxLength) {
    // The checks run in this order, so a text that is both malformed and too long reports only the
    // UTF-8 error.
    const std::optional<std::u32string> decoded = DecodeUtf8(text);
    if (!decoded) {
        return std::string("The ") + field + " is not valid UTF-8 text.";
    }
    for (const char32_t c : *decoded) {
        if (IsControl(c)) {
            return std::string("The ") + field +
                   " must be a single line without control characters.";
        }
    }
    // Length counts code points, not bytes. A 100-character name made of 3-byte characters is 300
    // bytes and still passes.
    if (decoded->size() > maxLength) {
        return std::string("The ") + field + " is longer than " + std::to_string(maxLength) +
               " characters.";
    }
    return {};
}

bool ParseDigits(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsUnknownOrWithin(int32_t value, int32_t min, int32_t max) {
    return value == 0 || (value >= min && value <= max);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

bool IsIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    // The digit positions are checked first, so the ParseDigits results below need no checking.
    for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    int year = 0;
    int month = 0;
    int day = 0;
    ParseDigits(text.substr(0, 4), year);
    ParseDigits(text.substr(5, 2), month);
    ParseDigits(text.substr(8, 2), day);
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Year 0000, month 00 or 13, and day 00 are refused here, before kDaysInMonth is indexed.
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // February gets 29 days in 2000 but 28 in 1900, which is divisible by 100 and not by 400.
    const int days = kDaysInMonth[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
    return day <= days;
}

std::string_view TrimBlanks(std::string_view text) {
    // Only spaces and tabs are trimmed, and other whitespace stays. A text of only blanks becomes
    // empty.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string ValidateSubject(const SubjectRecord& subject) {
    if (std::string problem = CheckText(subject.name, "name", kMaxSubjectNameLength);
        !problem.empty()) {
        return problem;
    }
    // This runs after CheckText, so the name is already known to be valid UTF-8. A name of only
    // spaces fails here because trimming changes it.
    if (subject.name.empty() || TrimBlanks(subject.name) != subject.name) {
        return "The name must not be empty nor begin or end with a space.";
    }
    if (subject.sex != 0 && subject.sex != 1) {
        return "The sex must be female (0) or male (1).";
    }
    if (!subject.birthDate.empty() && !IsIsoDate(subject.birthDate)) {
        return "The birth date must be a date written yyyy-mm-dd.";
    }
    if (!IsUnknownOrWithin(subject.height, kMinRegisterHeight, kMaxRegisterHeight)) {
        return "The height must be 0 (unknown) or between " + std::to_string(kMinRegisterHeight) +
               " and " + std::to_string(kMaxRegisterHeight) + " cm.";
    }
    if (!IsUnknownOrWithin(subject.weight, kMinRegisterWeight, kMaxRegisterWeight)) {
        return "The weight must be 0 (unknown) or between " + std::to_string(kMinRegisterWeight) +
               " and " + std::to_string(kMaxRegisterWeight) + " kg.";
    }
    // All three comments use the same field word, so the message does not say which comment
    // failed.
    for (const std::string* comment : {&subject.comment1, &subject.comment2, &subject.comment3}) {
        if (std::string problem = CheckText(*comment, "comment", kMaxSubjectCommentLength);
            !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string ValidateSubjectEntry(const SubjectRecord& subject, std::string_view today) {
    if (std::string problem = ValidateSubject(subject); !problem.empty()) {
        return problem;
    }
    // Both are yyyy-mm-dd, which sort as text in date order.
    if (!subject.birthDate.empty() && subject.birthDate > today) {
        return "The birth date must not be in the future.";
    }
    // An earlier year is a slip of the keyboard, not an athlete's.
    if (!subject.birthDate.empty() && subject.birthDate < "1900-01-01") {
        return "The birth date must not be before 1900-01-01.";
    }
    return {};
}

std::string ReadSubjectEntry(const SubjectEntryTexts& texts, std::string_view today,
                             SubjectRecord& record) {
    SubjectRecord entered;
    // The name and birth date are trimmed, while the comments are kept exactly as typed.
    entered.name = TrimBlanks(texts.name);
    entered.sex = texts.sex;
    entered.birthDate = TrimBlanks(texts.birthDate);
    // Height is parsed before weight, so when both are bad only the height is reported.
    if (std::string problem = ParseSubjectNumber(texts.height, "height", entered.height);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = ParseSubjectNumber(texts.weight, "weight", entered.weight);
        !problem.empty()) {
        return problem;
    }
    entered.comment1 = texts.comment1;
    entered.comment2 = texts.comment2;
    entered.comment3 = texts.comment3;
    if (std::string problem = ValidateSubjectEntry(entered, today); !problem.empty()) {
        return problem;
    }
    // record changes only after every check has passed, so a refused entry leaves the caller's
    // record as it was.
    record = std::move(entered);
    return {};
}

std::string ParseSubjectNumber(std::string_view text, const char* what, int32_t& value) {
    text = TrimBlanks(text);
    if (text.empty()) {
        value = 0;
        return {};
    }
    int32_t parsed = 0;
    // A value beyond int32_t's range fails here, and so do "12.5" and "+5".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::string("The ") + what + " \"" + std::string(text) + "\" is not a whole number.";
    }
    value = parsed;
    return {};
}

std::string TodayIso() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // yyyy-mm-dd takes ten characters for a four-digit year, and the buffer also has room for the
    // terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string SubjectDescription(const SubjectRecord& subject) {
    // Any birth date of at least four characters contributes its first four as the year; an empty
    // one gives the bare name.
    if (subject.birthDate.size() < 4) {
        return subject.name;
    }
    return subject.name + " (" + subject.birthDate.substr(0, 4) + ")";
}

}  // namespace kd

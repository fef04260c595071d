// A subject of the register: who was tested, as the subject dialog edits it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kd {

// 0 is unknown; anything else outside these is a typing error.
inline constexpr int32_t kMinRegisterHeight = 50;        // cm
inline constexpr int32_t kMaxRegisterHeight = 250;       // cm
inline constexpr int32_t kMinRegisterWeight = 15;        // kg
inline constexpr int32_t kMaxRegisterWeight = 250;       // kg
inline constexpr size_t kMaxSubjectNameLength = 100;     // characters
inline constexpr size_t kMaxSubjectCommentLength = 200;  // characters

struct SubjectRecord {
    std::string name;       // UTF-8, any script, e.g. "Surname Firstname"
    int32_t sex = 0;        // 0 female, 1 male
    std::string birthDate;  // yyyy-mm-dd, or empty when unknown
    int32_t height = 0;     // cm
    int32_t weight = 0;     // kg
    std::string comment1;
    std::string comment2;
    std::string comment3;

    bool operator==(const SubjectRecord&) const = default;
};

// Empty when the record may be stored; otherwise the reason, for the user.
// Texts are one line of well-formed UTF-8 without control characters, and the
// name has no surrounding spaces.
std::string ValidateSubject(const SubjectRecord& subject);
// ValidateSubject for a subject entered or changed on today (yyyy-mm-dd),
// which also refuses a birth date after today or before 1900.
std::string ValidateSubjectEntry(const SubjectRecord& subject, std::string_view today);

// The subject dialog's fields as typed.
struct SubjectEntryTexts {
    std::string name;
    int32_t sex = 0;
    std::string birthDate;
    std::string height;
    std::string weight;
    std::string comment1;
    std::string comment2;
    std::string comment3;
};

// OK of the subject dialog: the name and birth date trimmed, an empty height
// or weight 0; empty and record set when the subject may be entered on today,
// otherwise the reason and record unchanged.
std::string ReadSubjectEntry(const SubjectEntryTexts& texts, std::string_view today,
                             SubjectRecord& record);

// An empty text is 0 (unknown); otherwise text must be a whole number, signed
// or not, so that a typed "-5" is refused by its range and never read as 5.
// Empty when value was set; otherwise the reason, naming what.
std::string ParseSubjectNumber(std::string_view text, const char* what, int32_t& value);

// The local date, yyyy-mm-dd.
std::string TodayIso();

// True for a real calendar date written yyyy-mm-dd.
bool IsIsoDate(std::string_view text);

// "Surname Firstname (1990)", the year only when the birth date is known: the
// text the program stores as the subject's name with each result.
std::string SubjectDescription(const SubjectRecord& subject);

// Spaces and tabs trimmed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kd

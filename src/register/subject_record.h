// A subject of the register: who was tested, as the subject dialog edits it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kd {

inline constexpr int32_t kMaxSubjectHeight = 300;        // cm, as the subject fields allow
inline constexpr int32_t kMaxSubjectWeight = 200;        // kg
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

// True for a real calendar date written yyyy-mm-dd.
bool IsIsoDate(std::string_view text);

// "Surname Firstname (1990)", the year only when the birth date is known: the
// text the program stores as the subject's name with each result.
std::string SubjectDescription(const SubjectRecord& subject);

// Spaces and tabs trimmed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kd

// The built-in subject dialog without its window: the fields' limits, what
// the dialog shows when it opens, and OK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/field_validation.h"
#include "base/subject_info.h"

namespace kd {

enum class SubjectField { kName, kAge, kWeight, kHeight, kComment1, kComment2, kComment3 };

// For the name and each comment.
inline constexpr size_t kMaxSubjectTextCharacters = 66;
inline constexpr int32_t kMaxSubjectAge = 130;
inline constexpr int32_t kMaxSubjectWeight = 200;
inline constexpr int32_t kMaxSubjectHeight = 300;

// subjectSex as the two radio buttons give it: neither checked is -1.
inline constexpr int32_t kFemale = 0;
inline constexpr int32_t kMale = 1;
inline constexpr int32_t kNoSexChecked = -1;

struct SubjectFieldTexts {
    std::string name;  // UTF-8, as the comments
    std::string age;
    std::string weight;
    std::string height;
    std::string comment1;
    std::string comment2;
    std::string comment3;
    int32_t sex = kNoSexChecked;
};

SubjectFieldTexts OpenSubjectFields(const SubjectInfo& subject);

// OK: checks the fields in the order the dialog exchanges them (name, age,
// weight, height, comment 1, comment 3, comment 2); on success writes every
// subject field, otherwise changes nothing.
std::optional<FieldError<SubjectField>> AcceptSubjectFields(const SubjectFieldTexts& texts,
                                                            SubjectInfo& subject);

}  // namespace kd

// Short subject records for the register's tests.
#pragma once

#include <string>

#include "register/subject_record.h"

namespace kd::test {

// The comments stay default-constructed, and height and weight default to 0, which the record
// checks read as unknown.
inline SubjectRecord Subject(std::string name, int32_t sex, std::string birthDate = "",
                             int32_t height = 0, int32_t weight = 0) {
    SubjectRecord subject;
    subject.name = std::move(name);
    subject.sex = sex;
    subject.birthDate = std::move(birthDate);
    subject.height = height;
    subject.weight = weight;
    return subject;
}

}  // namespace kd::test

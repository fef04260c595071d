// The tested subject, held beside the results store and saved with each result.
#pragma once

#include <cstdint>
#include <string>

namespace kd {

struct SubjectInfo {
    std::string subjectName;  // UTF-8, as all text in memory
    int32_t subjectSex = 0;   // 0 female, 1 male
    int32_t subjectAge = 0;
    int32_t subjectHeight = 0;
    int32_t subjectWeight = 0;
    std::string subjectComment1;
    std::string subjectComment2;
    std::string subjectComment3;
};

}  // namespace kd

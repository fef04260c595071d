// A register subject as the subject fields stored with one result.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/subject_info.h"
#include "register/subject_record.h"

namespace kd {

// Whole years from birthDate (yyyy-mm-dd) to the local day of startTime;
// 0 when the birth date is unknown or lies after that day. Someone born on
// 29 February turns a year older on 1 March in common years.
int32_t AgeOnTestDay(std::string_view birthDate, int32_t startTime);

// Every subject field of data started at startTime: the description as the
// name, the age on the test day, sex, height, weight and comments.
SubjectInfo SubjectFieldsOf(const SubjectRecord& subject, int32_t startTime);

}  // namespace kd

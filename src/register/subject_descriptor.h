// The descriptor file in each subject's folder: UTF-8 text, one "key=value"
// line per field after the magic line, which carries the format version.
//
//   Kelvo_Davod subject 1
//   name=Novak Jan
//   sex=1
//   birthDate=1990-05-17
//   height=182
//   weight=78
//   comment1=
//   comment2=
//   comment3=
#pragma once

#include <string>
#include <string_view>

#include "register/subject_record.h"

namespace kd {

inline constexpr const char* kSubjectDescriptorName = "subject.kdsubject";
inline constexpr const char* kSubjectDescriptorMagic = "Kelvo_Davod subject";
inline constexpr int kSubjectDescriptorVersion = 1;

struct ParsedSubject {
    SubjectRecord record;
    std::string error;  // empty when record holds the file's subject
    bool ok() const { return error.empty(); }
};

// Every key exactly once, no other keys, and a record that ValidateSubject
// accepts; blank lines and CRLF line ends are tolerated.
ParsedSubject ParseSubjectDescriptor(std::string_view text);

std::string EncodeSubjectDescriptor(const SubjectRecord& subject);

}  // namespace kd

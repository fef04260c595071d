// Subjects from a CSV file: columns name, sex, birth date, height, weight.
//
// RFC 4180 quoting (a quoted field may span lines; a quote inside an unquoted
// field is taken literally), "," or ";" as separator, whichever the first
// line holds more of outside quotes. UTF-8, with or without a byte-order mark;
// bytes that are not UTF-8 are read as Windows-1252. A first row whose first
// field is "name" (any case) is a header. Blank rows are skipped. Sex is 0, 1,
// f, m, female or male (any case); birth date, height and weight may be empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "register/subject_record.h"

namespace kd {

struct CsvSubjectRow {
    size_t line = 0;  // where the row begins, from 1
    SubjectRecord record;
};

struct CsvRowError {
    size_t line = 0;
    std::string message;  // a sentence, e.g. "The sex is missing."
};

struct SubjectCsv {
    std::vector<CsvSubjectRow> rows;  // each passes ValidateSubject
    std::vector<CsvRowError> errors;
};

// A row that cannot be read becomes an error; reading resumes on the next
// line, so the rows around it are still taken.
SubjectCsv ParseSubjectCsv(std::string_view bytes);

// "Line 3: The sex is missing."
std::string FormatRowError(const CsvRowError& error);

}  // namespace kd

/*
 * Parses arbitrary bytes as a subject CSV and aborts unless taken rows validate in strictly rising
 * line order and every refused row gives a nonzero line and a message.
 */
#include <cstdlib>

#include "fuzz_support.h"
#include "register/subject_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kd;
    const SubjectCsv csv = ParseSubjectCsv(fuzz::AsBytes(data, size));
    // Every row taken is storable; every row refused says where and why.
    size_t lastLine = 0;
    for (const CsvSubjectRow& row : csv.rows) {
        if (row.line <= lastLine || !ValidateSubject(row.record).empty()) {
            std::abort();
        }
        lastLine = row.line;
    }
    for (const CsvRowError& error : csv.errors) {
        if (error.line == 0 || error.message.empty()) {
            std::abort();
        }
    }
    return 0;
}

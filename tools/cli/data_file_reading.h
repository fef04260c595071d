// Data files read as the Open commands read them (app/file_commands.h), the
// format chosen by the file's extension and the program's messages sent to
// standard error with the command, the file and the cause.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "datafiles/data_file_format.h"
#include "datafiles/data_records.h"

namespace kd::cli {

struct LoadedTest {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;

    DataRecords Target() { return {*store, subject, protocol}; }
};

inline constexpr const char* kDataFileExtensionError =
    "FILE must end in .gate (standard), .gate2 (players) or .gate3 (special shuttle)";

// Reads path into records as Open does and refuses a file whose times or
// distances cannot be a measurement (a negative time, a segment longer than a
// day, a distance that is not a number), as "Incompatible data" with the
// reason. False once the message is written.
bool ReadTestFile(std::string_view command, const DataFileFormat& format, const std::string& path,
                  const DataRecords& records, std::ostream& err);

}  // namespace kd::cli

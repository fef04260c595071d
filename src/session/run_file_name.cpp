#include "session/run_file_name.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "base/results_store.h"
#include "datafiles/data_file_format.h"
#include "history/athlete_history.h"

namespace kd {

namespace fs = std::filesystem;

namespace {

// Beyond this many names the folder cannot be read (every name looks taken);
// giving up beats looping.
constexpr int kMaxNumberedNames = 10000;

bool Taken(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// stem + extension in folder, or stem + " (n)" + extension for the first n
// that is free; nothing when none is.
std::optional<fs::path> FreeName(const fs::path& folder, const std::string& stem,
                                 const std::string& extension) {
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        const std::string suffix = number == 1 ? "" : " (" + std::to_string(number) + ")";
        fs::path candidate = folder / (stem + suffix + extension);
        if (!Taken(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> UniqueRunFilePath(const fs::path& folder, int64_t startTime,
                                          int32_t testKind) {
    std::string stamp = LocalDateTimeText(startTime);
    std::replace(stamp.begin(), stamp.end(), 'T', '_');
    // Colons are not allowed in file names on every file system.
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const RunTest test = testKind == kSpecialShuttle ? RunTest::kSpecialShuttle
                         : testKind == kPairedEvents ? RunTest::kShuttle
                                                     : RunTest::kSplit;
    const DataFileKind kind =
        test == RunTest::kSpecialShuttle ? DataFileKind::kSpecialShuttle : DataFileKind::kStandard;
    const std::string stem = stamp + " " + RunTestName(test);
    return FreeName(folder, stem, std::string(FormatOf(kind).extension));
}

std::optional<fs::path> MoveToSetAside(const fs::path& file) {
    const fs::path folder = file.parent_path() / kSetAsideFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return std::nullopt;
    }
    const std::optional<fs::path> target =
        FreeName(folder, file.stem().string(), file.extension().string());
    if (!target) {
        return std::nullopt;
    }
    fs::rename(file, *target, ec);
    if (ec) {
        return std::nullopt;
    }
    return target;
}

}  // namespace kd

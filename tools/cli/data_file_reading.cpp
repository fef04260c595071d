#include "data_file_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "app/file_commands.h"
#include "command_files.h"
#include "datafiles/file_messages.h"

namespace kd::cli {

namespace {

// A day of status bytes: no run of the unit lasts longer.
constexpr int64_t kMaxRunTicks = 86'400'000;
// Far beyond any field of the setup dialogs.
constexpr float kMaxDistanceM = 10'000.0f;

bool PlausibleTicks(int64_t ticks) {
    return ticks >= 0 && ticks <= kMaxRunTicks;
}

// Empty when every time and distance the report will show can be measured.
std::string ImplausibleValue(const ResultsStore& store) {
    const int count = std::clamp(store.timeCount.load(), 0, kMaxEntries);
    int64_t elapsed = 0;
    for (int i = 0; i < count; ++i) {
        elapsed += store.segmentTicks[i];
        if (!PlausibleTicks(store.segmentTicks[i]) || !PlausibleTicks(elapsed)) {
            return "a time that cannot be measured";
        }
        const float distance = store.segmentDistance[i];
        if (!std::isfinite(distance) || distance < 0.0f || distance > kMaxDistanceM) {
            return "a distance that cannot be measured";
        }
    }
    for (const auto& row : store.shuttleTable) {
        if (!std::all_of(std::begin(row), std::end(row), PlausibleTicks)) {
            return "a time that cannot be measured";
        }
    }
    return {};
}

}  // namespace

bool ReadTestFile(std::string_view command, const DataFileFormat& format, const std::string& path,
                  const DataRecords& records, std::ostream& err) {
    FilePrompts prompts(command, path, err);
    if (!LoadDataFile(format, path, records, prompts)) {
        return false;
    }
    if (const std::string problem = ImplausibleValue(records.store); !problem.empty()) {
        err << CommandPrefix(command) << path << ": " << kIncompatibleData << " (" << problem
            << ")\n";
        return false;
    }
    return true;
}

}  // namespace kd::cli

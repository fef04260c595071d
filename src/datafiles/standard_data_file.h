// The standard data file (".gate"): split times, shuttle runs and every test
// that is neither a players test nor a special shuttle.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/subject_info.h"
#include "datafiles/byte_reader.h"
#include "datafiles/data_records.h"

namespace kd {

// What the file holds, read in full before any of it reaches the store.
struct StandardData {
    SubjectInfo subject;
    int32_t timeCount = 0;
    std::array<int32_t, kMaxEntries> segmentTicks{};
    std::array<float, kMaxEntries> segmentDistance{};
    int32_t testKind = kMicrophoneStart;
    int32_t startTime = 0;
};

// The reader, the writer and the fuzz target meet here.
ReadOutcome ParseStandardData(std::string_view bytes, StandardData& data);
std::string EncodeStandardData(const StandardData& data);
void ApplyStandardData(const StandardData& data, const DataRecords& records);
StandardData StandardDataOf(const DataRecords& records);

}  // namespace kd

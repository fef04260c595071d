// The special-shuttle data file (".gate3"): the shuttle table with the
// settings of the test that filled it.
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
struct SpecialShuttleData {
    SubjectInfo subject;
    int32_t shuttleRow = -1;  // rows 0..shuttleRow are stored
    std::array<std::array<int32_t, kShuttleColumns>, kShuttleRows> shuttleTable{};
    int32_t testKind = kSpecialShuttle;
    int32_t startTime = 0;
    SpecialShuttleSetup settings;
};

// The reader, the writer and the fuzz target meet here.
ReadOutcome ParseSpecialShuttleData(std::string_view bytes, SpecialShuttleData& data);
std::string EncodeSpecialShuttleData(const SpecialShuttleData& data);
void ApplySpecialShuttleData(const SpecialShuttleData& data, const DataRecords& records);
SpecialShuttleData SpecialShuttleDataOf(const DataRecords& records);

}  // namespace kd

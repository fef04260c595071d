// The special-shuttle data file (".gate3"): the shuttle table with the
// settings of the test that filled it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/prompts.h"
#include "app/subject_info.h"
#include "datafiles/byte_reader.h"
#include "measure/results_store.h"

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

// The file functions and the fuzz target meet here.
ReadOutcome ParseSpecialShuttleData(std::string_view bytes, SpecialShuttleData& data);
std::string EncodeSpecialShuttleData(const SpecialShuttleData& data);
// ReadSpecialShuttleData once the file is in memory.
bool ReadSpecialShuttleDataBytes(std::string_view bytes, ResultsStore& store, SubjectInfo& subject,
                                 Prompts& prompts);

// Shows "Error opening file", "Incompatible data" (wrong magic, a row, test
// kind, shuttle count or unterminated athlete name the store cannot hold) or
// the end-of-file report, and then leaves the store and the subject unchanged.
bool ReadSpecialShuttleData(const std::string& path, ResultsStore& store, SubjectInfo& subject,
                            Prompts& prompts);

// Asks before replacing a file; sets dataSaved once the file is written.
bool WriteSpecialShuttleData(const std::string& path, ResultsStore& store,
                             const SubjectInfo& subject, Prompts& prompts);

}  // namespace kd

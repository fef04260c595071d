// The standard data file (".gate"): split times, shuttle runs and every test
// that is neither a players test nor a special shuttle.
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
struct StandardData {
    SubjectInfo subject;
    int32_t timeCount = 0;
    std::array<int32_t, kMaxEntries> segmentTicks{};
    std::array<float, kMaxEntries> segmentDistance{};
    int32_t testKind = kMicrophoneStart;
    int32_t startTime = 0;
};

// The file functions and the fuzz target meet here.
ReadOutcome ParseStandardData(std::string_view bytes, StandardData& data);
std::string EncodeStandardData(const StandardData& data);
// ReadStandardData once the file is in memory.
bool ReadStandardDataBytes(std::string_view bytes, ResultsStore& store, SubjectInfo& subject,
                           Prompts& prompts);

// Shows "Error opening file", "Incompatible data" (wrong magic, or a count
// or test kind the store cannot hold) or the end-of-file report, and then
// leaves the store and the subject unchanged.
bool ReadStandardData(const std::string& path, ResultsStore& store, SubjectInfo& subject,
                      Prompts& prompts);

// Asks before replacing a file; sets dataSaved once the file is written.
bool WriteStandardData(const std::string& path, ResultsStore& store, const SubjectInfo& subject,
                       Prompts& prompts);

}  // namespace kd

// Subjects and their runs written into a temporary register through the
// program's own writers, for the history and ranking tests.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/data_file_format.h"
#include "register/subject_register_model.h"
#include "support/scripted_prompts.h"

namespace kd::test {

// Seconds since the epoch of a local date and time, whatever the timezone.
inline int32_t LocalStart(int year, int month, int day, int hour = 12, int minute = 0,
                          int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&local));
}

// A new subject in the register under root; its folder.
inline std::filesystem::path AddSubject(const std::filesystem::path& root, const std::string& name,
                                        const std::string& birthDate = "", int32_t sex = 0) {
    SubjectRegisterModel model;
    model.Load(root.string());
    SubjectRecord record;
    record.name = name;
    record.birthDate = birthDate;
    record.sex = sex;
    const SubjectChange change = model.Create(record);
    EXPECT_TRUE(change.ok()) << change.error;
    return model.FolderOf(change.id);
}

inline void WriteRecords(const std::filesystem::path& path, DataFileKind kind,
                         ResultsStore& store) {
    SubjectInfo subject;
    Protocol protocol;
    ScriptedPrompts prompts;
    ASSERT_TRUE(WriteDataFile(FormatOf(kind), path.string(), {store, subject, protocol}, prompts));
}

// A .gate file of test kind with the entries' ticks (ms) and distances (m).
inline void WriteRun(const std::filesystem::path& path, int32_t kind, int32_t start,
                     const std::vector<int32_t>& ticks, const std::vector<float>& distances) {
    auto store = std::make_unique<ResultsStore>();
    store->testKind = kind;
    store->startTime = start;
    for (size_t i = 0; i < ticks.size(); ++i) {
        store->segmentTicks[i] = ticks[i];
    }
    for (size_t i = 0; i < distances.size(); ++i) {
        store->segmentDistance[i] = distances[i];
    }
    store->timeCount.store(static_cast<int32_t>(ticks.size()));
    WriteRecords(path, DataFileKind::kStandard, *store);
}

// A .gate3 file whose shuttles have the given totals (ms).
inline void WriteSpecialShuttle(const std::filesystem::path& path, int32_t start,
                                const std::vector<int32_t>& totals) {
    auto store = std::make_unique<ResultsStore>();
    store->testKind = kSpecialShuttle;
    store->startTime = start;
    store->shuttleRow.store(static_cast<int32_t>(totals.size()) - 1);
    for (size_t row = 0; row < totals.size(); ++row) {
        store->shuttleTable[row][0] = totals[row];
        store->shuttleTable[row][kShuttleTotalColumn] = totals[row];
    }
    WriteRecords(path, DataFileKind::kSpecialShuttle, *store);
}

// A .gate2 file of a players test with one time.
inline void WritePlayers(const std::filesystem::path& path, int32_t start) {
    auto store = std::make_unique<ResultsStore>();
    store->testKind = kPairedEvents;
    store->playersTest = true;
    store->startTime = start;
    store->segmentTicks[0] = 4000;
    store->segmentDistance[0] = 30.0f;
    store->timeCount.store(1);
    WriteRecords(path, DataFileKind::kPlayers, *store);
}

}  // namespace kd::test

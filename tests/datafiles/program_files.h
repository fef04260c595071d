// Every file the program writes, seen through its write and read routines,
// with the state they change, for tests that treat all files alike.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/configuration_file.h"
#include "app/file_commands.h"
#include "datafiles/file_messages.h"
#include "datafiles/players_data_file.h"
#include "datafiles/protocol_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "reports/graph_setup.h"
#include "support/state_snapshot.h"

namespace kd::test {

struct ProgramState {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;
    GraphSetup graph;

    std::string Snapshot() const { return test::Snapshot(*store, subject, protocol, graph); }
};

// A state unlike the defaults in every file's fields; `seed` varies it.
inline void FillState(ProgramState& s, int32_t seed) {
    ResultsStore& store = *s.store;
    s.subject = {"Runner " + std::to_string(seed), 1, 20 + seed, 180, 75, "a", "b", "c"};
    store.timeCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
        store.segmentTicks[i] = 1000 * (i + seed) + 17;
        store.segmentDistance[i] = 10.0f * static_cast<float>(i + 1 + seed);
    }
    store.startTime = 1700000000 + seed;
    store.shuttleRow = 1;
    for (int32_t r = 0; r < 2; ++r) {
        for (int32_t c = 0; c < kShuttleColumns; ++c) {
            store.shuttleTable[r][c] = 100 * r + c + seed;
        }
    }
    store.sensitivity = 3 + seed % 10;
    store.refractoryTicks = 500 + seed;
    store.setup.splitDistance[0] = 5.0f + static_cast<float>(seed);
    s.protocol.protocolName = "Team " + std::to_string(seed);
    s.protocol.protocolDistance = 20.0f + static_cast<float>(seed);
    s.protocol.playerCount = 2;
    s.protocol.playerNames[0] = "Ann";
    s.protocol.playerNames[1] = "Bob";
    s.graph.speedAxisMax = 30 + seed;
}

struct ProgramFile {
    const char* name;
    // What a failed save shows, or nullptr when its caller shows it.
    const char* saveError;
    // Writes the file as the program does; the prompts answer Yes to an overwrite.
    bool (*write)(const std::string& path, ProgramState& s, Prompts& prompts);
    // Reads it into s as the program does; false or a message when refused.
    bool (*read)(const std::string& path, ProgramState& s, Prompts& prompts);
};

inline void PrintTo(const ProgramFile& file, std::ostream* out) {
    *out << file.name;
}

inline const std::vector<ProgramFile>& ProgramFiles() {
    static const std::vector<ProgramFile> files = {
        {"standard", kFileSaveError,
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return SaveDataFile(FormatOf(DataFileKind::kStandard), p,
                                 {*s.store, s.subject, s.protocol}, q);
         },
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return LoadDataFile(FormatOf(DataFileKind::kStandard), p,
                                 {*s.store, s.subject, s.protocol}, q);
         }},
        {"players", kFileSaveError,
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return SaveDataFile(FormatOf(DataFileKind::kPlayers), p,
                                 {*s.store, s.subject, s.protocol}, q);
         },
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return LoadDataFile(FormatOf(DataFileKind::kPlayers), p,
                                 {*s.store, s.subject, s.protocol}, q);
         }},
        {"special_shuttle", kFileSaveError,
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return SaveDataFile(FormatOf(DataFileKind::kSpecialShuttle), p,
                                 {*s.store, s.subject, s.protocol}, q);
         },
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return LoadDataFile(FormatOf(DataFileKind::kSpecialShuttle), p,
                                 {*s.store, s.subject, s.protocol}, q);
         }},
        {"protocol", kFileSaveError,
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return WriteProtocolFile(p, s.protocol, q);
         },
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return ReadProtocolFile(p, s.protocol, *s.store, q);
         }},
        // Exit shows "Save File Error" when the save fails; a file that ends early
        // is reported by the start-up.
        {"configuration", nullptr,
         [](const std::string& p, ProgramState& s, Prompts&) {
             return SaveConfiguration(p, *s.store, s.graph);
         },
         [](const std::string& p, ProgramState& s, Prompts& q) {
             return LoadConfiguration(p, *s.store, s.graph, q);
         }},
    };
    return files;
}

}  // namespace kd::test

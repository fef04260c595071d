// The players data file (".gate2"): the players test's times together with
// the protocol that names the players.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/prompts.h"
#include "app/subject_info.h"
#include "datafiles/byte_reader.h"
#include "measure/results_store.h"
#include "protocol/protocol.h"

namespace kd {

// What the file holds, read in full before any of it reaches the store.
struct PlayersData {
    std::string subjectComment1;
    std::string subjectComment2;
    std::string subjectComment3;
    int32_t timeCount = 0;
    std::array<int32_t, kMaxEntries> segmentTicks{};
    std::array<float, kMaxEntries> segmentDistance{};
    std::array<std::string, kMaxEntries> playerNames;  // one per entry
    std::string protocolName;
    float protocolDistance = 0.0f;
    int32_t playerCount = 0;
    int32_t startTime = 0;
};

// The file functions and the fuzz target meet here.
ReadOutcome ParsePlayersData(std::string_view bytes, PlayersData& data);
std::string EncodePlayersData(const PlayersData& data);
// ReadPlayersData once the file is in memory.
bool ReadPlayersDataBytes(std::string_view bytes, ResultsStore& store, SubjectInfo& subject,
                          Protocol& protocol, Prompts& prompts);

// Shows "Error opening file", "Incompatible data" (wrong magic, or a count
// or player count the tables cannot hold) or the end-of-file report, and then
// leaves store, subject and protocol unchanged.
bool ReadPlayersData(const std::string& path, ResultsStore& store, SubjectInfo& subject,
                     Protocol& protocol, Prompts& prompts);

// Asks before replacing a file; sets dataSaved once the file is written.
bool WritePlayersData(const std::string& path, ResultsStore& store, const SubjectInfo& subject,
                      const Protocol& protocol, Prompts& prompts);

}  // namespace kd

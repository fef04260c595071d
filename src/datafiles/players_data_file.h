// The players data file (".gate2"): the players test's times together with
// the protocol that names the players.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/byte_reader.h"
#include "datafiles/data_records.h"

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

// The reader, the writer and the fuzz target meet here.
ReadOutcome ParsePlayersData(std::string_view bytes, PlayersData& data);
std::string EncodePlayersData(const PlayersData& data);
void ApplyPlayersData(const PlayersData& data, const DataRecords& records);
PlayersData PlayersDataOf(const DataRecords& records);

}  // namespace kd

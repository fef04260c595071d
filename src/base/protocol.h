// The list of players for the players test: one distance for all, names in
// measuring order. Player number n is slot n - 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/results_store.h"

namespace kd {

struct Protocol {
    std::string protocolName;  // UTF-8
    float protocolDistance = 0.0f;
    int32_t playerCount = 0;
    // Slot playerCount is a spare slot that the protocol file carries too.
    std::array<std::string, kMaxEntries> playerNames;
};

}  // namespace kd

// Setups, athletes and runs for the testing-day tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/session_state.h"

namespace kd::test {

// A 30 m split test of three 10 m segments.
inline SessionSetup SplitSetup(int trials, SessionOrder order = SessionOrder::kRounds,
                               int32_t startConfig = kMicrophoneStart) {
    SessionSetup setup;
    setup.startConfig = startConfig;
    setup.splitDistances = {10, 10, 10, 0, 0, 0};
    if (startConfig == kPhotocellStart) {
        setup.splitDistances = {0, 10, 10, 10, 0, 0};
    }
    setup.trials = trials;
    setup.order = order;
    return setup;
}

inline std::vector<SessionAthlete> Athletes(int count) {
    std::vector<SessionAthlete> athletes;
    for (int i = 0; i < count; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        athletes.push_back({"/nonexistent/register/" + name, name + " (2000)"});
    }
    return athletes;
}

// A complete run through the 10, 20 and 30 m gates ending at finalTicks.
inline TrialRun Finish(int32_t finalTicks, std::string file = "") {
    return {std::move(file),
            1765620000,
            {{10, finalTicks / 3}, {20, finalTicks * 2 / 3}, {30, finalTicks}},
            true};
}

}  // namespace kd::test

// The simulated unit's built-in runs: for the test set up in the results
// store, a complete run with times that are plausible for its distances and
// counts, so that the program can be tried without hardware.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "link/scenario.h"

namespace kd {

// What a built-in run takes from the store when the decoder is armed.
struct RunSetup {
    int32_t decoderMode = kMicrophoneStart;
    int32_t expectedCount = 0;
    int32_t refractoryTicks = 1000;
    int32_t shuttleRow = 0;
    TestSetup setup;
    SpecialShuttleSetup specialShuttle;  // the active copy
};

// Reads only what the test command has written before it armed the decoder.
RunSetup ReadRunSetup(const ResultsStore& store);

struct RunPlan {
    std::string name;
    int64_t startByte = 0;       // the byte on which the decoder leaves the armed state
    std::vector<int32_t> times;  // what the decoder stores, in order of storing
    Scenario scenario;
};

// A run whose start signal begins at millisecond startAt of the stream.
RunPlan PlanBuiltinRun(const RunSetup& setup, int64_t startAt);

}  // namespace kd

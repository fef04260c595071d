// Randomised runs of a training day for soak tests: each run is a scenario
// for the simulated unit, the same stream rendered byte by byte here, and the
// times the decoder must store for it.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "link/scenario.h"

namespace kd::test {

struct TrainingRun {
    int32_t mode = 0;
    int32_t expectedCount = 0;
    int32_t refractoryTicks = 0;
    int32_t shuttleRow = 0;
    // segmentTicks[0..expectedCount), or in the special shuttle the row's
    // event columns followed by its total.
    std::vector<int32_t> times;
    Scenario scenario;           // ends in a silence that lasts for good
    std::vector<uint8_t> bytes;  // every byte the unit sends, in order
};

// Starts in every mode, photocell events on and near the refractory bound,
// beams held across it, double passages and bytes with stray bits.
TrainingRun MakeTrainingRun(std::mt19937_64& random);

}  // namespace kd::test

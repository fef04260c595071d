// Scales of the graph report, kept in the configuration file.
#pragma once

#include <cstdint>

namespace kd {

struct GraphSetup {
    int32_t graphYParameter = 1;  // 0 speed, 1 time
    int32_t speedAxisMin = 0;
    int32_t speedAxisMax = 20;
    int32_t speedAxisStep = 2;
    int32_t timeAxisMin = 0;
    int32_t timeAxisMax = 20;
    int32_t timeAxisStep = 2;
};

}  // namespace kd

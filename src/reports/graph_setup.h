// Scales of the graph report, kept in the configuration file, and whether
// they are fitted to the results instead, kept in the settings file.
#pragma once

#include <cstdint>

#include "base/settings.h"

namespace kd {

// graphYParameter: what the graph plots.
inline constexpr int32_t kSpeedParameter = 0;
inline constexpr int32_t kTimeParameter = 1;

// The highest axis value the graph setup dialog accepts; the configuration
// file holds the axes to the same ranges.
inline constexpr int32_t kMaxAxisValue = 100;

struct GraphSetup {
    int32_t graphYParameter = kTimeParameter;
    int32_t speedAxisMin = 0;
    int32_t speedAxisMax = 20;
    int32_t speedAxisStep = 2;
    int32_t timeAxisMin = 0;
    int32_t timeAxisMax = 20;
    int32_t timeAxisStep = 2;
    // The value axes fit the plotted results, and the fields above wait
    // unused. The configuration file's layout has no room for it.
    bool automaticRange = false;
};

inline constexpr const char* kAutomaticRangeKey = "graph/automaticRange";

inline bool AutomaticRangeKept(const Settings& settings) {
    return settings.Value(kAutomaticRangeKey) == "1";
}

inline void KeepAutomaticRange(Settings& settings, bool automaticRange) {
    settings.SetValue(kAutomaticRangeKey, automaticRange ? "1" : "0");
}

// Any stored value other than speed plots time.
inline bool PlotsSpeed(const GraphSetup& setup) {
    return setup.graphYParameter == kSpeedParameter;
}

}  // namespace kd

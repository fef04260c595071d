// The sample sprint of sprint_profile_test as results of a split test:
// segments of 5, 5, 5, 5, 10 and 10 m, gates at 5 to 40 m.
#pragma once

#include <memory>
#include <vector>

#include "base/results_store.h"

namespace kd::test {

inline const std::vector<int32_t> kSprintSegmentTicks = {1158, 735, 648, 608, 1164, 1131};
inline const std::vector<float> kSprintSegmentDistances = {5, 5, 5, 5, 10, 10};

// With a reaction time the first entry is no gate.
inline void FillSprintStore(ResultsStore& store, int32_t testKind, bool withReaction = false) {
    store.testKind = testKind;
    int entry = 0;
    if (withReaction) {
        store.segmentTicks[entry++] = 160;
    }
    for (size_t i = 0; i < kSprintSegmentTicks.size(); ++i) {
        store.segmentTicks[entry + i] = kSprintSegmentTicks[i];
        store.segmentDistance[i] = kSprintSegmentDistances[i];
    }
    const int count = entry + static_cast<int>(kSprintSegmentTicks.size());
    store.timeCount.store(count);
    store.RecomputeElapsed(count);
    store.dataPresent = true;
}

inline std::unique_ptr<ResultsStore> SprintStore(int32_t testKind, bool withReaction = false) {
    auto store = std::make_unique<ResultsStore>();
    FillSprintStore(*store, testKind, withReaction);
    return store;
}

}  // namespace kd::test

#include "base/results_store.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace kd {

namespace {

// The reader thread recomputes the whole range after every event while the
// view may be reading the entries already published. Those never change, so
// writing only what differs keeps the reader off memory the view is reading.
template <typename T>
void WriteIfChanged(T& target, T value) {
    if constexpr (std::is_same_v<T, float>) {
        if (std::bit_cast<uint32_t>(target) == std::bit_cast<uint32_t>(value)) {
            return;
        }
    } else if (target == value) {
        return;
    }
    target = value;
}

}  // namespace

void ResultsStore::RecomputeElapsed(int32_t count) {
    const int32_t first = (testKind == kMicrophoneStart || testKind == kStartBlockStart ||
                           testKind == kMicrophoneWithReaction)
                              ? 0
                              : 1;
    const int32_t offset = testKind == kMicrophoneWithReaction ? 1 : 0;
    const int32_t last = std::min(count, kMaxEntries);
    for (int32_t i = first; i < last; ++i) {
        if (segmentDistance[i] == 0.0f) {
            continue;
        }
        const int32_t j = i + offset;
        if (j >= kMaxEntries) {
            break;
        }
        if (i == 0) {
            WriteIfChanged(elapsedDistance[j], segmentDistance[0]);
            WriteIfChanged(elapsedTicks[j], segmentTicks[j]);
        } else {
            WriteIfChanged(elapsedDistance[j], elapsedDistance[j - 1] + segmentDistance[i]);
            // Loaded files may hold any tick values; wrap instead of overflowing.
            WriteIfChanged(elapsedTicks[j],
                           static_cast<int32_t>(int64_t{elapsedTicks[j - 1]} + segmentTicks[j]));
        }
    }
}

void ResultsStore::ClearSegmentTables() {
    std::fill(std::begin(segmentTicks), std::end(segmentTicks), 0);
    std::fill(std::begin(elapsedDistance), std::end(elapsedDistance), 0.0f);
    std::fill(std::begin(elapsedTicks), std::end(elapsedTicks), 0);
}

}  // namespace kd

/*
 * Reads, writes and moves the count-then-times-then-distances block shared by two data files.
 * Readers and writers use the raw stream. CopySegmentEntries and StoreSegmentEntries move the
 * block between the ResultsStore and fixed arrays. Storing also resets and recomputes the
 * cumulative values.
 */
#include "datafiles/segment_entries.h"

#include <algorithm>

namespace kd {

void ReadSegmentEntries(ByteReader& in, int32_t& count, std::array<int32_t, kMaxEntries>& ticks,
                        std::array<float, kMaxEntries>& distances) {
    count = in.Int32();
    // A count outside 0..kMaxEntries fails the reader. The loops below are guarded by ok(), so
    // such a count never indexes the arrays.
    if (in.ok() && (count < 0 || count > kMaxEntries)) {
        in.Fail(ReadOutcome::kIncompatible);
    }
    // All times come first, then all distances, not one pair per entry.
    for (int32_t i = 0; in.ok() && i < count; ++i) {
        ticks[i] = in.Int32();
    }
    for (int32_t i = 0; in.ok() && i < count; ++i) {
        distances[i] = in.Float32();
    }
}

void WriteSegmentEntries(ByteWriter& out, int32_t count,
                         const std::array<int32_t, kMaxEntries>& ticks,
                         const std::array<float, kMaxEntries>& distances) {
    out.Int32(count);
    for (int32_t i = 0; i < count; ++i) {
        out.Int32(ticks[i]);
    }
    for (int32_t i = 0; i < count; ++i) {
        out.Float32(distances[i]);
    }
}

void CopySegmentEntries(const ResultsStore& store, int32_t& count,
                        std::array<int32_t, kMaxEntries>& ticks,
                        std::array<float, kMaxEntries>& distances) {
    // Clamping keeps the copies in range whatever the store's count holds.
    count = std::clamp(store.timeCount.load(), 0, kMaxEntries);
    std::copy_n(store.segmentTicks, count, ticks.begin());
    std::copy_n(store.segmentDistance, count, distances.begin());
}

void StoreSegmentEntries(ResultsStore& store, int32_t count,
                         const std::array<int32_t, kMaxEntries>& ticks,
                         const std::array<float, kMaxEntries>& distances) {
    // count must already lie within 0..kMaxEntries. The callers pass only parsed or copied counts.
    std::copy_n(ticks.begin(), count, store.segmentTicks);
    std::copy_n(distances.begin(), count, store.segmentDistance);
    store.timeCount.store(count);
    // The cumulative arrays are zeroed over the loaded range before RecomputeElapsed fills them
    // from the new entries.
    std::fill_n(store.elapsedDistance, count, 0.0f);
    std::fill_n(store.elapsedTicks, count, 0);
    store.RecomputeElapsed(count);
}

}  // namespace kd

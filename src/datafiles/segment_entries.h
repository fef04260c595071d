// The measured entries that the standard and the players data files both
// carry: a count, then that many times, then that many distances.
#pragma once

#include <array>
#include <cstdint>

#include "base/results_store.h"
#include "datafiles/byte_reader.h"
#include "datafiles/byte_writer.h"

namespace kd {

// A count outside 0..50 cannot be held and makes the file incompatible.
void ReadSegmentEntries(ByteReader& in, int32_t& count, std::array<int32_t, kMaxEntries>& ticks,
                        std::array<float, kMaxEntries>& distances);
void WriteSegmentEntries(ByteWriter& out, int32_t count,
                         const std::array<int32_t, kMaxEntries>& ticks,
                         const std::array<float, kMaxEntries>& distances);

// The store's entries as a writer takes them.
void CopySegmentEntries(const ResultsStore& store, int32_t& count,
                        std::array<int32_t, kMaxEntries>& ticks,
                        std::array<float, kMaxEntries>& distances);
// Puts loaded entries into the store and recomputes their cumulative values.
void StoreSegmentEntries(ResultsStore& store, int32_t count,
                         const std::array<int32_t, kMaxEntries>& ticks,
                         const std::array<float, kMaxEntries>& distances);

}  // namespace kd

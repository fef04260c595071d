// The view reads entries below timeCount while the reader thread decodes.
// Every entry it can see must already carry its cumulative values.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "base/results_store.h"
#include "link/timing_decoder.h"
#include "support/status_stream.h"

namespace kd {
namespace {

// Every segment gets this distance, so entry i must show an elapsed distance of 20 × i metres, for
// example 60 at entry 3.
constexpr float kSegmentMetres = 20.0f;

// Gives each pair its own tick count, so a value stored at the wrong index fails: pair 1 is 2037
// and pair 2 is 2074.
int32_t PairTicks(int pair) {
    return 2000 + pair * 37;
}

// Starts on 0x20, then closes pairs 1 to kMaxEntries − 1, each stored at its own index from 1,
// with 500 ticks before the next pair opens.
std::vector<uint8_t> ShuttleRunStream() {
    test::StatusStream stream;
    stream.Then(0x20);
    for (int pair = 1; pair < kMaxEntries; ++pair) {
        stream.EventAfter(PairTicks(pair));  // closes a pair
        // No pair opens after the last one, since the store has no entry left for it.
        if (pair + 1 < kMaxEntries) {
            stream.EventAfter(500);  // opens the next
        }
    }
    return stream.Bytes();
}

TEST(TimingDecoderThreads, ViewNeverSeesAnEntryWithoutItsCumulativeValues) {
    const std::vector<uint8_t> bytes = ShuttleRunStream();
    for (int round = 0; round < 20; ++round) {
        auto store = std::make_unique<ResultsStore>();
        store->testKind = kPairedEvents;
        store->run.decoderMode = kPairedEvents;
        store->run.expectedCount = kMaxEntries;
        store->refractoryTicks = 100;
        // Counting starts at 1 because the pairs are stored from index 1 and entry 0 is left
        // alone.
        store->timeCount = 1;
        std::fill(std::begin(store->segmentDistance), std::end(store->segmentDistance),
                  kSegmentMetres);
        TimingDecoder decoder(*store);
        decoder.DecoderReset(store->run);

        std::atomic<bool> done{false};
        std::thread reader([&] {
            // Feeds slices of 1024 bytes, the last one shorter, so the view can look in between.
            for (size_t at = 0; at < bytes.size(); at += 1024) {
                decoder.DecodeStatusBytes(
                    std::span(bytes).subspan(at, std::min<size_t>(1024, bytes.size() - at)));
            }
            done = true;
        });

        int failures = 0;
        int32_t seen = 0;
        // Keeps looking until the reader is done and the last count has been checked, so the final
        // entries are checked too.
        while (!done.load() || seen < store->timeCount.load()) {
            // The acquire load pairs with the decoder's publishing of the count, so every entry
            // below the count must already be complete.
            const int32_t count = store->timeCount.load(std::memory_order_acquire);
            int32_t elapsed = 0;
            for (int32_t i = 1; i < count; ++i) {
                elapsed += PairTicks(i);
                failures += store->segmentTicks[i] != PairTicks(i);
                failures += store->elapsedTicks[i] != elapsed;
                failures += store->elapsedDistance[i] != kSegmentMetres * static_cast<float>(i);
            }
            seen = count;
        }
        reader.join();
        // Failures are summed instead of asserted inside the loop. An assertion there would return
        // while the reader thread is still joinable, and destroying a joinable std::thread
        // terminates the program.
        ASSERT_EQ(failures, 0);
        ASSERT_EQ(store->timeCount.load(), kMaxEntries);
    }
}

}  // namespace
}  // namespace kd

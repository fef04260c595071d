/*
 * Checks ResultsStore::RecomputeElapsed(count), which fills elapsedTicks and elapsedDistance as
 * running sums of segmentTicks and segmentDistance over the first count entries. Each test sets
 * testKind and the segments, calls it once and reads the sums back. The kind decides which entry
 * summing starts at, and for the reaction kind it also decides that entry i takes distance i − 1.
 * An entry with zero distance is skipped, but its stored values are still what the next entry adds
 * onto.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/results_store.h"

namespace kd {
namespace {

class RecomputeElapsedTest : public ::testing::Test {
  protected:
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
};

// Entry 0 holds the reaction and gets no elapsed values. Entry i adds distance i − 1, which gives
// distances 20 and 30, and ticks 2500 and 2500 + 1200 = 3700.
TEST_F(RecomputeElapsedTest, ReactionKindShiftsEntriesAndLeavesReactionAlone) {
    store->testKind = kMicrophoneWithReaction;
    store->segmentDistance[0] = 20.0f;
    store->segmentDistance[1] = 10.0f;
    store->segmentTicks[0] = 150;
    store->segmentTicks[1] = 2500;
    store->segmentTicks[2] = 1200;

    store->RecomputeElapsed(3);

    EXPECT_EQ(store->elapsedDistance[0], 0.0f);
    EXPECT_EQ(store->elapsedTicks[0], 0);
    EXPECT_EQ(store->elapsedDistance[1], 20.0f);
    EXPECT_EQ(store->elapsedTicks[1], 2500);
    EXPECT_EQ(store->elapsedDistance[2], 30.0f);
    EXPECT_EQ(store->elapsedTicks[2], 3700);
}

// Index 1 has zero distance, so its −1 markers stay. Index 2 then adds onto them: −1 + 20 = 19
// metres and −1 + 2000 = 1999 ticks.
TEST_F(RecomputeElapsedTest, ZeroDistanceInTheMiddleIsSkippedAndTheNextBuildsOnIt) {
    store->testKind = kMicrophoneStart;
    const float distances[] = {10.0f, 0.0f, 20.0f};
    const int32_t ticks[] = {1000, 500, 2000};
    std::copy(std::begin(distances), std::end(distances), store->segmentDistance);
    std::copy(std::begin(ticks), std::end(ticks), store->segmentTicks);
    store->elapsedDistance[1] = -1.0f;  // marks the skipped index
    store->elapsedTicks[1] = -1;

    store->RecomputeElapsed(3);

    EXPECT_EQ(store->elapsedDistance[0], 10.0f);
    EXPECT_EQ(store->elapsedTicks[0], 1000);
    EXPECT_EQ(store->elapsedDistance[1], -1.0f);
    EXPECT_EQ(store->elapsedTicks[1], -1);
    EXPECT_EQ(store->elapsedDistance[2], 19.0f);
    EXPECT_EQ(store->elapsedTicks[2], 1999);
}

// For each of these kind and count pairs, every elapsed value stays 0 across all kMaxEntries, even
// though every segment holds 5 m and 700 ticks.
TEST(RecomputeElapsed, WritesNothingBelowTheFirstEntryOfTheKind) {
    struct Case {
        int32_t kind;
        int32_t count;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{5, 1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
        auto store = std::make_unique<ResultsStore>();
        store->testKind = c.kind;
        std::fill(std::begin(store->segmentDistance), std::end(store->segmentDistance), 5.0f);
        std::fill(std::begin(store->segmentTicks), std::end(store->segmentTicks), 700);
        store->RecomputeElapsed(c.count);
        for (int i = 0; i < kMaxEntries; ++i) {
            EXPECT_EQ(store->elapsedTicks[i], 0);
            EXPECT_EQ(store->elapsedDistance[i], 0.0f);
        }
    }
}

// Paired events sum from entry 1: 4000 + 4200 + 4400 = 12600 ticks over 3 × 20 = 60 m, while entry
// 0 stays 0.
TEST_F(RecomputeElapsedTest, ShuttleRunAccumulatesFromEntryOne) {
    store->testKind = kPairedEvents;
    std::fill(std::begin(store->segmentDistance), std::end(store->segmentDistance), 20.0f);
    store->segmentTicks[1] = 4000;
    store->segmentTicks[2] = 4200;
    store->segmentTicks[3] = 4400;

    store->RecomputeElapsed(4);

    EXPECT_EQ(store->elapsedDistance[3], 60.0f);
    EXPECT_EQ(store->elapsedTicks[3], 12600);
    EXPECT_EQ(store->elapsedTicks[0], 0);
}

// Summing INT32_MAX ticks would go past the int32 range, so only the distance is checked. A value
// of 49 at index 49 shows that this kind also sums from entry 1.
TEST_F(RecomputeElapsedTest, ExtremeTicksWrapInsteadOfOverflowing) {
    store->testKind = kPhotocellStart;
    std::fill(std::begin(store->segmentDistance), std::end(store->segmentDistance), 1.0f);
    std::fill(std::begin(store->segmentTicks), std::end(store->segmentTicks), INT32_MAX);

    store->RecomputeElapsed(kMaxEntries);

    EXPECT_EQ(store->elapsedDistance[49], 49.0f);
}

}  // namespace
}  // namespace kd

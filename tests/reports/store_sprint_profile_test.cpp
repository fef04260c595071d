/*
 * Checks how sprint gates are picked from a results store and how the sprint profile is fitted
 * with and without body data. PickSprintGates turns the store's entries into cumulative gate
 * distances and elapsed times in seconds, or gives an error sentence for test kinds not timed from
 * the start signal. SprintProfileOf builds on it, passes that error through unchanged and adds a
 * force-velocity part only when weight and height are known. Every store comes from the shared
 * sample sprint, filled per test kind.
 */
#include "reports/store_sprint_profile.h"

#include <gtest/gtest.h>

#include <vector>

#include "sprint_store.h"

namespace kd {
namespace {

using test::SprintStore;

// Each tick counts as a thousandth of a second: 1158 gives 1.158 s at 5 m, and 1158 + 735 gives
// 1.893 s at 10 m. With a reaction time, the leading 160-tick entry is dropped, so all three kinds
// give the same gates.
TEST(PickSprintGates, TakesTheElapsedValuesOfTestsTimedFromTheStartSignal) {
    for (const auto& [kind, reaction] : {std::pair{kMicrophoneStart, false},
                                         {kStartBlockStart, false},
                                         {kMicrophoneWithReaction, true}}) {
        const auto picked = PickSprintGates(*SprintStore(kind, reaction));
        ASSERT_TRUE(picked.gates) << picked.error;
        EXPECT_EQ(picked.gates->distances, (std::vector<double>{5, 10, 15, 20, 30, 40})) << kind;
        EXPECT_EQ(picked.gates->times,
                  (std::vector<double>{1.158, 1.893, 2.541, 3.149, 4.313, 5.444}))
            << kind;
    }
}

// Keeps three entries, zeroes the second segment's distance and recomputes the cumulative values.
// The zero-distance entry is left out, leaving 2 gates, which the fit refuses with the three-gate
// message.
TEST(PickSprintGates, LeavesOutEntriesWithoutDistance) {
    auto store = SprintStore(kMicrophoneStart);
    store->timeCount.store(3);
    store->segmentDistance[1] = 0.0f;
    // Clears every elapsed distance before recomputing, so values from the six-entry fill cannot
    // count as gates.
    std::fill(std::begin(store->elapsedDistance), std::end(store->elapsedDistance), 0.0f);
    store->RecomputeElapsed(3);
    const auto picked = PickSprintGates(*store);
    ASSERT_TRUE(picked.gates);
    EXPECT_EQ(picked.gates->distances.size(), 2u);
    const auto profile = SprintProfileOf(*store, {});
    EXPECT_FALSE(profile.profile);
    EXPECT_EQ(profile.error,
              "No sprint profile: it needs at least 3 gates with a distance above 0, and there "
              "are 2.");
}

// Paired events give a shuttle-run reason, and the players-test flag turns that into the
// players-test reason; the fit reports the picker's error word for word.
TEST(PickSprintGates, RefusesTestsNotTimedFromTheStartSignal) {
    struct Case {
        int32_t kind;
        int32_t playersTest;
        std::string error;
    };
    for (const Case& c : {
             Case{kPhotocellStart, 0,
                  "No sprint profile: a photocell start times from Photocell I, not from the "
                  "start signal."},
             Case{kPairedEvents, 0,
                  "No sprint profile: a shuttle run is not a sprint from a start signal."},
             Case{kPairedEvents, 1,
                  "No sprint profile: a players test holds one time a player, not a sprint past "
                  "gates."},
             Case{kSpecialShuttle, 0,
                  "No sprint profile: a special shuttle is not a sprint from a start signal."},
         }) {
        auto store = SprintStore(c.kind);
        store->playersTest = c.playersTest;
        const auto picked = PickSprintGates(*store);
        EXPECT_FALSE(picked.gates) << c.kind;
        EXPECT_EQ(picked.error, c.error);
        EXPECT_EQ(SprintProfileOf(*store, {}).error, c.error);
    }
}

// A weight of 60 kg and a height of 170 cm give a force-velocity part whose top velocity is near
// 8.8 m/s, beside the fitted 8.5911 m/s. A mass option of 90 kg overrides the subject's 60 kg and
// raises the maximum force about 1.5 times, within 20.
TEST(SprintProfileOf, AddsTheForceProfileWhenTheBodyIsKnown) {
    const auto store = SprintStore(kMicrophoneStart);
    SubjectInfo subject;
    subject.subjectWeight = 60;
    subject.subjectHeight = 170;

    const auto result = SprintProfileOf(*store, subject);
    ASSERT_TRUE(result.profile) << result.error;
    EXPECT_NEAR(result.profile->fit.model.maxSpeed, 8.5911, 0.00005);
    ASSERT_TRUE(result.profile->forceVelocity) << result.profile->forceVelocityNote;
    EXPECT_NEAR(result.profile->forceVelocity->maxVelocity, 8.8, 0.05);

    SprintProfileOptions options;
    options.massKg = 90.0;
    const auto heavier = SprintProfileOf(*store, subject, options);
    ASSERT_TRUE(heavier.profile && heavier.profile->forceVelocity);
    EXPECT_EQ(heavier.profile->massKg, 90.0);
    EXPECT_NEAR(heavier.profile->forceVelocity->maxForce,
                result.profile->forceVelocity->maxForce * 1.5, 20.0);
}

// Any missing weight or height drops the force-velocity part but keeps the speed fit, and the note
// names which of the two values is missing.
TEST(SprintProfileOf, GivesTheSpeedPartAloneWithoutWeightOrHeight) {
    const auto store = SprintStore(kMicrophoneStart);
    struct Case {
        int32_t weight;
        int32_t height;
        std::string note;
    };
    for (const Case& c : {
             Case{0, 170, "No force-velocity profile: the subject's weight is not known."},
             Case{60, 0, "No force-velocity profile: the subject's height is not known."},
             Case{0, 0,
                  "No force-velocity profile: the subject's weight and height are not known."},
         }) {
        SubjectInfo subject;
        subject.subjectWeight = c.weight;
        subject.subjectHeight = c.height;
        const auto result = SprintProfileOf(*store, subject);
        ASSERT_TRUE(result.profile) << result.error;
        EXPECT_FALSE(result.profile->forceVelocity);
        EXPECT_EQ(result.profile->forceVelocityNote, c.note);
    }
}

}  // namespace
}  // namespace kd

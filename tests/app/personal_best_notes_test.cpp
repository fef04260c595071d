// The personal bests of the split test held: its gates are those the history
// reads back once it is saved, and each best is named against the folder.
#include "app/personal_best_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "history/history_files.h"
#include "support/recording_register.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

// Ticks are per segment and in milliseconds; RecomputeElapsed sums them, so with these distances
// they make one four-gate run used by every test here.
const std::vector<int32_t> kTicks = {180, 1850, 1200, 1150};
const std::vector<float> kDistances = {20, 10, 10, 5};

// Builds a results store as a finished measurement leaves it: kind, start time, the four segments
// with their distances, the segment count, then the elapsed times recomputed from them.
std::unique_ptr<ResultsStore> Held(int32_t kind, int32_t start) {
    auto store = std::make_unique<ResultsStore>();
    store->testKind = kind;
    store->startTime = start;
    for (size_t i = 0; i < kTicks.size(); ++i) {
        store->segmentTicks[i] = kTicks[i];
        store->segmentDistance[i] = kDistances[i];
    }
    store->timeCount.store(static_cast<int32_t>(kTicks.size()));
    store->RecomputeElapsed(static_cast<int32_t>(kTicks.size()));
    return store;
}

// Reduces gates to distance and time pairs so EXPECT_EQ compares the two sources value by value.
std::vector<std::pair<double, double>> Pairs(const std::vector<RunGate>& gates) {
    std::vector<std::pair<double, double>> pairs;
    for (const RunGate& gate : gates) {
        pairs.emplace_back(gate.distanceM, gate.timeS);
    }
    return pairs;
}

TEST(PersonalBestNotes, TheGatesHeldAreThoseTheHistoryReadsBack) {
    test::TempDir dir;
    // For each start kind, a file written with the same ticks must come back from the history with
    // gates identical to those computed from the held store.
    for (const int32_t kind :
         {kMicrophoneStart, kPhotocellStart, kStartBlockStart, kMicrophoneWithReaction}) {
        const auto path = dir.path() / ("kind" + std::to_string(kind) + ".gate");
        test::WriteRun(path, kind, 1000 + kind, kTicks, kDistances);
        const auto held = Held(kind, 1000 + kind);
        const AthleteHistory saved = ReadAthleteHistory(dir.path());
        const auto read = std::find_if(saved.runs.begin(), saved.runs.end(),
                                       [&](const HistoryRun& run) { return run.path == path; });
        ASSERT_NE(read, saved.runs.end()) << kind;
        EXPECT_FALSE(read->gates.empty()) << kind;
        EXPECT_EQ(Pairs(SplitTestGates(*held)), Pairs(read->gates)) << kind;
    }
    // Paired events and the special shuttle give no split-test gates at all.
    EXPECT_TRUE(SplitTestGates(*Held(kPairedEvents, 1)).empty());
    EXPECT_TRUE(SplitTestGates(*Held(kSpecialShuttle, 1)).empty());
}

TEST(PersonalBestNotes, NameEachDistanceThatBeatsTheSavedBest) {
    test::TempDir dir;
    // The run held: 0.180, 2.030, 3.230 and 4.380 s at 20, 30, 40 and 45 m.
    test::WriteRun(dir.path() / "old.gate", kMicrophoneStart, 1000, {100, 2000, 1100, 1200},
                   kDistances);
    // The saved run's cumulative times are 0.100, 2.100, 3.200 and 4.400 s, so the held run is
    // faster only at 30 m (2.030 < 2.100) and 45 m (4.380 < 4.400); 20 m and 40 m give no note.
    const auto held = Held(kMicrophoneStart, 2000);
    EXPECT_EQ(PersonalBestNotes(*held, dir.path().string()),
              (std::vector<std::string>{"Personal best at 30 m: 2.030 s, was 2.100 s",
                                        "Personal best at 45 m: 4.380 s, was 4.400 s"}));
    // An empty folder name gives no notes.
    EXPECT_TRUE(PersonalBestNotes(*held, "").empty());
}

TEST(PersonalBestNotes, ShowOnlyAtRestWithTheSubjectSelected) {
    test::TempDir dir;
    test::WriteRun(dir.path() / "old.gate", kMicrophoneStart, 1000, {100, 2000, 1100, 1200},
                   kDistances);
    // Notes appear only when the measurement is idle and the register holds a valid selection;
    // either condition missing gives none.
    struct Case {
        const char* what;
        bool idle;
        bool selected;
        size_t notes;
    } cases[] = {
        {"at rest, subject selected", true, true, 2},
        {"measuring", false, true, 0},
        {"no subject", true, false, 0},
    };
    for (const Case& c : cases) {
        auto app = std::make_unique<AppState>();
        const auto held = Held(kMicrophoneStart, 2000);
        // The held values are copied into the app's own store, which is what NotesOfTheResultsHeld
        // is given.
        for (size_t i = 0; i < kTicks.size(); ++i) {
            app->store.segmentTicks[i] = held->segmentTicks[i];
            app->store.segmentDistance[i] = held->segmentDistance[i];
        }
        app->store.testKind = kMicrophoneStart;
        app->store.timeCount.store(static_cast<int32_t>(kTicks.size()));
        app->store.RecomputeElapsed(static_cast<int32_t>(kTicks.size()));
        app->store.measurementIdle = c.idle;
        test::RecordingRegister subjects;
        subjects.valid = c.selected;
        // The subject folder holds the old run, so the at-rest case finds the same two bests as
        // the test above.
        subjects.subjectFolder = dir.path().string();
        EXPECT_EQ(NotesOfTheResultsHeld(*app, subjects).size(), c.notes) << c.what;
    }
}

}  // namespace
}  // namespace kd

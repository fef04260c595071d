// The athlete display's content as a run goes: the clock from the unit's
// bytes, the gates as the decoder publishes them, the final time and the
// personal best.
#include "app/athlete_display_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "history/history_files.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

using Texts = std::vector<std::string>;

// A split test of three 10 m gates, driven as the decoder and the run
// controller drive the store.
class DisplayedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        store->testKind = kMicrophoneStart;
        store->startTime = 5000;
        for (int i = 0; i < 3; ++i) {
            store->segmentDistance[i] = 10.0f;
        }
        model.SetAthleteUpNext("Žofia Ș", dir.path());
    }
    void Arm() {
        store->timeCount.store(0);
        store->run.expectedCount = 3;
        store->run.finished.store(0);
        store->run.armed.store(1);
        store->measurementIdle = false;
    }
    void Gate(int32_t ticks) {
        const int32_t n = store->timeCount.load();
        store->segmentTicks[n] = ticks;
        store->RecomputeElapsed(n + 1);
        store->timeCount.store(n + 1);
    }
    // As the decoder on the byte after the last time, then the controller.
    void Finish() {
        store->run.finished.store(1);
        model.Follow(*store, bytes);
        store->measurementIdle = true;
    }
    const AthleteDisplayContent& Follow(uint64_t bytesMore) {
        bytes += bytesMore;
        model.Follow(*store, bytes);
        return model.Content();
    }

    test::TempDir dir;
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    AthleteDisplayModel model;
    uint64_t bytes = 70000;  // the unit talked before this run
};

TEST_F(DisplayedRun, TheClockCountsBytesFromTheStartAndEachGateSetsItRight) {
    Arm();
    EXPECT_EQ(Follow(500).clock, "");  // armed: no run yet
    EXPECT_EQ(model.Content().runner, "");
    store->run.armed.store(0);
    EXPECT_EQ(Follow(3).clock, "0.00");
    EXPECT_EQ(model.Content().runner, "Žofia Ș");
    model.SetAthleteUpNext("Kral Peter", "");  // the next one comes up
    EXPECT_EQ(Follow(1234).clock, "1.23");
    EXPECT_EQ(model.Content().runner, "Žofia Ș");
    // The model saw the gate 40 bytes late: the decoder's time counts.
    Gate(1200);
    EXPECT_EQ(Follow(40).clock, "1.20");
    EXPECT_EQ(Follow(100).clock, "1.30");
    Gate(1150);
    EXPECT_EQ(Follow(5).clock, "2.35");
    EXPECT_EQ(model.Content().gates, (Texts{"10 m  1.200", "20 m  2.350"}));
    EXPECT_FALSE(model.Content().final);
    Gate(1100);
    Finish();
    EXPECT_EQ(Follow(1000).clock, "3.450");
    EXPECT_TRUE(model.Content().final);
    EXPECT_EQ(model.Content().gates, (Texts{"10 m  1.200", "20 m  2.350", "30 m  3.450"}));

    // The time stays up while the next run is armed; its start clears it.
    Arm();
    EXPECT_EQ(Follow(2000).clock, "3.450");
    store->run.armed.store(0);
    EXPECT_EQ(Follow(1).clock, "0.00");
    EXPECT_EQ(model.Content().runner, "Kral Peter");
    EXPECT_TRUE(model.Content().gates.empty());
    EXPECT_FALSE(model.Content().final);
}

TEST_F(DisplayedRun, ARunEndedEarlyHasNoFinalTime) {
    Arm();
    store->run.armed.store(0);
    Follow(1);
    Gate(1200);
    Follow(1500);
    Finish();  // ESC: finished with a time missing
    const AthleteDisplayContent& content = Follow(1);
    EXPECT_EQ(content.clock, "");
    EXPECT_FALSE(content.final);
    EXPECT_EQ(content.gates, Texts{"10 m  1.200"});
}

TEST_F(DisplayedRun, TheFinalTimeIsAPersonalBestWhenItBeatsTheSavedBestWithItsStart) {
    struct Saved {
        int32_t kind;
        std::vector<int32_t> ticks;  // entries 0, 1, 2, ... of 10 m each
    };
    struct Case {
        std::vector<Saved> saved;
        bool personalBest;
    };
    // A photocell start's entry 0 is the beam at Photocell I, no gate.
    const Saved flying{kPhotocellStart, {0, 1000, 1000, 1000}};  // 3.000 s at 30 m
    const std::vector<Case> cases{
        {{{kMicrophoneStart, {1300, 1200, 1100}}}, true},  // 3.600 s at 30 m
        {{{kMicrophoneStart, {1000, 1000, 1000}}}, false},
        {{{kMicrophoneStart, {1000, 1000}}}, false},               // no 30 m saved: nothing to beat
        {{{kMicrophoneStart, {1200, 1150, 1100}}}, false},         // 3.450 s: equal is no best
        {{{kMicrophoneStart, {1300, 1200, 1100}}, flying}, true},  // unlike starts stay apart
        {{flying}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::filesystem::path folder = dir.path() / std::to_string(i);
        std::filesystem::create_directories(folder);
        for (size_t k = 0; k < cases[i].saved.size(); ++k) {
            const Saved& saved = cases[i].saved[k];
            test::WriteRun(folder / ("saved" + std::to_string(k) + ".gate"), saved.kind,
                           1000 + static_cast<int32_t>(k), saved.ticks,
                           std::vector<float>(saved.ticks.size(), 10.0f));
        }
        // The run itself saved at once, as a testing day does, is not its own best.
        test::WriteRun(folder / "this.gate", kMicrophoneStart, store->startTime, {1200, 1150, 1100},
                       {10.0f, 10.0f, 10.0f});
        model.SetAthleteUpNext("Žofia Ș", folder);
        Arm();
        store->run.armed.store(0);
        Follow(1);
        Gate(1200);
        Gate(1150);
        Gate(1100);
        Finish();
        EXPECT_EQ(Follow(1).personalBest, cases[i].personalBest) << i;
    }
}

TEST(AthleteDisplayModel, KeepsTheFirstFiveOfTheTop) {
    AthleteDisplayModel model;
    std::vector<TopEntry> rows;
    for (int rank = 1; rank <= 7; ++rank) {
        rows.push_back({rank, "Athlete " + std::to_string(rank), "4.00" + std::to_string(rank)});
    }
    model.SetTopFive(rows);
    rows.resize(5);
    EXPECT_EQ(model.Content().topFive, rows);
}

}  // namespace
}  // namespace kd

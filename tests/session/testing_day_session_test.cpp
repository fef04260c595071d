/*
 * Checks TestingDaySession, which queues each athlete's trials, records runs against the trial up
 * next and sets runs aside for a repeat. Tests drive it through Begin, then RecordRun, Repeat,
 * Skip, AddAthlete and End, and read back Current, Finished and state(). The state's queue holds
 * athlete indices for the turns still to run, the current one first. Repeat moves a run's file
 * into the athlete's set-aside folder, so some tests build real folders under a temporary root.
 * The last tests cover the previous best read from saved runs and TrialRunOf, which turns a
 * results store into a TrialRun.
 */
#include "session/testing_day_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/history_files.h"
#include "session/run_file_name.h"
#include "session/session_fixtures.h"
#include "session/trial_run.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

namespace fs = std::filesystem;
using test::Athletes;
using test::Finish;
using test::SplitSetup;

// The trials in the order they come up when every one is run.
std::vector<Slot> RunAll(TestingDaySession& session) {
    // Slots are {athlete, trial} pairs. Every run is a finished 4.000 s run, and the loop stops
    // once Current gives no slot.
    std::vector<Slot> order;
    while (const std::optional<Slot> current = session.Current()) {
        order.push_back(*current);
        EXPECT_TRUE(session.RecordRun(Finish(4000)));
    }
    return order;
}

TEST(TestingDaySession, QueuesTheTrialsInRoundsOrBlocksAndSkipMovesTheAthletesTurnsToTheEnd) {
    struct Case {
        SessionOrder order;
        bool skipFirst;
        std::vector<Slot> expected;
    };
    // Each queue entry runs that athlete's lowest unrun trial. Rounds start as [0,1,2,0,1,2] and
    // blocks as [0,0,1,1,2,2]. In rounds, Skip moves athlete 0's first entry to the end, giving
    // [1,2,0,1,2,0]. In blocks it moves the whole block, giving [1,1,2,2,0,0].
    const std::vector<Case> cases = {
        {SessionOrder::kRounds, false, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {SessionOrder::kBlocks, false, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        // Rounds: only the next turn moves, so the athlete still runs in round one.
        {SessionOrder::kRounds, true, {{1, 0}, {2, 0}, {0, 0}, {1, 1}, {2, 1}, {0, 1}}},
        // Blocks: the whole block moves.
        {SessionOrder::kBlocks, true, {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        TestingDaySession session;
        ASSERT_FALSE(session.Begin(SplitSetup(2, c.order), Athletes(3)));
        if (c.skipFirst) {
            EXPECT_TRUE(session.Skip());
        }
        EXPECT_EQ(RunAll(session), c.expected)
            << (c.order == SessionOrder::kRounds ? "rounds" : "blocks") << c.skipFirst;
        // Once every slot is run, the session counts as finished and refuses further runs.
        EXPECT_TRUE(session.Finished());
        EXPECT_FALSE(session.RecordRun(Finish(4000)));
    }
}

TEST(TestingDaySession, BeginRefusesWhatCannotRunAndKeepsTheSessionItHad) {
    struct Case {
        // Each case spoils one part of an otherwise valid setup. Begin's result is false on
        // success and equals the refusal's text otherwise.
        std::function<void(SessionSetup&, std::vector<SessionAthlete>&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[](SessionSetup& s, auto&) { s.trials = 0; }, "Trials per athlete must be from 1 to 10."},
        {[](SessionSetup& s, auto&) { s.trials = 11; }, "Trials per athlete must be from 1 to 10."},
        {[](auto&, auto& a) { a.clear(); }, "Choose at least one athlete."},
        {[](auto&, auto& a) { a[1].folder.clear(); },
         "Every athlete needs a folder in the register."},
        {[](SessionSetup& s, auto&) { s.splitDistances = {}; },
         "The split test needs at least one distance."},
        // A photocell start ignores the first field: no gate is left.
        {[](SessionSetup& s, auto&) {
             s.startConfig = kPhotocellStart;
             s.splitDistances = {10, 0, 0, 0, 0, 0};
         },
         "The split test needs at least one distance."},
        {[](SessionSetup& s, auto&) { s.splitDistances[2] = 101; },
         "Split distances must be from 0 to 100 m."},
        {[](SessionSetup& s, auto&) { s.startConfig = kPairedEvents; },
         "The split test needs a microphone, photocell, start block or microphone + start block "
         "start."},
        {[](SessionSetup& s, auto&) {
             // Zero segments is refused even with a shuttle distance set.
             s.test = SessionTest::kShuttle;
             s.shuttleSegments = 0;
             s.shuttleDistance = 10;
         },
         "The shuttle run needs from 1 to 50 segments."},
    };
    // The running session has 2 athletes, 2 trials and one recorded run, while the spoiled setups
    // ask for 3 trials. A Begin that went through would therefore show up as a changed state.
    TestingDaySession session;
    ASSERT_FALSE(session.Begin(SplitSetup(2), Athletes(2)));
    ASSERT_TRUE(session.RecordRun(Finish(4000)));
    const SessionState before = session.state();
    for (const Case& c : cases) {
        SessionSetup setup = SplitSetup(3);
        std::vector<SessionAthlete> athletes = Athletes(3);
        c.spoil(setup, athletes);
        EXPECT_EQ(session.Begin(setup, athletes), c.message);
        EXPECT_EQ(session.state(), before) << c.message;
    }
}

TEST(TestingDaySession, CallsThatDoNotApplyReturnFalseAndChangeNothing) {
    TestingDaySession notBegun;
    // A session that was never begun has no current slot, yet counts as finished.
    EXPECT_FALSE(notBegun.Current());
    EXPECT_TRUE(notBegun.Finished());
    EXPECT_FALSE(notBegun.RecordRun(Finish(4000)));
    EXPECT_FALSE(notBegun.Repeat());
    EXPECT_FALSE(notBegun.Skip());
    EXPECT_FALSE(notBegun.AddAthlete(Athletes(1)[0]));

    TestingDaySession alone;
    ASSERT_FALSE(alone.Begin(SplitSetup(2, SessionOrder::kBlocks), Athletes(1)));
    // Repeat needs a recorded run, and Skip needs another athlete waiting. AddAthlete refuses an
    // athlete who is already in the session.
    EXPECT_FALSE(alone.Repeat()) << "nothing recorded yet";
    EXPECT_FALSE(alone.Skip()) << "nobody else waits";
    EXPECT_FALSE(alone.AddAthlete(Athletes(1)[0])) << "already in the session";
    ASSERT_TRUE(alone.RecordRun(Finish(4000)));
    ASSERT_TRUE(alone.Repeat());
    // A set-aside run cannot be set aside again, so a second Repeat fails.
    EXPECT_FALSE(alone.Repeat()) << "a run is set aside once";
    // End finishes the session even with both trials still queued. After it, runs, skips and new
    // athletes are all refused, and the state stays as End left it.
    alone.End();
    const SessionState ended = alone.state();
    EXPECT_TRUE(alone.Finished());
    EXPECT_FALSE(alone.RecordRun(Finish(4000)));
    EXPECT_FALSE(alone.Skip());
    EXPECT_FALSE(alone.AddAthlete(Athletes(2)[1]));
    EXPECT_EQ(alone.state(), ended);
}

TEST(TestingDaySession, RepeatMovesTheRunIntoSetAsideAndRunsTheTrialAgain) {
    // A's set-aside folder already holds a run.gate, so the moved file must take another name.
    test::TempDir root;
    const fs::path folder = root.path() / "A";
    fs::create_directories(folder / kSetAsideFolder);
    test::WriteBytes((folder / "run.gate").string(), "first");
    test::WriteBytes((folder / kSetAsideFolder / "run.gate").string(), "older");
    TestingDaySession session;
    ASSERT_FALSE(
        session.Begin(SplitSetup(2), {{folder.string(), "A (2000)"}, {"/nowhere/B", "B"}}));

    ASSERT_TRUE(session.RecordRun(Finish(4300, (folder / "run.gate").string())));
    ASSERT_TRUE(session.Repeat());
    // The clash is settled by adding " (2)" before the extension, and the older file is left
    // untouched.
    const fs::path moved = folder / kSetAsideFolder / "run (2).gate";
    EXPECT_FALSE(fs::exists(folder / "run.gate"));
    EXPECT_EQ(test::ReadBytes(moved.string()), "first");
    EXPECT_EQ(test::ReadBytes((folder / kSetAsideFolder / "run.gate").string()), "older");
    // Repeat queues the same trial for the same athlete again, ahead of B.
    EXPECT_EQ(session.Current(), (Slot{0, 0}));

    ASSERT_TRUE(session.RecordRun(Finish(4200, (folder / "again.gate").string())));
    EXPECT_EQ(session.Current(), (Slot{1, 0}));
    // The trial keeps both attempts in order; the set-aside attempt now points at its moved file.
    const std::vector<TrialAttempt>& attempts = session.state().athletes[0].trials[0];
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_TRUE(attempts[0].setAside);
    EXPECT_EQ(attempts[0].run.file, moved.string());
    EXPECT_FALSE(attempts[1].setAside);

    // A run whose file is gone is set aside all the same: nothing is left to hide.
    ASSERT_TRUE(session.RecordRun(Finish(4100, (root.path() / "gone.gate").string())));
    // B's folder does not exist either, yet Repeat succeeds and B's trial 1 comes up again.
    EXPECT_TRUE(session.Repeat());
    EXPECT_EQ(session.Current(), (Slot{1, 0}));
}

TEST(TestingDaySession, RepeatRefusesWhenTheFileCannotBeMoved) {
    test::TempDir root;
    const fs::path folder = root.path() / "A";
    fs::create_directories(folder);
    test::WriteBytes((folder / "run.gate").string(), "run");
    // A file where the folder should be: the folder cannot be made.
    test::WriteBytes((folder / kSetAsideFolder).string(), "");
    TestingDaySession session;
    ASSERT_FALSE(session.Begin(SplitSetup(1), {{folder.string(), "A"}, {"/nowhere/B", "B"}}));
    ASSERT_TRUE(session.RecordRun(Finish(4300, (folder / "run.gate").string())));
    const SessionState before = session.state();

    // A refused Repeat leaves both the state and the run file as they were.
    EXPECT_FALSE(session.Repeat());
    EXPECT_EQ(session.state(), before);
    EXPECT_TRUE(fs::exists(folder / "run.gate"));
}

TEST(TestingDaySession, ALateAthleteJoinsEachRoundOrTheEndNeverBeforeTheCurrentTurn) {
    struct Case {
        SessionOrder order;
        int recorded;  // runs before the athlete joins
        std::vector<int> queue;
    };
    // Athletes 0, 1, 2 with two trials; 3 joins.
    const std::vector<Case> cases = {
        {SessionOrder::kRounds, 0, {0, 1, 2, 3, 0, 1, 2, 3}},
        {SessionOrder::kRounds, 1, {1, 2, 3, 0, 1, 2, 3}},
        // Round one is over: the newcomer catches up at the end.
        {SessionOrder::kRounds, 3, {0, 1, 2, 3, 3}},
        // Only the current turn is left, and it may be running.
        {SessionOrder::kRounds, 5, {2, 3, 3}},
        {SessionOrder::kRounds, 6, {3, 3}},
        {SessionOrder::kBlocks, 1, {0, 1, 1, 2, 2, 3, 3}},
    };
    // With one run recorded, [1,2,0,1,2] is left, and X (index 3) goes at the end of each round
    // still ahead: [1,2,3,0,1,2,3]. With five recorded, only athlete 2's current turn remains, so
    // both of X's turns follow it. With six recorded, nothing remains and X still joins, unlike
    // after End. In blocks, X's block goes at the end.
    for (const Case& c : cases) {
        TestingDaySession session;
        ASSERT_FALSE(session.Begin(SplitSetup(2, c.order), Athletes(3)));
        for (int run = 0; run < c.recorded; ++run) {
            ASSERT_TRUE(session.RecordRun(Finish(4000)));
        }
        ASSERT_TRUE(session.AddAthlete({"/nowhere/X", "X (2001)"}));
        EXPECT_EQ(session.state().queue, c.queue) << c.recorded;
        // Every queue entry yields exactly one run, so RunAll's count matches the queue's length.
        EXPECT_EQ(RunAll(session).size(), c.queue.size());
    }
}

TEST(TestingDaySession, APersonalBestIsMeasuredAgainstSavedRunsWithTheSameStart) {
    test::TempDir root;
    const fs::path folder = test::AddSubject(root.path(), "Novak Jan", "2004-03-01");
    const int32_t day = test::LocalStart(2026, 5, 1);
    // The standing run reaches 30 m at 1500+1400+1300 = 4200 ticks. The longer run is 40 m, and
    // its 30 m gate is at 3000. The flying run is a photocell start whose zero first field is no
    // gate, and it reaches 30 m at 1300+1250+1250 = 3800.
    test::WriteRun(folder / "standing.gate", kMicrophoneStart, day, {1500, 1400, 1300},
                   {10, 10, 10});
    test::WriteRun(folder / "longer.gate", kMicrophoneStart, day, {1000, 1000, 1000, 1000},
                   {10, 10, 10, 10});
    test::WriteRun(folder / "flying.gate", kPhotocellStart, day, {0, 1300, 1250, 1250},
                   {0, 10, 10, 10});
    fs::create_directories(folder / kSetAsideFolder);
    test::WriteRun(folder / kSetAsideFolder / "rejected.gate", kMicrophoneStart, day,
                   {1000, 1000, 1000}, {10, 10, 10});

    struct Case {
        SessionSetup setup;
        std::optional<int32_t> best;
    };
    SessionSetup shuttle = SplitSetup(1);
    shuttle.test = SessionTest::kShuttle;
    shuttle.shuttleSegments = 3;
    shuttle.shuttleDistance = 10;
    // The microphone best is 3000, taken from the 40 m run. The photocell best is 3800 and not the
    // microphone runs' 3000. No start-block run was saved, and a shuttle test gets no previous
    // best here.
    const std::vector<Case> cases = {
        {SplitSetup(1), 3000},  // the 40 m run's 30 m gate counts
        {SplitSetup(1, SessionOrder::kRounds, kPhotocellStart), 3800},
        {SplitSetup(1, SessionOrder::kRounds, kStartBlockStart), std::nullopt},
        {shuttle, std::nullopt},
    };
    for (const Case& c : cases) {
        TestingDaySession session;
        ASSERT_FALSE(session.Begin(c.setup, {{folder.string(), "Novak Jan (2004)"}}));
        EXPECT_EQ(session.state().athletes[0].previousBestTicks, c.best) << c.setup.startConfig;
    }
}

TEST(TrialRunOf, TakesTheGatesTheHistoryReadsAndWhetherEveryTimeCame) {
    struct Case {
        int32_t kind;
        std::vector<int32_t> ticks;
        std::vector<float> distances;
        int32_t expected;
        std::vector<TrialGate> gates;
        bool complete;
    };
    // Gates add up the segment ticks: 1500, then 1500+1400 = 2900, then 2900+1300 = 4200. When a
    // reaction time comes first, it is no gate, and the distances pair with the ticks after it. So
    // 7.3 m takes 1500, and 7.3+10 = 17.3 m takes 2900.
    const std::vector<Case> cases = {
        {kMicrophoneStart,
         {1500, 1400, 1300},
         {10, 10, 10},
         3,
         {{10, 1500}, {20, 2900}, {30, 4200}},
         true},
        // The photocell's first beam starts the clock; the reaction time is no gate.
        {kPhotocellStart, {0, 1300, 1250}, {0, 10, 10}, 3, {{10, 1300}, {20, 2550}}, true},
        {kMicrophoneWithReaction,
         {160, 1500, 1400},
         {7.3f, 10, 0},
         3,
         {{7.3, 1500}, {17.3, 2900}},
         true},
        // Ended early.
        {kStartBlockStart, {1500}, {10, 10, 10}, 3, {{10, 1500}}, false},
    };
    for (const Case& c : cases) {
        // The store holds ticks and distances per segment and the count of times received. Its
        // elapsed times are recomputed from these before TrialRunOf reads it.
        auto store = std::make_unique<ResultsStore>();
        store->testKind = c.kind;
        store->startTime = 1765620000;
        store->run.expectedCount = c.expected;
        std::copy(c.ticks.begin(), c.ticks.end(), store->segmentTicks);
        std::copy(c.distances.begin(), c.distances.end(), store->segmentDistance);
        store->timeCount.store(static_cast<int32_t>(c.ticks.size()));
        store->RecomputeElapsed(static_cast<int32_t>(c.ticks.size()));

        // complete is true for 3 of 3 expected times and false for 1 of 3.
        const TrialRun run = TrialRunOf(*store, "run.gate");
        EXPECT_EQ(run, (TrialRun{"run.gate", 1765620000, c.gates, c.complete})) << c.kind;
    }
}

}  // namespace
}  // namespace kd

// Whole runs through the run controller: the unit's bytes go through the real
// link and reader thread, the test ticks the 50 ms timer itself.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_enabling.h"
#include "app/command_ids.h"
#include "datafiles/file_messages.h"
#include "measure/setup_dialog_rules.h"
#include "reports/report_columns.h"
#include "reports/report_commands.h"
#include "run_rig.h"
#include "support/command_id_printing.h"
#include "support/status_stream.h"

namespace kd {
namespace {

using test::RunRig;
using test::StatusStream;
using Messages = std::vector<std::string>;

// Makes the setup dialog set the start configuration and the split distances. Every other distance
// is zeroed first, so only the given splits are set up.
void SetUpSplit(RunRig& rig, int32_t startConfig, std::vector<float> distances) {
    rig.dialogs.edit = [startConfig, distances](AppState& state) {
        state.store.setup.startConfig = startConfig;
        std::fill(std::begin(state.store.setup.splitDistance),
                  std::end(state.store.setup.splitDistance), 0.0f);
        std::copy(distances.begin(), distances.end(), state.store.setup.splitDistance);
    };
}

// A microphone start and events the given ticks apart.
std::vector<uint8_t> Sprint(std::vector<int> splits, int idleAfter = 200) {
    StatusStream stream;
    // Twenty clear bytes, then the microphone byte that starts the clock. Each split follows as an
    // event that many ticks later, and idleAfter clear bytes end the stream.
    stream.Repeat(0x00, 20).Then(kMicrophoneBit);
    for (const int ticks : splits) {
        stream.EventAfter(ticks);
    }
    return stream.Repeat(0x00, idleAfter).Bytes();
}

TEST(RunController, CompleteSplitRunShowsOnlyEndOfTestAndReleasesTheUnit) {
    RunRig rig;
    SetUpSplit(rig, kMicrophoneStart, {20, 10, 10});
    rig.controller.SplitTest();
    ASSERT_TRUE(rig.controller.Measuring());
    // A split test pauses once for kSplitStartPause before it arms, and places the live view.
    EXPECT_EQ(rig.clock.waits, (std::vector{RunController::kSplitStartPause}));
    EXPECT_EQ(rig.view.placement, (std::vector{10, 110, 720, 280}));
    EXPECT_EQ(rig.state->viewMode, ViewMode::kSplitLive);

    rig.Stream(Sprint({1500, 1250, 1300}));

    EXPECT_FALSE(rig.controller.Measuring());
    EXPECT_EQ(rig.prompts.shown, (Messages{kEndOfTest}));
    EXPECT_EQ(rig.state->store.timeCount.load(), 3);
    ASSERT_EQ(rig.state->report.RowCount(), 3);
    EXPECT_EQ(rig.Row(0)[0], kSegmentNames[0]);
    // Column 2 is the segment time. The first event came 1500 ticks after the start but shows as
    // 1.494, because the first time of a microphone start has the microphone latency taken off.
    EXPECT_EQ(rig.Row(0)[2], "   1.494");
    // Column 5 is the running total: 1494 + 1250 + 1300 = 4044 ticks.
    EXPECT_EQ(rig.Row(2)[5], "   4.044");
    // Once the run is over, the store is idle, the live view is gone and the link is released.
    EXPECT_TRUE(rig.state->store.measurementIdle);
    EXPECT_EQ(rig.state->viewMode, ViewMode::kNothing);
    EXPECT_FALSE(rig.link.LinkBusy());

    // The next test asks about the unsaved results first.
    rig.prompts.choices = {Reply::kYes};
    // Starting another test with unsaved results asks kDataNotSaved, and Yes runs Save once before
    // going on.
    rig.controller.ShuttleTest();
    EXPECT_EQ(rig.prompts.shown.back(), kDataNotSaved);
    EXPECT_EQ(rig.save.runs, 1);
}

// One way of answering the unsaved-results question: the dataSaved flag before the test, the reply
// given, whether Save succeeds, whether the test then starts, and how many times Save runs.
struct ReplaceCase {
    const char* what;
    int32_t dataSaved;
    std::optional<Reply> reply;  // nothing: no question
    bool saves;                  // what the Save command achieves
    bool starts;
    int saveRuns;
};

TEST(RunController, UnsavedResultsAreAskedAboutBeforeTheSetupDialogAndCanKeepTheTestFromStarting) {
    const ReplaceCase cases[] = {
        {"results saved", 1, std::nullopt, true, true, 0},
        {"Yes and saved", 0, Reply::kYes, true, true, 1},
        {"Yes but the Save As box cancelled", 0, Reply::kYes, false, false, 1},
        {"No lets them go", 0, Reply::kNo, true, true, 0},
        {"Cancel keeps them", 0, Reply::kCancel, true, false, 0},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunRig rig;
        SetUpSplit(rig, kMicrophoneStart, {20, 10, 10});
        // Results are present, and dataSaved decides whether the question is asked.
        rig.state->store.dataPresent = true;
        rig.state->store.dataSaved = c.dataSaved;
        // A marker value that must survive when the test does not start.
        rig.state->store.segmentTicks[0] = 4321;
        rig.save.saves = c.saves;
        if (c.reply) {
            rig.prompts.choices = {*c.reply};
        }

        rig.controller.SplitTest();

        EXPECT_EQ(rig.prompts.shown, c.reply ? Messages{kDataNotSaved} : Messages{});
        EXPECT_EQ(rig.save.runs, c.saveRuns);
        // The setup dialog opens only after the question is settled, so a test that does not start
        // never shows it.
        EXPECT_EQ(rig.dialogs.shown, c.starts ? 1 : 0);
        EXPECT_EQ(rig.controller.Measuring(), c.starts);
        if (!c.starts) {
            EXPECT_EQ(rig.state->store.segmentTicks[0], 4321);
            // Both Yes with a cancelled save and Cancel leave the results unsaved.
            EXPECT_FALSE(rig.state->store.dataSaved);
        }
        EXPECT_FALSE(rig.prompts.unexpectedQuestion);
        // A run that started is ended by Escape and a tick before the next case builds its own
        // rig.
        if (rig.controller.Measuring()) {
            rig.controller.Escape();
            rig.Tick();
        }
    }
}

TEST(RunController, EscapeAfterTwoOfFourSplitsShowsBothMessagesAndKeepsTheSplits) {
    RunRig rig;
    SetUpSplit(rig, kMicrophoneStart, {20, 10, 10, 10});
    rig.controller.SplitTest();
    // Two of the four splits arrive, so the run is still measuring.
    rig.Stream(Sprint({1500, 1250}));
    ASSERT_TRUE(rig.controller.Measuring());

    rig.controller.Escape();
    // Escape takes effect at the next tick, which ends the run with both messages and keeps the
    // two stored splits.
    rig.Tick();

    EXPECT_EQ(rig.prompts.shown, (Messages{kIncompleteRun, kEndOfTest}));
    EXPECT_EQ(rig.state->store.timeCount.load(), 2);
    EXPECT_EQ(rig.state->store.segmentTicks[1], 1250);
    EXPECT_EQ(rig.state->report.RowCount(), 2);
}

TEST(RunController, SilentUnitEndsTheRunWithinTwoTicksOfItsLastByte) {
    RunRig rig;
    SetUpSplit(rig, kMicrophoneStart, {20, 10, 10});
    rig.controller.SplitTest();
    // Only 30 clear bytes follow the first split, and then the unit sends nothing more.
    rig.Stream(Sprint({1500}, 30));

    // With the unit silent, the run must end as incomplete within two ticks.
    EXPECT_LE(rig.TickUntilEnd(), 2);
    EXPECT_FALSE(rig.controller.Measuring());
    EXPECT_EQ(rig.prompts.shown, (Messages{kIncompleteRun, kEndOfTest}));
    EXPECT_EQ(rig.state->store.timeCount.load(), 1);
}

TEST(RunController, PeriodInWhichTheReaderNeverRanIsNotSilence) {
    RunRig rig;
    SetUpSplit(rig, kMicrophoneStart, {20, 10, 10});
    rig.controller.SplitTest();
    rig.Stream(Sprint({1500}, 30));

    // The reader thread is not scheduled while the unit goes on sending.
    rig.script->HoldReader(true);
    // While the reader is held, bytes reach the unit but are not read, so these ticks see no new
    // data. The controller must not take that as silence.
    rig.Feed(std::vector<uint8_t>(50, 0x00));
    rig.Tick();
    rig.script->Deliver(std::vector<uint8_t>(50, 0x00));
    rig.Tick();
    EXPECT_TRUE(rig.controller.Measuring());

    rig.script->HoldReader(false);
    // Waits until every delivered byte has been read and the reader is waiting again, so the next
    // tick sees the data that arrived.
    rig.script->WaitUntil([](test::UnitScript& unit) {
        return unit.deliveries.empty() && unit.queue.empty() && unit.readerWaiting;
    });
    rig.Tick();
    EXPECT_TRUE(rig.controller.Measuring());
    // Clear bytes store nothing, so only the first split remains.
    EXPECT_EQ(rig.state->store.timeCount.load(), 1);

    // Once the unit is silent, the run still ends.
    EXPECT_LE(rig.TickUntilEnd(), 2);
    EXPECT_EQ(rig.prompts.shown, (Messages{kIncompleteRun, kEndOfTest}));
}

TEST(RunController, EntriesStoredBetweenTwoTicksAppearOnePerTick) {
    RunRig rig;
    // A refractory bound of 5 ticks lets events 10 ticks apart each count.
    rig.state->store.refractoryTicks = 5;
    SetUpSplit(rig, kMicrophoneStart, {20, 10, 10, 10});
    rig.controller.SplitTest();
    StatusStream burst;
    burst.Then(kMicrophoneBit).EventAfter(10).EventAfter(10).EventAfter(10).Repeat(0x00, 10);
    rig.Feed(burst.Bytes());
    // All three times are stored before the first tick.
    ASSERT_EQ(rig.state->store.timeCount.load(), 3);

    // Each tick adds one row and scrolls to it, so three entries stored at once appear over three
    // ticks.
    for (int tick = 1; tick <= 3; ++tick) {
        rig.Tick();
        EXPECT_EQ(rig.state->report.RowCount(), tick);
        EXPECT_EQ(rig.view.scrolledTo, tick - 1);
        // Clear bytes between ticks keep the unit from looking silent, so the run stays open.
        rig.Feed(std::vector<uint8_t>(50, 0x00));
    }
    EXPECT_TRUE(rig.controller.Measuring());
}

// The link's wake hook stands in for the window's queued call: the test
// thread answers each wake as the user-interface thread would, and never ticks.
TEST(RunController, ReaderWakesTheControllerForTheStartEachTimeAndTheEnd) {
    const std::thread::id testThread = std::this_thread::get_id();
    std::atomic<int> wakes{0};
    std::atomic<int> wakesOnTestThread{0};
    RunRig rig;
    rig.link.SetWakeHook([&] {
        // Counts wakes made on the test thread. The test expects 0, because the reader thread is
        // the one that calls the hook.
        wakesOnTestThread.fetch_add(std::this_thread::get_id() == testThread ? 1 : 0);
        wakes.fetch_add(1);
    });
    int answered = 0;
    const auto feedAndAnswer = [&](const std::vector<uint8_t>& bytes) {
        rig.Feed(bytes);
        // Answers each wake not yet answered by calling Wake on the test thread, as the
        // user-interface thread would. The lambda returns how many wakes have been answered so
        // far.
        for (; answered < wakes.load(); ++answered) {
            rig.controller.Wake();
        }
        return answered;
    };
    SetUpSplit(rig, kMicrophoneStart, {20, 10});
    rig.controller.SplitTest();

    // Clear bytes before the start wake nothing.
    EXPECT_EQ(feedAndAnswer(std::vector<uint8_t>(20, 0x00)), 0);

    const int repaints = rig.view.repaints;
    // The start byte wakes once, and answering it ends the wait for the start and repaints once.
    EXPECT_EQ(feedAndAnswer({kMicrophoneBit}), 1);
    EXPECT_FALSE(rig.state->store.run.waitingForStart);
    EXPECT_EQ(rig.view.repaints, repaints + 1);

    // The first time is one more wake, and its row appears without any tick.
    EXPECT_EQ(feedAndAnswer(StatusStream().EventAfter(1500).Bytes()), 2);
    EXPECT_EQ(rig.state->report.RowCount(), 1);

    // The last time and the byte after it, which finishes the run, in one look.
    EXPECT_EQ(feedAndAnswer(StatusStream().EventAfter(1250).Then(0x00).Bytes()), 4);
    EXPECT_EQ(rig.Row(1)[2], "   1.250");
    EXPECT_FALSE(rig.controller.Measuring());
    EXPECT_EQ(rig.prompts.shown, (Messages{kEndOfTest}));
    EXPECT_EQ(rig.menus.updates, 1);
    EXPECT_FALSE(rig.link.LinkBusy());
    EXPECT_EQ(wakesOnTestThread.load(), 0);
}

// players is how many players the protocol holds, and messages are the prompts expected when the
// run ends.
struct PlayersCase {
    int32_t players;
    Messages messages;
};

class PlayersRun : public testing::TestWithParam<PlayersCase> {};

TEST_P(PlayersRun, EndsAfterTheLastPlayer) {
    RunRig rig;
    const int32_t players = GetParam().players;
    rig.dialogs.edit = [players](AppState& state) {
        state.currentProtocol.playerCount = players;
        state.currentProtocol.protocolDistance = 20.0f;
        state.currentProtocol.playerNames = {"Ann", "Bo", "Cy"};
        state.store.playerNamesValid = true;
    };
    rig.controller.PlayersTest();
    // The players test starts without the split test's pause.
    EXPECT_TRUE(rig.clock.waits.empty());
    StatusStream stream;
    stream.Then(kPhotocellBit);
    // Each player is a pair of events 3000 ticks apart, with 500 ticks before the next player's
    // pair opens.
    for (int32_t p = 0; p < players; ++p) {
        stream.EventAfter(3000);
        if (p + 1 < players) {
            stream.EventAfter(500);
        }
    }
    rig.Stream(stream.Repeat(0x00, 200).Bytes());
    // With 0 players the stream holds only the start beam and clear bytes, yet the run still ends
    // with kEndOfTest alone.
    rig.TickUntilEnd();

    EXPECT_EQ(rig.prompts.shown, GetParam().messages);
    EXPECT_EQ(rig.state->store.timeCount.load(), players);
    EXPECT_TRUE(rig.state->store.playersTest);
    EXPECT_EQ(rig.state->report.RowCount(), players);
    if (players == 3) {
        EXPECT_EQ(rig.Row(2)[0], "Cy");
        // Row 2 carries the third name, with the pair's 3000 ticks shown as 3.000.
        EXPECT_EQ(rig.Row(2)[2], "   3.000");
    }
}

INSTANTIATE_TEST_SUITE_P(RunController, PlayersRun,
                         testing::Values(PlayersCase{0, {kEndOfTest}},
                                         PlayersCase{3, {kEndOfTest}}));

TEST(RunController, ShuttleRunOfFiftySegmentsEndsAfterFortyNine) {
    RunRig rig;
    // A refractory bound of 20 ticks lets the 30-tick gaps count.
    rig.state->store.refractoryTicks = 20;
    rig.dialogs.edit = [](AppState& state) {
        state.store.setup.shuttleSegments = 50;
        state.store.setup.shuttleDistance = 10.0f;
    };
    rig.controller.ShuttleTest();
    // Fifty segments give an expected count of 51, and the next lines send more events than the
    // store can hold.
    EXPECT_EQ(rig.state->store.run.expectedCount, 51);
    StatusStream stream;
    stream.Then(kPhotocellBit);
    for (int event = 0; event < 99; ++event) {
        stream.EventAfter(30);
    }
    rig.Stream(stream.Repeat(0x00, 100).Bytes());
    rig.TickUntilEnd();

    // The run stops when the store is full at kMaxEntries and counts as incomplete. The last entry
    // still holds its 30 ticks.
    EXPECT_EQ(rig.prompts.shown, (Messages{kIncompleteRun, kEndOfTest}));
    EXPECT_EQ(rig.state->store.timeCount.load(), kMaxEntries);
    EXPECT_EQ(rig.state->store.segmentTicks[49], 30);
}

// Seven events, of which the 5th and the 7th are passed twice.
std::vector<uint8_t> Shuttle(int ticks) {
    StatusStream stream;
    // Ten clear bytes, then the beam that starts the clock.
    stream.Repeat(0x00, 10).Then(kPhotocellBit);
    // The 5th and 7th events each span two passages, so with ticks of 400 they show 0.800, and the
    // total is 9 × 400 = 3.600 s.
    for (int passage = 0; passage < 9; ++passage) {
        stream.EventAfter(ticks);
    }
    return stream.Repeat(0x00, 100).Bytes();
}

void SetUpSpecialShuttle(RunRig& rig, const std::string& shuttles) {
    rig.dialogs.edit = [shuttles](AppState& state) {
        // The texts are the name, the number of shuttles and two more fields. The edit fails the
        // test if the accept returns a true value.
        ASSERT_FALSE(AcceptSpecialShuttleDialog({"Ann", shuttles, "5", "10"}, state.store));
    };
}

TEST(RunController, SpecialShuttleSavesByItselfAfterTheLastShuttle) {
    RunRig rig;
    SetUpSpecialShuttle(rig, "2");
    rig.controller.SpecialShuttleTest();
    rig.Stream(Shuttle(300));

    // After the first of two shuttles nothing is asked: the run bar waits for Start, the link
    // stays busy and nothing is saved. The total is 9 × 300 = 2.700 s.
    EXPECT_TRUE(rig.prompts.shown.empty());
    EXPECT_EQ(rig.bar.shown, kRunBarTemplate);
    EXPECT_TRUE(rig.link.LinkBusy());
    EXPECT_EQ(rig.save.runs, 0);
    EXPECT_EQ(rig.Row(0)[9], "   2.700");

    // Start hides the bar and focuses the view for the next shuttle.
    rig.controller.Start();
    EXPECT_EQ(rig.bar.shown, 0);
    EXPECT_EQ(rig.view.focused, 1);
    rig.Stream(Shuttle(400));

    // The second shuttle is the last one, so the results are saved without a question, the link is
    // released and the live view closes.
    EXPECT_EQ(rig.save.runs, 1);
    EXPECT_EQ(rig.bar.shown, 0);
    EXPECT_FALSE(rig.link.LinkBusy());
    EXPECT_EQ(rig.state->viewMode, ViewMode::kNothing);
    // Row 1 is the second shuttle: its 5th and 7th columns are double passages at 0.800, and its
    // total is 3.600.
    EXPECT_EQ(rig.Row(1),
              (std::vector<std::string>{" ", "   2", "   0.400", "   0.400", "   0.400", "   0.400",
                                        "   0.800", "   0.400", "   0.800", "   3.600"}));
    EXPECT_EQ(rig.Row(0)[0], "Ann");
}

TEST(RunController, IgnoreOnRowZeroLetsStartMeasureRowZeroAgain) {
    RunRig rig;
    SetUpSpecialShuttle(rig, "3");
    rig.controller.SpecialShuttleTest();
    rig.Stream(Shuttle(300), 50);
    // Ignore drops row zero: both row counters go back to −1, the list is emptied and the Ignore
    // control is hidden, so Start measures row zero again.
    rig.controller.Ignore();

    EXPECT_EQ(rig.state->store.shuttleRow.load(), -1);
    EXPECT_EQ(rig.state->store.run.listRowCount, -1);
    EXPECT_EQ(rig.state->report.RowCount(), 0);
    EXPECT_TRUE(rig.bar.ignoreHidden);

    rig.controller.Start();
    rig.Stream(Shuttle(500));
    EXPECT_EQ(rig.state->store.shuttleRow.load(), 0);
    ASSERT_EQ(rig.state->report.RowCount(), 1);
    EXPECT_EQ(rig.Row(0)[1], "   1");
    // The row measured again holds 9 × 500 = 4500 ticks in its total column.
    EXPECT_EQ(rig.state->store.shuttleTable[0][kShuttleTotalColumn], 4500);
    EXPECT_EQ(rig.Row(0)[9], "   4.500");
}

TEST(RunController, TheDigitalReportBetweenShuttlesKeepsTheRunAndStartBringsTheLiveListBack) {
    RunRig rig;
    AppState& state = *rig.state;
    SetUpSpecialShuttle(rig, "3");
    rig.controller.SpecialShuttleTest();
    rig.Stream(Shuttle(300));

    // Opening the digital report between shuttles leaves the run bar up and the link busy, and the
    // report's second row is the total.
    RunDigital(state.report, state.viewMode, state.store, state.currentProtocol, rig.bar);
    EXPECT_EQ(rig.bar.shown, kRunBarTemplate);
    EXPECT_TRUE(rig.link.LinkBusy());
    ASSERT_EQ(state.report.RowCount(), 2);
    EXPECT_EQ(rig.Row(1)[1], " Total time:");

    // Start brings back the live special-shuttle list at the live placement with all its columns.
    // Row 0 keeps its result and row 1 waits with only its number.
    rig.controller.Start();
    EXPECT_EQ(state.viewMode, ViewMode::kSpecialShuttleLive);
    EXPECT_EQ(rig.view.placement, (std::vector<int>{kLivePlacement.x, kLivePlacement.y,
                                                    kLivePlacement.width, kLivePlacement.height}));
    EXPECT_EQ(state.report.ColumnCount(), static_cast<int>(specialShuttleColumns.size()));
    ASSERT_EQ(state.report.RowCount(), 2);
    EXPECT_EQ(rig.Row(0)[0], "Ann");
    EXPECT_EQ(rig.Row(0)[9], "   2.700");
    EXPECT_EQ(rig.Row(1), (std::vector<std::string>{" ", "   2", "", "", "", "", "", "", "", ""}));

    // The next shuttle fills row 1. A third shuttle is still to come, so the bar is back and
    // nothing is asked.
    rig.Stream(Shuttle(400));
    EXPECT_EQ(rig.Row(1)[9], "   3.600");
    EXPECT_EQ(rig.bar.shown, kRunBarTemplate);
    EXPECT_TRUE(rig.prompts.shown.empty());
}

TEST(RunController, IgnoreUnderTheDigitalReportLeavesTheShuttleOutOfItsTotal) {
    RunRig rig;
    AppState& state = *rig.state;
    SetUpSpecialShuttle(rig, "3");
    rig.controller.SpecialShuttleTest();
    rig.Stream(Shuttle(300));
    rig.controller.Start();
    rig.Stream(Shuttle(400));
    RunDigital(state.report, state.viewMode, state.store, state.currentProtocol, rig.bar);

    // Ignore while the digital report is shown drops the last shuttle, so the total row counts
    // only the first one at 2.700 and the view stays digital.
    rig.controller.Ignore();

    ASSERT_EQ(state.report.RowCount(), 2);
    EXPECT_EQ(rig.Row(1)[1], " Total time:");
    EXPECT_EQ(rig.Row(1)[9], "   2.700");
    EXPECT_EQ(state.viewMode, ViewMode::kDigital);
}

TEST(RunController, EscapedShuttleShowsOnlyTheIncompleteMessageAndLeavesItsRowOpen) {
    RunRig rig;
    SetUpSpecialShuttle(rig, "2");
    rig.controller.SpecialShuttleTest();
    const std::vector<uint8_t> shuttle = Shuttle(300);
    // Only the first 1000 bytes are sent, which stops the stream before the shuttle's later
    // events.
    rig.Stream({shuttle.begin(), shuttle.begin() + 1000});
    rig.controller.Escape();
    rig.Tick();

    // An escaped shuttle shows only kIncompleteRun, leaves its total empty, keeps the bar up for
    // the next Start and saves nothing.
    EXPECT_EQ(rig.prompts.shown, (Messages{kIncompleteRun}));
    EXPECT_EQ(rig.Row(0)[9], "");
    EXPECT_EQ(rig.bar.shown, kRunBarTemplate);
    EXPECT_EQ(rig.save.runs, 0);
}

TEST(RunController, EveryIdleOnlyCommandIsDisabledWhileMeasuring) {
    RunRig rig;
    SetUpSplit(rig, kMicrophoneStart, {20});
    const std::vector<CommandId> idleOnly{CommandId::kFileOpen,     CommandId::kOpenPlayersData,
                                          CommandId::kSave,         CommandId::kSpecialShuttleData,
                                          CommandId::kPrint,        CommandId::kPrintPreview,
                                          CommandId::kSplitTest,    CommandId::kShuttleTest,
                                          CommandId::kPlayersTest,  CommandId::kSpecialShuttleTest,
                                          CommandId::kCommSetup,    CommandId::kSubjectInfo,
                                          CommandId::kGraphSetup,   CommandId::kCreateProtocol,
                                          CommandId::kEditProtocol, CommandId::kOpenProtocol,
                                          CommandId::kSaveProtocol, CommandId::kDigital,
                                          CommandId::kGraph};
    const ResultsStore& store = rig.state->store;
    // Digital is disabled even before a test, while there are no results.
    EXPECT_FALSE(IsCommandEnabled(store, CommandId::kDigital));
    rig.controller.SplitTest();
    // While measuring every idle-only command is disabled, but exit and reset view stay enabled.
    for (const CommandId id : idleOnly) {
        EXPECT_FALSE(IsCommandEnabled(store, id)) << id;
    }
    EXPECT_TRUE(IsCommandEnabled(store, CommandId::kAppExit));
    EXPECT_TRUE(IsCommandEnabled(store, CommandId::kResetView));

    // The tick ends the run outside any command, so it tells the menus.
    rig.controller.Escape();
    // One more byte and a tick end the escaped run. The tick, which runs outside any command,
    // updates the menus once, and every idle-only command is enabled again.
    rig.Feed({0x00});
    rig.Tick();
    EXPECT_EQ(rig.menus.updates, 1);
    for (const CommandId id : idleOnly) {
        EXPECT_TRUE(IsCommandEnabled(store, id)) << id;
    }
}

TEST(RunController, GraphStaysDisabledAfterASpecialShuttle) {
    RunRig rig;
    SetUpSpecialShuttle(rig, "1");
    rig.controller.SpecialShuttleTest();
    rig.Stream(Shuttle(300));
    // Digital is allowed after a special shuttle, but Graph is not.
    EXPECT_TRUE(IsCommandEnabled(rig.state->store, CommandId::kDigital));
    EXPECT_FALSE(IsCommandEnabled(rig.state->store, CommandId::kGraph));
}

TEST(RunController, NoUnitGivesErrorInCommunicationAndNoRun) {
    RunRig rig;
    // No unit is present, so opening the link fails.
    rig.script->present = false;
    SetUpSplit(rig, kMicrophoneStart, {20});
    rig.controller.SplitTest();

    // The run never starts: only kErrorInCommunication is shown, and the timer and the start pause
    // are skipped. The store stays idle with no data, and the link is free.
    EXPECT_EQ(rig.prompts.shown, (Messages{kErrorInCommunication}));
    EXPECT_FALSE(rig.controller.Measuring());
    EXPECT_FALSE(rig.timer.running);
    EXPECT_TRUE(rig.clock.waits.empty());
    EXPECT_TRUE(rig.state->store.measurementIdle);
    EXPECT_FALSE(rig.state->store.dataPresent);
    EXPECT_FALSE(rig.link.LinkBusy());
}

TEST(RunController, CancelledDialogChangesNothing) {
    RunRig rig;
    rig.dialogs.accept = false;
    rig.state->store.dataSaved = false;
    // Runs each test command through a member-function pointer, and the dialog refuses each one.
    for (const auto test : {&RunController::SplitTest, &RunController::ShuttleTest,
                            &RunController::PlayersTest, &RunController::SpecialShuttleTest}) {
        (rig.controller.*test)();
    }
    EXPECT_EQ(rig.dialogs.shown, 4);
    EXPECT_TRUE(rig.prompts.shown.empty());
    // Nothing is asked and the unit is never called.
    EXPECT_TRUE(rig.script->Calls().empty());
}

}  // namespace
}  // namespace kd

/*
 * Tests the digital, graph and reset-view commands. Each rebuilds the report table, updates the
 * view mode and returns a placement constant. The dialog bar is replaced by RecordingBar, whose
 * call list shows which bar each command asked for and in what order. The fixture stores three 10
 * m segments of 1500, 1600 and 1700 ticks and marks the data present. Tests run the commands
 * directly against the AppState's report, view mode, store and protocol.
 */
#include "reports/report_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "report_rows.h"

namespace kd {
namespace {

// Besides logging each call, it keeps `shown` as the template the bar would report. Commands that
// read DialogBarTemplate therefore see the effect of earlier calls. ShowIgnoreButton does nothing.
class RecordingBar : public DialogBar {
  public:
    void HideDialogBar() override {
        calls.push_back("hide");
        shown = 0;
    }
    int ShowRunBar() override {
        calls.push_back("run");
        shown = kRunBarTemplate;
        return 0;
    }
    int ShowExportBar() override {
        calls.push_back("export");
        shown = kExportBarTemplate;
        return 0;
    }
    void ShowIgnoreButton(bool) override {}
    int DialogBarTemplate() const override { return shown; }
    std::vector<std::string> calls;
    int shown = 0;
};

class ReportCommandsTest : public ::testing::Test {
  protected:
    ReportCommandsTest() {
        ResultsStore& store = state->store;
        store.testKind = kMicrophoneStart;
        store.timeCount = 3;
        for (int entry = 0; entry < 3; ++entry) {
            store.segmentDistance[entry] = 10.0f;
            store.segmentTicks[entry] = 1500 + 100 * entry;
        }
        store.RecomputeElapsed(3);
        store.dataPresent = true;
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    RecordingBar bar;
};

// The digital report must come out identical after a repeat and after a reset. The export bar is
// asked for on every run, even when it is already showing.
TEST_F(ReportCommandsTest, DigitalRebuildsTheSameTableAfterResetViewOrTwiceInARow) {
    EXPECT_EQ(RunDigital(state->report, state->viewMode, state->store, state->currentProtocol, bar),
              kDigitalPlacement);
    const test::Rows first = test::CellsOf(state->report);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(state->viewMode, ViewMode::kDigital);

    RunDigital(state->report, state->viewMode, state->store, state->currentProtocol, bar);
    EXPECT_EQ(test::CellsOf(state->report), first);

    // Reset hides the bar and empties the table down to zero columns and zero rows.
    EXPECT_EQ(RunResetView(state->report, state->viewMode, bar), kHiddenPlacement);
    EXPECT_EQ(state->viewMode, ViewMode::kNothing);
    EXPECT_EQ(state->report.ColumnCount(), 0);
    EXPECT_EQ(state->report.RowCount(), 0);

    RunDigital(state->report, state->viewMode, state->store, state->currentProtocol, bar);
    EXPECT_EQ(test::CellsOf(state->report), first);
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"export", "export", "hide", "export"}));
}

TEST_F(ReportCommandsTest, GraphShowsTheSplitColumnsWithoutABar) {
    state->store.playersTest = false;
    EXPECT_EQ(RunGraph(state->report, state->viewMode, state->store, state->currentProtocol, bar),
              kGraphPlacement);
    EXPECT_EQ(state->viewMode, ViewMode::kGraph);
    // The graph only hides the bar.
    EXPECT_EQ(bar.calls, std::vector<std::string>{"hide"});
    EXPECT_EQ(state->report.ColumnCount(), static_cast<int>(splitColumns.size()));
    EXPECT_EQ(state->report.RowCount(), 3);
}

// Three entries with three names: row i is labelled with playerNames[i], starting at the first
// player.
TEST_F(ReportCommandsTest, TheGraphOfPlayersDataStartsAtTheFirstPlayer) {
    ResultsStore& store = state->store;
    store.testKind = kPairedEvents;
    store.playersTest = true;
    store.playerNamesValid = true;
    state->currentProtocol.playerNames[0] = "Ann";
    state->currentProtocol.playerNames[1] = "Ben";
    state->currentProtocol.playerNames[2] = "Cid";

    RunGraph(state->report, state->viewMode, state->store, state->currentProtocol, bar);

    ASSERT_EQ(state->report.RowCount(), 3);
    EXPECT_EQ(state->report.Cell(0, 0), "Ann");
    EXPECT_EQ(state->report.Cell(2, 0), "Cid");
}

TEST_F(ReportCommandsTest, ReportsBetweenSpecialShuttlesLeaveTheRunBarInPlace) {
    // With the run bar up, the commands neither hide it nor replace it. The call list stays empty
    // and `shown` stays the run bar.
    bar.ShowRunBar();
    bar.calls.clear();

    RunDigital(state->report, state->viewMode, state->store, state->currentProtocol, bar);
    EXPECT_EQ(state->viewMode, ViewMode::kDigital);
    RunGraph(state->report, state->viewMode, state->store, state->currentProtocol, bar);
    RunResetView(state->report, state->viewMode, bar);

    EXPECT_TRUE(bar.calls.empty());
    EXPECT_EQ(bar.shown, kRunBarTemplate);
}

TEST_F(ReportCommandsTest, ASpecialShuttleHasNoGraphAndARunningTestNoReport) {
    EXPECT_TRUE(GraphAvailable(state->store));
    state->store.testKind = kSpecialShuttle;
    EXPECT_FALSE(GraphAvailable(state->store));
    EXPECT_TRUE(DigitalAvailable(state->store));
    // The digital report starts out available and becomes unavailable once measurementIdle is
    // false.
    state->store.measurementIdle = false;
    EXPECT_FALSE(DigitalAvailable(state->store));
}

}  // namespace
}  // namespace kd

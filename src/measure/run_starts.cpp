// The four test commands. Each prepares everything the decoder reads and
// writes before the unit starts streaming, so that a start signal in the
// very first bytes finds its tables ready and nothing is cleared under it.
#include <algorithm>

#include "measure/run_controller.h"
#include "measure/split_setup.h"
#include "reports/view_mode.h"

namespace kd {

namespace {

// Prepares the tables the decoder fills. firstEntry is where the first time lands: 1 with a
// photocell start and in the shuttle run, which leaves entry 0 empty, otherwise 0. timeCount and
// shownCount start equal, so the view has nothing new to show until the decoder writes past
// firstEntry. waitingForStart is set last, after every table is ready.
void PrepareSegmentRun(ResultsStore& store, int32_t kind, int32_t expectedCount,
                       int32_t firstEntry) {
    store.run.expectedCount = expectedCount;
    store.run.decoderMode = kind;
    store.testKind = kind;
    store.ClearSegmentTables();
    store.timeCount.store(firstEntry);
    store.run.shownCount = firstEntry;
    store.run.listRowCount = 0;
    store.run.waitingForStart = true;
}

}  // namespace

// The special shuttle's start configuration is turned back into the microphone start before the
// dialog opens, so it stays replaced even when the dialog is cancelled.
void RunController::SplitTest() {
    ResultsStore& store = records_.store;
    if (!MayReplaceResults()) {
        return;
    }
    if (store.setup.startConfig == kSpecialShuttle) {
        store.setup.startConfig = kMicrophoneStart;
    }
    if (ports_.dialogs.ShowSplitDialog(records_.store)) {
        StartSplitTest();
    }
}

// Each command does nothing when MayReplaceResults refuses or the dialog is cancelled; because of
// the short-circuit, a refusal never opens the dialog.
void RunController::ShuttleTest() {
    if (MayReplaceResults() && ports_.dialogs.ShowShuttleDialog(records_.store)) {
        StartShuttleTest();
    }
}

// The Perform dialog gets its records built in place from the run records, so a protocol it loads
// lands in the run's own protocol.
void RunController::PlayersTest() {
    if (MayReplaceResults() &&
        ports_.dialogs.ShowPerformDialog(
            {records_.protocol, records_.store, records_.programFolder, records_.settings})) {
        StartPlayersTest();
    }
}

void RunController::SpecialShuttleTest() {
    if (MayReplaceResults() && ports_.dialogs.ShowSpecialShuttleDialog(records_.store)) {
        StartSpecialShuttle();
    }
}

// If StartLink fails, the tables stay prepared, but dataSaved, the view mode and measurementIdle
// keep their old values and the run is not shown.
bool RunController::StartSplitTest() {
    ResultsStore& store = records_.store;
    LeaveLastResults();
    store.playerNamesValid = false;
    const int32_t expected = SplitExpectedCount(store.setup);
    const int32_t startConfig = store.setup.startConfig;
    PrepareSegmentRun(store, startConfig, expected, startConfig == kPhotocellStart ? 1 : 0);
    // The six dialog distances must be in segmentDistance before RecomputeElapsed reads them.
    std::copy_n(store.setup.splitDistance, kSplitDistanceFields.size(), store.segmentDistance);
    // The cumulative distances are known before the first time arrives.
    store.RecomputeElapsed(expected);
    if (!StartLink()) {
        return false;
    }
    // The split test waits kSplitStartPause; the shuttle tests wait kStartPause, and the players
    // test does not wait.
    ports_.clock.Wait(kSplitStartPause);
    store.dataSaved = false;
    store.playersTest = false;
    records_.viewMode = ViewMode::kSplitLive;
    store.measurementIdle = false;
    ShowRun(splitColumns);
    return true;
}

// Example: 4 segments give an expected count of 5 with the first entry 1, so times fill entries 1
// to 4. Every segment gets the same shuttleDistance.
bool RunController::StartShuttleTest() {
    ResultsStore& store = records_.store;
    LeaveLastResults();
    store.playerNamesValid = false;
    // Entry 0 stays empty: segment k is entry k.
    PrepareSegmentRun(store, kPairedEvents, store.setup.shuttleSegments + 1, 1);
    std::fill(std::begin(store.segmentDistance), std::end(store.segmentDistance),
              store.setup.shuttleDistance);
    if (!StartLink()) {
        return false;
    }
    ports_.clock.Wait(kStartPause);
    store.dataSaved = false;
    store.playersTest = false;
    ports_.view.Repaint();
    records_.viewMode = ViewMode::kShuttleLive;
    store.measurementIdle = false;
    ShowRun(splitColumns);
    return true;
}

// Unlike the other three starts, this one leaves playerNamesValid set, since the run shows the
// loaded protocol's players. Example: 12 players give an expected count of 12, in entries 0 to 11.
bool RunController::StartPlayersTest() {
    ResultsStore& store = records_.store;
    LeaveLastResults();
    const Protocol& protocol = records_.protocol;
    // Player n is entry n - 1.
    PrepareSegmentRun(store, kPairedEvents, protocol.playerCount, 0);
    std::fill(std::begin(store.segmentDistance), std::end(store.segmentDistance),
              protocol.protocolDistance);
    if (!StartLink()) {
        return false;
    }
    store.dataSaved = false;
    store.playersTest = true;
    ports_.view.Repaint();
    records_.viewMode = ViewMode::kPlayersLive;
    store.measurementIdle = false;
    ShowRun(splitColumns);
    return true;
}

// This start does not use PrepareSegmentRun. It copies the accepted setup into the active one,
// zeroes every row of shuttleTable and resets shuttleRow as well as timeCount to 0. It then waits
// for kShuttleEvents times and shows specialShuttleColumns.
bool RunController::StartSpecialShuttle() {
    ResultsStore& store = records_.store;
    LeaveLastResults();
    store.specialShuttleActive = store.specialShuttleSetup;
    for (auto& row : store.shuttleTable) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    store.timeCount.store(0);
    store.shuttleRow.store(0);
    store.run.shownCount = 0;
    store.run.listRowCount = 0;
    store.run.waitingForStart = true;
    store.run.expectedCount = kShuttleEvents;
    store.run.decoderMode = kSpecialShuttle;
    store.testKind = kSpecialShuttle;
    store.playerNamesValid = false;
    if (!StartLink()) {
        return false;
    }
    ports_.clock.Wait(kStartPause);
    store.dataSaved = false;
    store.playersTest = false;
    ports_.view.Repaint();
    records_.viewMode = ViewMode::kSpecialShuttleLive;
    store.measurementIdle = false;
    ShowRun(specialShuttleColumns);
    return true;
}

}  // namespace kd

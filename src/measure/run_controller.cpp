#include "measure/run_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "datafiles/athlete_name.h"
#include "datafiles/file_messages.h"
#include "reports/report_commands.h"
#include "reports/report_fill.h"
#include "reports/view_mode.h"

namespace kd {

RunController::RunController(RunRecords records, DeviceLink& link, RunPorts ports)
    : records_(records), link_(link), ports_(ports) {}

bool RunController::MayReplaceResults() {
    const ResultsStore& store = records_.store;
    if (!store.dataPresent || store.dataSaved) {
        return true;
    }
    switch (ports_.prompts.AskYesNoCancel(kDataNotSaved)) {
        case Reply::kYes:
            return ports_.save.RunSave();
        case Reply::kNo:
            return true;
        case Reply::kCancel:
            break;
    }
    return false;
}

void RunController::LeaveLastResults() {
    ports_.bar.HideDialogBar();
    // A special shuttle keeps the unit between its runs; with its bar gone,
    // nothing else would ever release it for this test.
    link_.LinkStop();
}

bool RunController::StartLink() {
    escapePressed_ = false;
    if (!link_.LinkStart(records_.store.run)) {
        lastOutcome_ = RunOutcome::kNoUnit;
        quietEnd_ = false;
        ports_.prompts.ShowMessage(kErrorInCommunication);
        return false;
    }
    return true;
}

void RunController::ShowRun(ColumnSet columns) {
    ResultsStore& store = records_.store;
    store.startTime = static_cast<int32_t>(ports_.clock.CalendarNow());
    store.dataPresent = true;
    records_.report.ClearReportList();
    records_.report.InsertColumnSet(columns);
    ports_.view.PlaceList(kLivePlacement.x, kLivePlacement.y, kLivePlacement.width,
                          kLivePlacement.height);
    if (store.testKind == kSpecialShuttle) {
        AddShuttleRow(records_.report, store.run.listRowCount,
                      AthleteNameUtf8(store.specialShuttleActive));
        ports_.view.ListRowChanged(store.run.listRowCount);
    }
    ports_.view.Repaint();
    ResultsChanged();
    StartTimer();
}

void RunController::StartTimer() {
    timerRunning_ = true;
    periodLooks_ = link_.ReaderLooks();
    ports_.timer.StartRunTimer();
}

void RunController::StopTimer() {
    timerRunning_ = false;
    ports_.timer.StopRunTimer();
}

void RunController::Tick() {
    if (!timerRunning_) {
        return;
    }
    RunControl& run = records_.store.run;
    // A period without data means a silent unit only if the reader looked at
    // it: when the process was paused, the timer can come round before the
    // reader has drained what the unit sent meanwhile. Such a period is
    // judged together with the next one.
    if (run.dataReceived.load() != 0 || ReaderLookedThisPeriod()) {
        // Taking the flag and clearing it in one step keeps a byte that
        // arrives in between counted for the next period.
        if (run.dataReceived.exchange(0) == 0) {
            run.finished.store(1);
        }
        periodLooks_ = link_.ReaderLooks();
    }
    CatchUp();
}

void RunController::Wake() {
    // A wake that comes after the end, or after the tick has already caught
    // up, finds nothing left to do.
    if (timerRunning_) {
        CatchUp();
    }
}

void RunController::CatchUp() {
    Refresh();
    if (records_.store.run.finished.load() != 0) {
        StopTimer();
        EndOfMeasurement();
    }
}

bool RunController::ReaderLookedThisPeriod() const {
    // A look under way when the period began may have read the queue before
    // it, so only the looks begun after it count.
    const uint64_t firstBegun = periodLooks_ + 1 + (periodLooks_ & 1);
    return link_.ReaderLooks() >= firstBegun + 1;
}

void RunController::Refresh() {
    ResultsStore& store = records_.store;
    RunControl& run = store.run;
    if (run.shownCount < store.timeCount.load(std::memory_order_acquire)) {
        if (store.testKind == kSpecialShuttle) {
            SetShuttleCell(records_.report, store, run.listRowCount, run.shownCount);
            ports_.view.ListRowChanged(run.listRowCount);
            ports_.view.ScrollListToRow(run.listRowCount);
        } else {
            AddSplitRow(records_.report, store, records_.protocol, run.listRowCount, run.shownCount,
                        SplitDistanceOffset(store.testKind));
            ports_.view.ListRowChanged(run.listRowCount);
            ports_.view.ScrollListToRow(run.listRowCount);
            ++run.listRowCount;
        }
        ++run.shownCount;
    }
    if (run.armed.load() == 0 && run.waitingForStart) {
        run.waitingForStart = false;
        ports_.view.Repaint();
    }
}

void RunController::ShowRestOfShuttleRow() {
    ResultsStore& store = records_.store;
    RunControl& run = store.run;
    const int32_t row = run.listRowCount;
    if (row < 0 || row >= kShuttleRows) {
        return;
    }
    // Only published cells: an event still being timed is left blank rather
    // than read while the reader may be writing it.
    const int32_t published =
        std::min(store.timeCount.load(std::memory_order_acquire), kShuttleEvents);
    for (; run.shownCount < published; ++run.shownCount) {
        SetShuttleCell(records_.report, store, row, run.shownCount);
    }
    if (published == kShuttleEvents) {
        SetShuttleCell(records_.report, store, row, kShuttleTotalColumn);
        run.shownCount = kShuttleTotalColumn;
    }
    ports_.view.ListRowChanged(row);
}

void RunController::EndOfMeasurement() {
    ResultsStore& store = records_.store;
    if (store.measurementIdle) {
        return;
    }
    // The run is on disk before any message box can keep it waiting: a crash
    // or a kill while one is up must not lose it.
    store.measurementIdle = true;
    const bool messagesShown = !std::exchange(quietEnd_, false);
    lastOutcome_ = OutcomeOfTheEnd();
    ResultsChanged();
    if (runEnded_) {
        runEnded_(*lastOutcome_);
    }
    if (messagesShown && *lastOutcome_ != RunOutcome::kCompleted) {
        ports_.prompts.ShowMessage(kIncompleteRun);
    }
    if (messagesShown && store.testKind != kSpecialShuttle) {
        ports_.prompts.ShowMessage(kEndOfTest);
    }
    if (store.testKind == kSpecialShuttle) {
        ShowRestOfShuttleRow();
        ports_.bar.ShowRunBar();
        if (store.shuttleRow.load() == store.specialShuttleActive.shuttleCount - 1) {
            Save();
            // Saved, the results need no copy any more.
            ResultsChanged();
        }
    } else {
        link_.LinkStop();
        records_.viewMode = ViewMode::kNothing;
    }
    ports_.view.Repaint();
    // The end comes from the tick or a wake, never from a command.
    ports_.commands.UpdateCommandStates();
}

void RunController::ResultsChanged() {
    if (resultsChanged_) {
        resultsChanged_();
    }
}

int32_t RunController::ShuttlesLeft() const {
    const ResultsStore& store = records_.store;
    if (store.testKind != kSpecialShuttle) {
        return 0;
    }
    return std::max(0, store.specialShuttleActive.shuttleCount - 1 - store.shuttleRow.load());
}

RunOutcome RunController::OutcomeOfTheEnd() const {
    const ResultsStore& store = records_.store;
    if (store.timeCount.load() == store.run.expectedCount) {
        return RunOutcome::kCompleted;
    }
    return escapePressed_ ? RunOutcome::kEndedByEscape : RunOutcome::kCommunicationLost;
}

void RunController::Escape() {
    // Only a press while measuring ends a run; one before has no effect.
    escapePressed_ = escapePressed_ || timerRunning_;
    records_.store.run.finished.store(1);
}

void RunController::Start() {
    ResultsStore& store = records_.store;
    RunControl& run = store.run;
    // Only between the runs of a special shuttle, with the unit still held.
    const int32_t row = store.shuttleRow.load() + 1;
    if (store.testKind != kSpecialShuttle || timerRunning_ || !link_.LinkBusy() ||
        row >= kShuttleRows) {
        return;
    }
    store.shuttleRow.store(row);
    ++run.listRowCount;
    std::fill(std::begin(store.shuttleTable[row]), std::end(store.shuttleTable[row]), 0);
    store.timeCount.store(0);
    run.shownCount = 0;
    // The decoder ignores bytes until finished is cleared; clearing it last
    // lets it see the next run's row and start rules only.
    run.armed.store(1);
    run.reactionPending.store(0);
    run.dataReceived.store(0);
    run.finished.store(0, std::memory_order_release);
    run.waitingForStart = true;
    store.measurementIdle = false;
    escapePressed_ = false;
    ports_.bar.HideDialogBar();
    // A report looked at between the shuttles has taken the live list's place.
    if (records_.viewMode != ViewMode::kSpecialShuttleLive) {
        ShowEarlierShuttles();
    }
    AddShuttleRow(records_.report, run.listRowCount, AthleteNameUtf8(store.specialShuttleActive));
    ports_.view.ListRowChanged(run.listRowCount);
    StartTimer();
    ports_.view.Repaint();
    ports_.view.GiveFocus();
}

void RunController::ShowEarlierShuttles() {
    const ResultsStore& store = records_.store;
    records_.viewMode = ViewMode::kSpecialShuttleLive;
    records_.report.ClearReportList();
    records_.report.InsertColumnSet(specialShuttleColumns);
    ports_.view.PlaceList(kLivePlacement.x, kLivePlacement.y, kLivePlacement.width,
                          kLivePlacement.height);
    const std::string name = AthleteNameUtf8(store.specialShuttleActive);
    for (int32_t row = 0; row < store.run.listRowCount; ++row) {
        AddShuttleRow(records_.report, row, name);
        for (int column = 0; column < kShuttleColumns; ++column) {
            SetShuttleCell(records_.report, store, row, column);
        }
    }
}

void RunController::Ignore() {
    ResultsStore& store = records_.store;
    const int32_t row = store.shuttleRow.load();
    if (row >= 0) {
        store.shuttleRow.store(row - 1);
        --store.run.listRowCount;
    }
    if (records_.viewMode == ViewMode::kDigital) {
        // Its total row must leave the dropped shuttle out as well.
        FillDigitalReport(records_.report, store, records_.protocol,
                          AthleteNameUtf8(store.specialShuttleActive));
    } else {
        records_.report.DeleteRow(row);
    }
    ports_.bar.ShowIgnoreButton(false);
    ports_.view.Repaint();
    ResultsChanged();
}

void RunController::Save() {
    link_.LinkStop();
    ports_.bar.HideDialogBar();
    records_.viewMode = ViewMode::kNothing;
    ports_.view.Repaint();
    ports_.save.RunSave();
    ports_.view.Repaint();
}

void RunController::Exit() {
    link_.LinkStop();
    ports_.bar.HideDialogBar();
    records_.viewMode = ViewMode::kNothing;
    ports_.view.Repaint();
}

}  // namespace kd

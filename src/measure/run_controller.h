// The frame every test runs in: the four test commands' common start, the
// live list's refresh when the reader wakes it, the 50 ms tick that watches
// for silence and ESC, the end of the measurement, and the run bar's Start,
// Ignore, Save and EXIT.
//
// Runs on the user-interface thread only. It meets the reader thread solely
// through the results store's shared words and never waits for it, except
// inside LinkStop.
#pragma once

#include <chrono>
#include <functional>

#include "base/dialog_bar.h"
#include "base/prompts.h"
#include "link/device_link.h"
#include "measure/run_ports.h"
#include "measure/run_records.h"
#include "reports/report_columns.h"

namespace kd {

inline constexpr const char* kErrorInCommunication = "Error in communication";
inline constexpr const char* kIncompleteRun = "End of TEST - ESC or ERROR in communication";
inline constexpr const char* kEndOfTest = "END of TEST";

struct RunPorts {
    Prompts& prompts;
    DialogBar& bar;
    RunTimer& timer;
    RunView& view;
    CommandStates& commands;
    TestSetupDialogs& dialogs;
    SaveCommand& save;
    RunClock& clock;
};

class RunController {
  public:
    // Pauses after starting the unit before the run is shown.
    static constexpr std::chrono::milliseconds kSplitStartPause{30};
    static constexpr std::chrono::milliseconds kStartPause{20};

    RunController(RunRecords records, DeviceLink& link, RunPorts ports);

    // The test commands and the run bar's buttons; false for any other id.
    bool OnCommand(int id);

    void SplitTest();
    void ShuttleTest();
    void PlayersTest();
    void SpecialShuttleTest();

    // The timer's handler, every RunTimer::kPeriod while measuring.
    void Tick();
    // Called soon after the link's wake hook fired on the reader thread (a
    // time stored, the start seen or the run finished), so that the list
    // follows without waiting for the tick.
    void Wake();
    void Escape();

    void Start();
    void Ignore();
    void Save();
    void Exit();

    bool Measuring() const { return timerRunning_; }

    // Called when a test has begun, a run has ended or a shuttle was dropped,
    // so that a copy of the results can follow them.
    void SetResultsChanged(std::function<void()> hook) { resultsChanged_ = std::move(hook); }

  private:
    // Before a test's dialog: with unsaved results, "Data not saved. Save?"
    // with Yes, No and Cancel. False when the test must not start: Cancel,
    // or Yes and the results were not saved.
    bool MayReplaceResults();
    // After the dialog: the run bar removed and the unit released.
    void LeaveLastResults();
    // Shows "Error in communication" when the unit cannot be started.
    bool StartLink();
    // Common steps from the start time on: the list put up and the timer started.
    void ShowRun(ColumnSet columns);
    void StartTimer();
    void StopTimer();
    // Shows one more entry, and ends the measurement once it is finished.
    void CatchUp();
    void Refresh();
    void EndOfMeasurement();
    // The special shuttle's cells that the refresh has not written yet.
    void ShowRestOfShuttleRow();
    // The live list again, with the shuttles before the current one.
    void ShowEarlierShuttles();
    // Whether the reader has begun and finished a look at the unit since the
    // last period was closed.
    bool ReaderLookedThisPeriod() const;
    void ResultsChanged();

    RunRecords records_;
    DeviceLink& link_;
    RunPorts ports_;
    bool timerRunning_ = false;
    uint64_t periodLooks_ = 0;  // the link's ReaderLooks when the period began
    std::function<void()> resultsChanged_;
};

}  // namespace kd

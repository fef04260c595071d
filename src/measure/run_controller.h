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
#include <optional>

#include "base/dialog_bar.h"
#include "base/prompts.h"
#include "link/device_link.h"
#include "measure/run_ports.h"
#include "measure/run_records.h"
#include "reports/report_columns.h"

namespace kd {

// How the last run ended.
enum class RunOutcome {
    kCompleted,          // every expected time arrived
    kEndedByEscape,      // ESC before the last time
    kCommunicationLost,  // the unit fell silent before the last time
    kNoUnit,             // the unit could not be started: nothing was measured
};

inline constexpr const char* kErrorInCommunication = "Error in communication";
inline constexpr const char* kIncompleteRun = "End of TEST - ESC or ERROR in communication";
inline constexpr const char* kEndOfTest = "END of TEST";

struct RunPorts {
    Prompts& prompts;
    DialogBar& bar;
    RunTimer& timer;
    RunView& view;
    CommandStates& commands;
    SetupDialogs& dialogs;
    SaveCommand& save;
    RunClock& clock;
};

class RunController {
  public:
    // Pauses after starting the unit before the run is shown.
    static constexpr std::chrono::milliseconds kSplitStartPause{30};
    static constexpr std::chrono::milliseconds kStartPause{20};

    RunController(RunRecords records, DeviceLink& link, RunPorts ports);

    // The test commands: the question about unsaved results, the setup
    // dialog, then the start.
    void SplitTest();
    void ShuttleTest();
    void PlayersTest();
    void SpecialShuttleTest();

    // Before a test's dialog: with unsaved results, "Data not saved. Save?"
    // with Yes, No and Cancel. False when the test must not start: Cancel,
    // or Yes and the results were not saved.
    bool MayReplaceResults();

    // A test started with the setup the store holds, without a dialog or a
    // question; false when the unit could not be started.
    bool StartSplitTest();
    bool StartShuttleTest();
    bool StartPlayersTest();
    bool StartSpecialShuttle();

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
    // The special shuttles still to run; 0 for any other test.
    int32_t ShuttlesLeft() const;
    // Nothing before the first run has ended.
    std::optional<RunOutcome> LastOutcome() const { return lastOutcome_; }

    // The next run that starts ends with no message box: whoever drives the
    // runs reports their end itself.
    void EndNextRunQuietly() { quietEnd_ = true; }
    // Called once a run has ended and its results are held, before any
    // message box.
    void SetRunEnded(std::function<void(RunOutcome)> hook) { runEnded_ = std::move(hook); }

    // Called when a test has begun, a run has ended or a shuttle was dropped,
    // so that a copy of the results can follow them.
    void SetResultsChanged(std::function<void()> hook) { resultsChanged_ = std::move(hook); }

  private:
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
    RunOutcome OutcomeOfTheEnd() const;

    RunRecords records_;
    DeviceLink& link_;
    RunPorts ports_;
    bool timerRunning_ = false;
    uint64_t periodLooks_ = 0;  // the link's ReaderLooks when the period began
    bool escapePressed_ = false;
    bool quietEnd_ = false;
    std::optional<RunOutcome> lastOutcome_;
    std::function<void()> resultsChanged_;
    std::function<void(RunOutcome)> runEnded_;
};

}  // namespace kd

// What the run controller needs from the window, as small interfaces: the
// view's 50 ms timer, the view itself, the commands' enabled states, the
// setup dialogs and the Save command. The window implements them with
// widgets; tests and the command line with plain objects.
#pragma once

#include <chrono>
#include <cstdint>

#include "base/results_store.h"
#include "protocol/protocol_commands.h"

namespace kd {

class RunTimer {
  public:
    static constexpr std::chrono::milliseconds kPeriod{50};

    virtual ~RunTimer() = default;
    // Calls the controller's Tick every kPeriod until stopped.
    virtual void StartRunTimer() = 0;
    virtual void StopRunTimer() = 0;
};

class RunView {
  public:
    virtual ~RunView() = default;
    // Redraws the whole view at once.
    virtual void Repaint() = 0;
    // Row `row` of the report table was inserted or one of its cells written.
    virtual void ListRowChanged(int row) = 0;
    virtual void ScrollListToRow(int row) = 0;
    virtual void PlaceList(int x, int y, int width, int height) = 0;
    // So that ESC reaches the view.
    virtual void GiveFocus() = 0;
};

// The menus' and buttons' enabled states. Commands bring them in line
// themselves; the controller asks when it changed what the enabling rules
// read outside a command, as at the end of a measurement.
class CommandStates {
  public:
    virtual ~CommandStates() = default;
    virtual void UpdateCommandStates() = 0;
};

// The four tests' setup dialogs. Each shows its dialog modally, writes what
// OK accepted into the records it was given and returns false on Cancel.
class SetupDialogs {
  public:
    virtual ~SetupDialogs() = default;
    virtual bool ShowSplitDialog(ResultsStore& store) = 0;
    virtual bool ShowShuttleDialog(ResultsStore& store) = 0;
    virtual bool ShowPerformDialog(const ProtocolRecords& records) = 0;
    virtual bool ShowSpecialShuttleDialog(ResultsStore& store) = 0;
};

// The application's Save command, which saves the data held.
class SaveCommand {
  public:
    virtual ~SaveCommand() = default;
    // False when the data were not saved (the file dialog cancelled, the
    // file not written).
    virtual bool RunSave() = 0;
};

// The pauses between starting the unit and showing the run, and the calendar.
class RunClock {
  public:
    virtual ~RunClock() = default;
    virtual void Wait(std::chrono::milliseconds duration) = 0;
    // Seconds since 1970.
    virtual int64_t CalendarNow() = 0;
};

}  // namespace kd

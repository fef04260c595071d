// A whole measurement run without a window: the run controller over a real
// device link and reader thread, a scripted unit, and plain stand-ins for the
// window's timer, view, dialog bar, menus, dialogs and Save command. The test
// feeds the unit, calls the tick itself and answers the questions from a
// script.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "base/dialog_bar.h"
#include "link/device_link.h"
#include "link/timing_decoder.h"
#include "measure/run_controller.h"
#include "support/scripted_prompts.h"
#include "support/scripted_unit.h"

namespace kd::test {

struct FakeTimer : RunTimer {
    void StartRunTimer() override { running = true; }
    void StopRunTimer() override { running = false; }
    bool running = false;
};

struct FakeView : RunView {
    void Repaint() override { ++repaints; }
    void ListRowChanged(int row) override { changedRows.push_back(row); }
    void ScrollListToRow(int row) override { scrolledTo = row; }
    void PlaceList(int x, int y, int width, int height) override {
        placement = {x, y, width, height};
    }
    void GiveFocus() override { ++focused; }
    int repaints = 0;
    std::vector<int> changedRows;
    int scrolledTo = -1;
    std::vector<int> placement;
    int focused = 0;
};

struct FakeBar : DialogBar {
    void HideDialogBar() override {
        shown = 0;
        ignoreHidden = false;
    }
    int ShowRunBar() override {
        HideDialogBar();
        shown = kRunBarTemplate;
        return 0;
    }
    int ShowExportBar() override {
        HideDialogBar();
        shown = kExportBarTemplate;
        return 0;
    }
    void ShowIgnoreButton(bool show) override { ignoreHidden = !show; }
    int DialogBarTemplate() const override { return shown; }
    int shown = 0;  // template of the bar shown, 0 for none
    bool ignoreHidden = false;
};

struct FakeMenus : CommandStates {
    void UpdateCommandStates() override { ++updates; }
    int updates = 0;
};

// Each dialog runs `edit` on the rig's state on OK, or returns Cancel when
// `accept` is false.
struct FakeDialogs : SetupDialogs {
    explicit FakeDialogs(AppState& state) : state(state) {}
    bool ShowSplitDialog(ResultsStore&) override { return Answer(); }
    bool ShowShuttleDialog(ResultsStore&) override { return Answer(); }
    bool ShowPerformDialog(const ProtocolRecords&) override { return Answer(); }
    bool ShowSpecialShuttleDialog(ResultsStore&) override { return Answer(); }
    bool Answer() {
        ++shown;
        if (accept && edit) {
            edit(state);
        }
        return accept;
    }
    AppState& state;
    bool accept = true;
    std::function<void(AppState&)> edit;
    int shown = 0;
};

struct FakeSave : SaveCommand {
    bool RunSave() override {
        ++runs;
        return saves;
    }
    int runs = 0;
    bool saves = true;
};

struct FakeClock : RunClock {
    void Wait(std::chrono::milliseconds duration) override { waits.push_back(duration); }
    int64_t CalendarNow() override { return 1'700'000'000; }
    std::vector<std::chrono::milliseconds> waits;
};

class RunRig {
  public:
    RunRig() : link(decoder, ScriptedUnit::Factory(script)) { state->store.refractoryTicks = 200; }
    // Another unit; Feed and Stream need the scripted one.
    explicit RunRig(UnitDriverFactory factory) : link(decoder, std::move(factory)) {
        state->store.refractoryTicks = 200;
    }
    ~RunRig() { link.LinkStop(); }

    // Hands bytes to the unit and returns once the reader has decoded them.
    void Feed(const std::vector<uint8_t>& bytes) {
        script->Deliver(bytes);
        script->WaitUntil([](UnitScript& s) {
            return s.deliveries.empty() && s.queue.empty() && s.readerWaiting;
        });
    }
    // One timer period.
    void Tick() { controller.Tick(); }
    // Feeds bytes one timer period at a time, ticking after each, as a live
    // unit would; stops early when the run ends. Returns the periods used.
    int Stream(const std::vector<uint8_t>& bytes, size_t periodBytes = 50) {
        int periods = 0;
        for (size_t at = 0; at < bytes.size() && controller.Measuring(); at += periodBytes) {
            const auto end = bytes.begin() +
                             static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + periodBytes));
            Feed({bytes.begin() + static_cast<std::ptrdiff_t>(at), end});
            Tick();
            ++periods;
        }
        return periods;
    }
    // Ticks without data, a timer period apart so that the reader looks at
    // the unit in between, until the run ends; returns the ticks it took.
    int TickUntilEnd(int limit = 10) {
        int ticks = 0;
        while (controller.Measuring() && ticks < limit) {
            std::this_thread::sleep_for(RunTimer::kPeriod);
            Tick();
            ++ticks;
        }
        return ticks;
    }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int column = 0; column < state->report.ColumnCount(); ++column) {
            cells.emplace_back(state->report.Cell(row, column));
        }
        return cells;
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
    std::shared_ptr<UnitScript> script = std::make_shared<UnitScript>();
    TimingDecoder decoder{state->store};
    DeviceLink link;
    ScriptedPrompts prompts;
    FakeBar bar;
    FakeTimer timer;
    FakeView view;
    FakeMenus menus;
    FakeDialogs dialogs{*state};
    FakeSave save;
    FakeClock clock;
    RunController controller{state->Runs(), link,
                             RunPorts{prompts, bar, timer, view, menus, dialogs, save, clock}};
};

}  // namespace kd::test

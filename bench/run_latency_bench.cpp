// How long after a photocell event leaves the unit its row appears in the
// live list: the reader's batches, the decoder, the reader's wake and the run
// controller together, with the 50 ms tick beside them as in the window. A
// replayed unit handing over its bytes a millisecond at a time and the
// simulated unit with its 20 ms batches; players tests with events further
// apart than the refractory period. Prints the slowest and the median delay.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "base/dialog_bar.h"
#include "link/device_link.h"
#include "link/replay_driver.h"
#include "link/simulated_unit.h"
#include "link/timing_decoder.h"
#include "measure/run_controller.h"
#include "wake_queue.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The last of the 100 events starts at EventAt(99) = 300 + 99 × 60 = 6240 ms.
constexpr int kPlayers = 50;  // a run stores 50 rows from 100 events
constexpr int kRuns = 2;
constexpr int64_t kFirstEventMs = 300;
constexpr int64_t kEventSpacingMs = 60;
constexpr int32_t kRefractoryTicks = 20;
constexpr int64_t kBeamMs = 5;

int64_t EventAt(int event) {
    return kFirstEventMs + event * kEventSpacingMs;
}

// Passes every call on, and notes when the unit's stream began: the receive
// purge before the first read, when the clocked units restart their clock.
class TimedUnit : public kd::UnitDriver {
  public:
    // origin lives in the view that reads it; it is atomic because Purge runs on the reader thread
    // while rows are timed on the controller's thread.
    TimedUnit(std::unique_ptr<kd::UnitDriver> unit, std::atomic<Clock::rep>& origin)
        : unit_(std::move(unit)), origin_(origin) {}
    bool Open(const std::string& d) override { return unit_->Open(d); }
    void Close() override { unit_->Close(); }
    bool SetBaudRate(int32_t b) override { return unit_->SetBaudRate(b); }
    bool SetDataCharacteristics(uint8_t w, uint8_t s, uint8_t p) override {
        return unit_->SetDataCharacteristics(w, s, p);
    }
    bool Purge(uint32_t mask) override {
        // Only a receive purge before the first Read sets the origin; read_ turns true at the
        // first Read, so later purges leave the stream's start where it was.
        if ((mask & kd::kPurgeReceive) != 0 && !read_) {
            origin_.store(Clock::now().time_since_epoch().count());
        }
        return unit_->Purge(mask);
    }
    bool SetRts() override { return unit_->SetRts(); }
    bool SetDtr() override { return unit_->SetDtr(); }
    bool WaitForData(std::chrono::milliseconds t) override { return unit_->WaitForData(t); }
    int32_t QueuedBytes() override { return unit_->QueuedBytes(); }
    int32_t Read(std::span<uint8_t> buffer) override {
        read_ = true;
        return unit_->Read(buffer);
    }
    bool SetBitMode(uint8_t m, uint8_t mode) override { return unit_->SetBitMode(m, mode); }
    std::string Describe() const override { return unit_->Describe(); }

  private:
    std::unique_ptr<kd::UnitDriver> unit_;
    std::atomic<Clock::rep>& origin_;
    bool read_ = false;
};

// One object stands in for every role the controller needs except the view and the clock; each
// answer is a no-op or a refusal, apart from the perform dialog and the message count.
struct Quiet : kd::Prompts,
               kd::DialogBar,
               kd::RunTimer,
               kd::CommandStates,
               kd::SetupDialogs,
               kd::SaveCommand {
    void ShowMessage(const std::string& text, kd::MessageIcon) override {
        // Counts only the incomplete-run message; every other message is dropped.
        incomplete += text == kd::kIncompleteRun ? 1 : 0;
    }
    int incomplete = 0;  // runs a late reader made look silent
    bool AskYesNo(const std::string&) override { return false; }
    void HideDialogBar() override {}
    int ShowRunBar() override { return 0; }
    int ShowExportBar() override { return 0; }
    void ShowIgnoreButton(bool) override {}
    int DialogBarTemplate() const override { return 0; }
    void StartRunTimer() override {}
    void StopRunTimer() override {}
    void UpdateCommandStates() override {}
    bool ShowSplitDialog(kd::ResultsStore&) override { return false; }
    bool ShowShuttleDialog(kd::ResultsStore&) override { return false; }
    bool ShowSpecialShuttleDialog(kd::ResultsStore&) override { return false; }
    // Accepts the players test and fills in 50 players, a 20 m distance and valid player names.
    bool ShowPerformDialog(const kd::ProtocolRecords& records) override {
        records.protocol.playerCount = kPlayers;
        records.protocol.protocolDistance = 20.0f;
        records.store.playerNamesValid = true;
        return true;
    }
    bool RunSave() override { return false; }
};

// Notes when each row appears; row r is closed by event 2r + 1.
struct StopwatchView : kd::RunView {
    void Repaint() override {}
    void ListRowChanged(int row) override {
        // origin holds the steady clock's count since its epoch at the stream's start; rebuilding
        // the time point from it gives the delay since then.
        const Clock::time_point began{Clock::duration(origin.load())};
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        // Worked example: row 0 is closed by event 1 at 360 ms, so a row shown 372 ms after the
        // origin records 372 − 361 = 11 ms.
        const double due = static_cast<double>(EventAt(2 * row + 1) + 1);
        delays.push_back(ms - due);
    }
    void ScrollListToRow(int) override {}
    void PlaceList(int, int, int, int) override {}
    void GiveFocus() override {}
    std::atomic<Clock::rep> origin{0};  // written by the reader thread
    std::vector<double> delays;
};

using kd::bench::WakeQueue;

struct Delays {
    std::vector<double> ms;
    int incompleteRuns = 0;
};

Delays MeasureDelays(const std::function<std::unique_ptr<kd::UnitDriver>()>& make) {
    auto state = std::make_unique<kd::AppState>();
    state->store.refractoryTicks = kRefractoryTicks;
    StopwatchView view;
    Quiet quiet;
    WakeQueue wakes;
    // Wait returns at once and the calendar stays at 0, so the controller never sleeps on a real
    // clock during the measurement.
    struct NoWait : kd::RunClock {
        void Wait(std::chrono::milliseconds) override {}
        int64_t CalendarNow() override { return 0; }
    } clock;
    kd::TimingDecoder decoder(state->store);
    // Each unit the link asks for is wrapped in a new TimedUnit tied to view.origin, so each new
    // stream sets the origin afresh.
    kd::DeviceLink link(decoder, [&] { return std::make_unique<TimedUnit>(make(), view.origin); });
    // The reader's wake is only queued here; the loop below answers it with Wake on this thread.
    link.SetWakeHook([&] { wakes.Post(); });
    kd::RunController controller(state->Runs(), link,
                                 {quiet, quiet, quiet, view, quiet, quiet, quiet, clock});
    for (int run = 0; run < kRuns; ++run) {
        controller.PlayersTest();
        // Ticks keep their own schedule: nextTick advances by one period only when no wake arrived
        // before it, so wakes never push the tick later.
        auto nextTick = Clock::now() + kd::RunTimer::kPeriod;
        while (controller.Measuring()) {
            if (wakes.TakeBefore(nextTick)) {
                controller.Wake();
                continue;
            }
            nextTick += kd::RunTimer::kPeriod;
            controller.Tick();
        }
    }
    return {view.delays, quiet.incomplete};
}

std::string Recording() {
    // One byte per millisecond: the recording runs 200 ms past EventAt(100) = 6300 ms, 6500 bytes,
    // with each event's 5 bytes set to the photocell bit.
    std::string bytes(static_cast<size_t>(EventAt(2 * kPlayers) + 200), '\0');
    for (int event = 0; event < 2 * kPlayers; ++event) {
        std::fill_n(bytes.begin() + EventAt(event), kBeamMs, static_cast<char>(kd::kPhotocellBit));
    }
    return bytes;
}

kd::Scenario Scenario() {
    kd::Scenario scenario;
    for (int event = 0; event < 2 * kPlayers; ++event) {
        scenario.pulses.push_back({EventAt(event), kBeamMs, kd::kPhotocellBit});
    }
    return scenario;
}

void Report(const char* unit, Delays measured) {
    std::vector<double>& delays = measured.ms;
    // The median is the element at size / 2, the upper middle for an even count: with 100 rows,
    // index 50.
    std::sort(delays.begin(), delays.end());
    if (delays.empty()) {
        std::printf("%-40s no rows appeared\n", unit);
        return;
    }
    std::printf("%-32s rows %3zu  slowest %6.1f ms  median %6.1f ms  runs cut short %d of %d\n",
                unit, delays.size(), delays.back(), delays[delays.size() / 2],
                measured.incompleteRuns, kRuns);
}

}  // namespace

int main() {
    // The recording is shared and const, so every driver the factory makes replays the same bytes.
    const auto recording = std::make_shared<const std::string>(Recording());
    Report("replayed unit, 1 ms batches", MeasureDelays([&] {
               return std::make_unique<kd::ReplayDriver>(recording, "replayed",
                                                         kd::ReplayPace::kRealTime, 1);
           }));
    const kd::Scenario scenario = Scenario();
    Report("simulated unit, 20 ms batches", MeasureDelays([&] {
               return std::make_unique<kd::SimulatedUnit>(scenario, "simulated",
                                                          kd::SimulatedUnit::Options{});
           }));
    std::printf("target: slowest at most 20 ms, median at most 5 ms\n");
    return 0;
}

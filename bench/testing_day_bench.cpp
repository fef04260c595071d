// How long a testing day takes from the end of a run to its file on disk and
// the next athlete up: the call that ends the run saves it into the athlete's
// folder, records it in the session file and selects the next athlete. A
// simulated unit runs 100 short sprints of a squad of ten, three gates each,
// through the real link, run controller and testing-day runner. Prints the
// slowest and the median of those calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/testing_day_runner.h"
#include "base/dialog_bar.h"
#include "link/device_link.h"
#include "link/simulated_unit.h"
#include "link/timing_decoder.h"
#include "measure/run_controller.h"
#include "register/folder_subject_register.h"
#include "wake_queue.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Ten athletes with ten trials each give the 100 runs the final check requires.
constexpr int kAthletes = 10;
constexpr int kTrials = 10;

// One object answers every interface the register, controller and runner ask for; dialogs refuse
// or cancel, so nothing waits on a person.
struct Quiet : kd::Prompts,
               kd::DialogBar,
               kd::RunTimer,
               kd::RunView,
               kd::CommandStates,
               kd::SetupDialogs,
               kd::SaveCommand,
               kd::RunClock,
               kd::StatusLine,
               kd::RegisterDialogs {
    void ShowMessage(const std::string& text, kd::MessageIcon) override {
        // Messages are printed to stderr rather than dropped, so they show up beside the result.
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    bool AskYesNo(const std::string&) override { return false; }
    void HideDialogBar() override {}
    int ShowRunBar() override { return 0; }
    int ShowExportBar() override { return 0; }
    void ShowIgnoreButton(bool) override {}
    int DialogBarTemplate() const override { return 0; }
    void StartRunTimer() override {}
    void StopRunTimer() override {}
    void Repaint() override {}
    void ListRowChanged(int) override {}
    void ScrollListToRow(int) override {}
    void PlaceList(int, int, int, int) override {}
    void GiveFocus() override {}
    void UpdateCommandStates() override {}
    bool ShowSplitDialog(kd::ResultsStore&) override { return false; }
    bool ShowShuttleDialog(kd::ResultsStore&) override { return false; }
    bool ShowSpecialShuttleDialog(kd::ResultsStore&) override { return false; }
    bool ShowPerformDialog(const kd::ProtocolRecords&) override { return false; }
    bool RunSave() override { return false; }
    void Wait(std::chrono::milliseconds) override {}
    // Each call returns one second later than the last, starting at 1,700,000,001, so no two calls
    // share a calendar time.
    int64_t CalendarNow() override { return 1'700'000'000 + ++seconds; }
    void ShowStatus(const std::string&) override {}
    std::optional<std::string> ChooseSubject(kd::SubjectRegisterModel&) override {
        return std::nullopt;
    }
    kd::LoadSource ChooseLoadSource(const std::string&) override {
        return kd::LoadSource::kCancelled;
    }
    int64_t seconds = 0;
};

using kd::bench::WakeQueue;

// A microphone start and three gates 30 ms apart.
kd::Scenario ShortSprint() {
    kd::Scenario scenario;
    // The microphone pulse starts the run at 10 ms; gates follow at 40, 70 and 100 ms, each held
    // for 5 ms.
    scenario.pulses.push_back({10, 5, kd::kMicrophoneBit});
    for (const int64_t at : {40, 70, 100}) {
        scenario.pulses.push_back({at, 5, kd::kPhotocellBit});
    }
    return scenario;
}

}  // namespace

int main() {
    const fs::path root =
        fs::temp_directory_path() / ("kd-testing-day-bench-" + std::to_string(::getpid()));
    // App/DATA serves as the program's data folder, while the athlete register lives apart under
    // DATA at the root.
    fs::create_directories(root / "App" / "DATA");
    Quiet quiet;
    auto state = std::make_unique<kd::AppState>();
    state->folders.dataFolder = (root / "App" / "DATA").string();
    state->store.refractoryTicks = 5;
    kd::FolderSubjectRegister athletes(quiet, quiet);
    athletes.Open((root / "DATA").string(), "ZIZIV");
    std::vector<kd::SessionAthlete> squad;
    for (int i = 0; i < kAthletes; ++i) {
        // Each athlete gets a register entry whose folder is kept with the name for the squad; the
        // second field alternates 0 and 1.
        const kd::SubjectChange made = athletes.model().Create(
            {"Athlete " + std::to_string(i), i % 2, "2004-05-10", 180, 70, "", "", ""});
        squad.push_back({athletes.model().FolderOf(made.id), "Athlete " + std::to_string(i)});
    }

    WakeQueue wakes;
    const kd::Scenario scenario = ShortSprint();
    kd::TimingDecoder decoder(state->store);
    kd::DeviceLink link(decoder, [&] {
        return std::make_unique<kd::SimulatedUnit>(scenario, "simulated",
                                                   kd::SimulatedUnit::Options{});
    });
    link.SetWakeHook([&] { wakes.Post(); });
    // All eight roles are filled by the same Quiet object.
    kd::RunController controller(state->Runs(), link,
                                 {quiet, quiet, quiet, quiet, quiet, quiet, quiet, quiet});
    std::vector<std::function<void()>> deferred;
    kd::TestingDayRunner runner(*state, athletes, controller, quiet, quiet,
                                [&](std::function<void()> task) { deferred.push_back(task); });
    kd::SessionSetup setup;
    // Three 10 m splits for the three gates; the remaining three slots stay 0.
    setup.splitDistances = {10.0f, 10.0f, 10.0f, 0.0f, 0.0f, 0.0f};
    setup.trials = kTrials;
    // If Begin fails, no run is made and the program exits with 1.
    if (!runner.Begin(setup, squad)) {
        return 1;
    }

    std::vector<double> ends;
    // Each pass arms the next athlete's run and measures it until the controller stops; the day
    // ends when the runner is no longer active or Arm fails.
    while (runner.Active() && runner.Arm()) {
        auto nextTick = Clock::now() + kd::RunTimer::kPeriod;
        while (controller.Measuring()) {
            // Waits for a reader wake until the next tick is due; a wake is answered with Wake, a
            // timeout with Tick, and only a Tick moves the tick schedule on.
            const bool woken = wakes.TakeBefore(nextTick);
            const auto began = Clock::now();
            woken ? controller.Wake() : controller.Tick();
            // Only the call during which measuring ended is timed into ends, since that call saves
            // the run and selects the next athlete.
            if (!controller.Measuring()) {
                ends.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - began).count());
            }
            if (!woken) {
                nextTick += kd::RunTimer::kPeriod;
            }
        }
    }
    fs::remove_all(root);
    // One end per run is expected; fewer means some run never finished, and the count is printed
    // before failing.
    if (ends.size() != static_cast<size_t>(kAthletes * kTrials)) {
        std::printf("testing day: %zu runs of %d ended\n", ends.size(), kAthletes * kTrials);
        return 1;
    }
    std::sort(ends.begin(), ends.end());
    // The median is ends[size / 2]: with 100 runs, index 50, the upper of the two middle values.
    std::printf(
        "end of a run to its file and the next athlete up: slowest %.1f ms  median %.1f ms  "
        "(%zu runs)\n",
        ends.back(), ends[ends.size() / 2], ends.size());
    std::printf("target: slowest at most 100 ms\n");
    return 0;
}

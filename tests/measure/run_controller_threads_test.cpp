// The run controller's tick and refresh on this thread while the reader
// thread decodes a simulated unit's stream: run under the thread sanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/command_ids.h"
#include "link/simulated_unit.h"
#include "measure/setup_dialog_rules.h"
#include "reports/report_format.h"
#include "run_rig.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

// Stream milliseconds per real millisecond, and the timer period to match.
constexpr double kSpeed = 4.0;
constexpr auto kTick =
    std::chrono::duration_cast<std::chrono::microseconds>(RunTimer::kPeriod / kSpeed);

TEST(RunControllerThreads, SpecialShuttlesAgainstALiveReader) {
    test::RunRig* rigPointer = nullptr;
    test::RunRig rig([&rigPointer] {
        return std::make_unique<SimulatedUnit>(rigPointer->state->store, "simulated",
                                               SimulatedUnit::Options{kSpeed});
    });
    rigPointer = &rig;
    rig.dialogs.edit = [](AppState& state) {
        ASSERT_FALSE(AcceptSpecialShuttleDialog({"Ann", "2", "1", "1"}, state.store));
    };
    rig.controller.SpecialShuttleTest();

    for (int shuttle = 0; shuttle < 2; ++shuttle) {
        while (rig.controller.Measuring()) {
            std::this_thread::sleep_for(kTick);
            rig.Tick();
        }
        if (shuttle == 0) {
            // The runner leaves the gate before the coach presses Start.
            std::this_thread::sleep_for(kTick * 10);
            rig.controller.Start();
        }
    }

    EXPECT_EQ(rig.save.runs, 1);
    EXPECT_FALSE(rig.link.LinkBusy());
    // Every cell the live list shows is the stored time it stands for.
    const ResultsStore& store = rig.state->store;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kShuttleColumns; ++column) {
            const std::string_view cell = rig.state->report.Cell(row, column + 2);
            if (!cell.empty()) {
                EXPECT_EQ(cell, FormatSeconds(store.shuttleTable[row][column]));
            }
        }
    }
}

}  // namespace
}  // namespace kd

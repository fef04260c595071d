// Which views are a test's live display, and when the view hints that ESC
// ends the run.
#include "reports/view_mode.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

// The hint needs a live view, a measuring store and no wait for the start. A report view never
// shows it even while measuring, and the sprint profile is not a live view.
TEST(ViewMode, TheEscapeHintShowsWhileALiveTestMeasuresAfterItsStart) {
    struct Case {
        const char* what;
        ViewMode mode;
        bool measuring;
        bool waitingForStart;
        bool hint;
    } cases[] = {
        {"split test running", ViewMode::kSplitLive, true, false, true},
        {"shuttle waiting for its start", ViewMode::kShuttleLive, true, true, false},
        {"between special shuttles", ViewMode::kSpecialShuttleLive, false, false, false},
        {"players test running", ViewMode::kPlayersLive, true, false, true},
        {"a report", ViewMode::kDigital, true, false, false},
        {"nothing shown", ViewMode::kNothing, true, false, false},
    };
    for (const Case& c : cases) {
        ResultsStore store;
        // The store's idle flag is the opposite of measuring.
        store.measurementIdle = !c.measuring;
        store.run.waitingForStart = c.waitingForStart;
        EXPECT_EQ(ShowsEscapeHint(c.mode, store), c.hint) << c.what;
    }
    EXPECT_FALSE(IsLiveView(ViewMode::kSprintProfile));
    EXPECT_TRUE(IsLiveView(ViewMode::kSpecialShuttleLive));
}

}  // namespace
}  // namespace kd

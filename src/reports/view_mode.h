// What the view shows: nothing, a live display of a running test, or one of
// the reports.
#pragma once

#include "base/results_store.h"

namespace kd {

enum class ViewMode {
    kNothing,
    kShuttleLive,
    kSplitLive,
    kSpecialShuttleLive,
    kPlayersLive,
    kDigital,
    kGraph,
    kSprintProfile,
};

// One of the four tests' live displays.
bool IsLiveView(ViewMode mode);

// The view's hint that ESC ends the run: while a live test measures, once its
// start has come. Between special shuttles the view stays live, but nothing
// runs to end.
bool ShowsEscapeHint(ViewMode mode, const ResultsStore& store);

}  // namespace kd

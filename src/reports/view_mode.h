// What the view shows: nothing, a live display of a running test, or one of
// the reports.
#pragma once

namespace kd {

enum ViewMode : int {
    kViewNothing = 0,
    kViewShuttleLive = 1,
    kViewSplitLive = 2,
    kViewSpecialShuttleLive = 3,
    kViewPlayersLive = 4,
    kViewDigital = 5,
    kViewGraph = 6,
    kViewSprintProfile = 7,
};

}  // namespace kd

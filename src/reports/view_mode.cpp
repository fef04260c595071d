/*
 * Sorts view modes: IsLiveView picks out the four live displays, and ShowsEscapeHint adds the
 * store's idle and waiting-for-start flags to that.
 */
#include "reports/view_mode.h"

namespace kd {

bool IsLiveView(ViewMode mode) {
    switch (mode) {
        case ViewMode::kShuttleLive:
        case ViewMode::kSplitLive:
        case ViewMode::kSpecialShuttleLive:
        case ViewMode::kPlayersLive:
            return true;
        case ViewMode::kNothing:
        case ViewMode::kDigital:
        case ViewMode::kGraph:
        case ViewMode::kSprintProfile:
            return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool ShowsEscapeHint(ViewMode mode, const ResultsStore& store) {
    // The hint needs all three: a live view, a measurement that is not idle, and a start that has
    // already come.
    return IsLiveView(mode) && !store.measurementIdle && !store.run.waitingForStart;
}

}  // namespace kd

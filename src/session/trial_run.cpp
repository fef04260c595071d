/*
 * Turns the results store's finished run into the TrialRun a testing-day session records.
 */
#include "session/trial_run.h"

#include <cmath>

#include "history/athlete_history.h"

namespace kd {

TrialRun TrialRunOf(const ResultsStore& store, std::string file) {
    TrialRun run;
    run.file = std::move(file);
    run.startTime = store.startTime;
    for (const RunGate& gate : RunGatesOf(store)) {
        // Gate seconds become whole milliseconds, for example 1.2346 s becomes 1235.
        run.gates.push_back({gate.distanceM, static_cast<int32_t>(std::lround(gate.timeS * 1000))});
    }
    run.complete = store.run.expectedCount > 0 && store.timeCount.load() >= store.run.expectedCount;
    return run;
}

}  // namespace kd

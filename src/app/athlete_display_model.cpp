/*
 * Turns the live run in the results store into the athlete display's texts, one Follow call per
 * look from the interface thread. Follow begins a run once the unit is measuring, no longer armed
 * and not finished; while running, ShowGates appends each newly published gate and advances the
 * clock, and End settles the final time once the run finishes or measuring stops. The clock counts
 * status bytes as milliseconds and is re-anchored to the decoder's time at every gate. The athlete
 * up next and the top five are set from outside, and Begin hands the one up next over as runner.
 */
#include "app/athlete_display_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/athlete_summary.h"
#include "app/personal_best_notes.h"

namespace kd {

namespace {

// Ticks are milliseconds, so 4164 ticks show as "4.16": two decimals while running, against
// SecondsLabel's three at the end.
std::string ClockText(int64_t ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ticks) / 1000.0);
    return text;
}

// Rounds to the nearest tick, so 1.912 s becomes 1912.
int64_t TicksOf(double seconds) {
    return std::llround(seconds * 1000.0);
}

}  // namespace

void AthleteDisplayModel::SetAthleteUpNext(std::string name, std::filesystem::path folder) {
    content_.upNext = std::move(name);
    upNextFolder_ = std::move(folder);
}

void AthleteDisplayModel::SetTopFive(std::vector<TopEntry> rows) {
    // Extra rows are dropped rather than refused.
    if (rows.size() > kTopFiveRows) {
        rows.resize(kTopFiveRows);
    }
    content_.topFive = std::move(rows);
}

bool AthleteDisplayModel::Follow(const ResultsStore& store, uint64_t bytesReceived) {
    // Kept to compare against on return; topFive is left out of that comparison, as Follow never
    // changes it.
    const AthleteDisplayContent before = content_;
    const bool measuring = !store.measurementIdle;
    const bool started = measuring && store.run.armed.load(std::memory_order_acquire) == 0;
    const bool finished = store.run.finished.load(std::memory_order_acquire) != 0;
    // The last run's time stays up while the next one is armed, so that the
    // athlete can read it; the start signal clears it.
    if (started && !finished && !running_) {
        Begin(bytesReceived);
    }
    if (running_) {
        const std::vector<RunGate> gates = SplitTestGates(store);
        ShowGates(gates, bytesReceived);
        // Leaving measurement ends the run too, after the last gates have been shown.
        if (finished || !measuring) {
            End(store, gates);
        }
    }
    return content_.upNext != before.upNext || content_.runner != before.runner ||
           content_.clock != before.clock || content_.final != before.final ||
           content_.personalBest != before.personalBest || content_.gates != before.gates;
}

// Clears the previous run's gates and banner and anchors the clock at zero ticks from the current
// byte count, so it counts from the start signal.
void AthleteDisplayModel::Begin(uint64_t bytesReceived) {
    running_ = true;
    content_.runner = content_.upNext;
    runnerFolder_ = upNextFolder_;
    content_.final = false;
    content_.personalBest = false;
    content_.gates.clear();
    gatesShown_ = 0;
    anchorTicks_ = 0;
    anchorBytes_ = bytesReceived;
    shownTicks_ = 0;
}

void AthleteDisplayModel::ShowGates(const std::vector<RunGate>& gates, uint64_t bytesReceived) {
    for (; gatesShown_ < gates.size(); ++gatesShown_) {
        const RunGate& gate = gates[gatesShown_];
        content_.gates.push_back(DistanceLabel(gate.distanceM) + "  " + SecondsLabel(gate.timeS));
        anchorTicks_ = TicksOf(gate.timeS);
        anchorBytes_ = bytesReceived;
        shownTicks_ = anchorTicks_;
    }
    // A byte count below the anchor would wrap the unsigned difference, so it counts as no time
    // passed.
    const uint64_t since = bytesReceived >= anchorBytes_ ? bytesReceived - anchorBytes_ : 0;
    // Example: a gate at 1912 ticks seen at 5000 bytes, now 5300 bytes, gives 2212 ticks, shown as
    // "2.21".
    shownTicks_ = std::max(shownTicks_, anchorTicks_ + static_cast<int64_t>(since));
    content_.clock = ClockText(shownTicks_);
}

void AthleteDisplayModel::End(const ResultsStore& store, const std::vector<RunGate>& gates) {
    running_ = false;
    // A run ended early (ESC, a silent unit), or a test without gates, has
    // no final time to show.
    const bool completed =
        store.timeCount.load(std::memory_order_acquire) == store.run.expectedCount;
    if (gates.empty() || !completed) {
        content_.clock.clear();
        return;
    }
    // The last gate's time is the run's final time, now with three decimals.
    const RunGate& last = gates.back();
    content_.clock = SecondsLabel(last.timeS);
    content_.final = true;
    // Without a folder there is no history to compare with, so personalBest stays false as Begin
    // left it.
    if (!runnerFolder_.empty()) {
        const std::vector<HistoryRun> alike =
            RunsWithTheStartOf(ReadAthleteHistory(runnerFolder_).runs, store.testKind);
        const std::vector<PersonalBest> bests = PersonalBests(alike, gates, store.startTime);
        // Only a best at the final gate's distance raises the banner; a best at an earlier gate
        // does not.
        content_.personalBest =
            std::any_of(bests.begin(), bests.end(), [&last](const PersonalBest& best) {
                return SameDistance(best.distanceM, last.distanceM);
            });
    }
}

}  // namespace kd

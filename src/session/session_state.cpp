/*
 * Reads a SessionState without changing it. CurrentSlot pairs the queue's front athlete with
 * KeptTrials, so the trial up next is always that athlete's first trial without a kept run.
 */
#include "session/session_state.h"

namespace kd {

const TrialAttempt* KeptAttempt(const SessionAthleteState& athlete, int trial) {
    if (trial < 0 || static_cast<size_t>(trial) >= athlete.trials.size()) {
        return nullptr;
    }
    const std::vector<TrialAttempt>& attempts = athlete.trials[static_cast<size_t>(trial)];
    // A trial whose latest attempt was set aside counts as not kept.
    return attempts.empty() || attempts.back().setAside ? nullptr : &attempts.back();
}

std::optional<int32_t> FinalTicks(const TrialRun& run) {
    if (!run.complete || run.gates.empty()) {
        return std::nullopt;
    }
    return run.gates.back().ticks;
}

int KeptTrials(const SessionAthleteState& athlete) {
    int kept = 0;
    // Counting stops at the first trial that is not kept. Trials that are kept, kept, then set
    // aside give 2.
    while (KeptAttempt(athlete, kept) != nullptr) {
        ++kept;
    }
    return kept;
}

std::optional<Slot> CurrentSlot(const SessionState& state) {
    if (state.ended || state.queue.empty() || state.queue.front() < 0 ||
        static_cast<size_t>(state.queue.front()) >= state.athletes.size()) {
        return std::nullopt;
    }
    const int athlete = state.queue.front();
    return Slot{athlete, KeptTrials(state.athletes[static_cast<size_t>(athlete)])};
}

}  // namespace kd

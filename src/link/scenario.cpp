/*
 * Keeps a scenario's pulses and silences sorted by start and answers forward-only queries about
 * them. Silences that have ended are erased as `from` advances. Pulses move from pulses_ into
 * active_ as their start is reached, and leave active_ when they end, so each query looks only at
 * what is current.
 */
#include "link/scenario.h"

#include <algorithm>

namespace kd {

namespace {

int64_t EndOf(int64_t at, int64_t duration) {
    // Clamps every end to kNever so that a kNever duration cannot overflow: at 5 with duration
    // kNever, kNever - 5 <= kNever, so the end is kNever.
    return duration >= kNever - at ? kNever : at + duration;
}

}  // namespace

void ScenarioPlayer::Add(const Scenario& more) {
    // Begun pulses are kept in active_, so dropping them lets the re-sorted vector start over at
    // nextPulse_ 0.
    pulses_.erase(pulses_.begin(), pulses_.begin() + static_cast<std::ptrdiff_t>(nextPulse_));
    nextPulse_ = 0;
    pulses_.insert(pulses_.end(), more.pulses.begin(), more.pulses.end());
    std::stable_sort(pulses_.begin(), pulses_.end(),
                     [](const Pulse& a, const Pulse& b) { return a.at < b.at; });
    silences_.insert(silences_.end(), more.silences.begin(), more.silences.end());
    std::stable_sort(silences_.begin(), silences_.end(),
                     [](const Silence& a, const Silence& b) { return a.at < b.at; });
}

void ScenarioPlayer::DropFrom(int64_t from) {
    // Every pulse not yet begun at the last byte sent would sound at `from` or later.
    pulses_.erase(pulses_.begin() + static_cast<std::ptrdiff_t>(nextPulse_), pulses_.end());
    active_.clear();
    // Silences beginning at `from` or later go; those still running are cut to end at `from`, e.g.
    // at 100 lasting kNever with `from` 250 becomes 150 long.
    std::erase_if(silences_, [from](const Silence& s) { return s.at >= from; });
    for (Silence& silence : silences_) {
        silence.duration = std::min(silence.duration, from - silence.at);
    }
}

int64_t ScenarioPlayer::NextSent(int64_t from) {
    // Touching or overlapping silences chain: from 100 with [90,120) and [120,200), next becomes
    // 120, then 200.
    std::erase_if(silences_, [from](const Silence& s) { return EndOf(s.at, s.duration) <= from; });
    int64_t next = from;
    for (const Silence& silence : silences_) {
        if (silence.at > next) {
            break;
        }
        next = std::max(next, EndOf(silence.at, silence.duration));
    }
    return next;
}

int64_t ScenarioPlayer::CountSent(int64_t from, int64_t to) {
    int64_t count = 0;
    for (int64_t at = NextSent(from); at < to;) {
        // Up to the next silence, every millisecond sends.
        int64_t quietFrom = to;
        for (const Silence& silence : silences_) {
            // NextSent leaves every silence that starts at or before `at` ending by `at`, so the
            // first later start bounds the run of sent milliseconds.
            if (silence.at > at) {
                quietFrom = std::min(quietFrom, silence.at);
                break;
            }
        }
        count += quietFrom - at;
        if (quietFrom >= to) {
            break;
        }
        at = NextSent(quietFrom);
    }
    return count;
}

uint8_t ScenarioPlayer::StatusAt(int64_t at) {
    // A pulse ends before the millisecond at its end: at 10 lasting 5 it covers 10 to 14 and is
    // dropped when `at` reaches 15.
    std::erase_if(active_, [at](const Pulse& p) { return EndOf(p.at, p.duration) <= at; });
    for (; nextPulse_ < pulses_.size() && pulses_[nextPulse_].at <= at; ++nextPulse_) {
        const Pulse& pulse = pulses_[nextPulse_];
        // A pulse that began and ended between two queries never joins active_, so it sets no bit.
        if (EndOf(pulse.at, pulse.duration) > at) {
            active_.push_back(pulse);
        }
    }
    uint8_t status = 0;
    for (const Pulse& pulse : active_) {
        status |= pulse.bits;
    }
    return status;
}

}  // namespace kd

// A testing day as plain data: the setup, the athletes with every run of each
// trial, and the queue of trials still to run. The session file holds exactly
// this; TestingDaySession changes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/session_setup.h"

namespace kd {

// A bound that keeps a damaged session file from asking for huge tables; a
// whole club's register fits.
inline constexpr size_t kMaxSessionAthletes = 1000;

struct SessionAthlete {
    std::string folder;       // the athlete's folder in the register
    std::string description;  // "Name (YYYY)", as the register describes the athlete

    friend bool operator==(const SessionAthlete&, const SessionAthlete&) = default;
};

struct TrialGate {
    double distanceM = 0.0;  // elapsed distance
    int32_t ticks = 0;       // elapsed time in ms

    friend bool operator==(const TrialGate&, const TrialGate&) = default;
};

// A run as it was saved.
struct TrialRun {
    std::string file;       // where the run's data file lies now
    int64_t startTime = 0;  // seconds since the epoch
    std::vector<TrialGate> gates;
    bool complete = false;  // every gate passed; a run ended early is not

    friend bool operator==(const TrialRun&, const TrialRun&) = default;
};

struct TrialAttempt {
    TrialRun run;
    bool setAside = false;  // repeated: the file lies in the set-aside folder

    friend bool operator==(const TrialAttempt&, const TrialAttempt&) = default;
};

struct SessionAthleteState {
    SessionAthlete athlete;
    // The best time at the last gate saved before the athlete joined the
    // session, with the same start; what a personal best has to beat.
    std::optional<int32_t> previousBestTicks;
    // One list of attempts a trial, oldest first. Only the last attempt may
    // be kept (not set aside), and the kept trials come first.
    std::vector<std::vector<TrialAttempt>> trials;

    friend bool operator==(const SessionAthleteState&, const SessionAthleteState&) = default;
};

// A trial of an athlete; both count from 0.
struct Slot {
    int athlete = 0;
    int trial = 0;

    friend bool operator==(const Slot&, const Slot&) = default;
};

struct SessionState {
    SessionSetup setup;
    std::vector<SessionAthleteState> athletes;
    // The athletes' turns to come, the first one up next. A turn runs the
    // athlete's first trial without a kept run, so an athlete has as many
    // turns as trials without one.
    std::vector<int> queue;
    std::optional<Slot> lastRecorded;  // what Repeat sets aside
    bool ended = false;

    friend bool operator==(const SessionState&, const SessionState&) = default;
};

// The attempt of the trial that counts, or nothing.
const TrialAttempt* KeptAttempt(const SessionAthleteState& athlete, int trial);

// The time at the last gate of a complete run, or nothing.
std::optional<int32_t> FinalTicks(const TrialRun& run);

// The trial up next (or running), or nothing when the session is over.
std::optional<Slot> CurrentSlot(const SessionState& state);

// The number of trials with a kept run; they are the athlete's first ones.
int KeptTrials(const SessionAthleteState& athlete);

}  // namespace kd

// What a testing day measures: one test with its setup, how many trials each
// athlete runs and in which order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "history/athlete_history.h"

namespace kd {

enum class SessionTest { kSplit, kShuttle };

// Rounds: everyone's first trial, then everyone's second. Blocks: an
// athlete's trials in a row.
enum class SessionOrder { kRounds, kBlocks };

inline constexpr int kMinSessionTrials = 1;
inline constexpr int kMaxSessionTrials = 10;

struct SessionSetup {
    SessionTest test = SessionTest::kSplit;
    // The split test's start, a TestKind: kMicrophoneStart, kPhotocellStart,
    // kStartBlockStart or kMicrophoneWithReaction.
    int32_t startConfig = kMicrophoneStart;
    // The split dialog's six fields, as TestSetup::splitDistance[0..5] holds
    // them: segment lengths up to the first zero; a photocell start ignores
    // the first field.
    std::array<float, 6> splitDistances{};
    int32_t shuttleSegments = 0;   // the shuttle run's
    float shuttleDistance = 0.0f;  // one segment's length
    int trials = 1;                // per athlete
    SessionOrder order = SessionOrder::kRounds;
    // Arm the next run as soon as a run is saved. Only a start the athlete
    // triggers allows it; see ArmsNextByItself.
    bool armNextByItself = false;

    friend bool operator==(const SessionSetup&, const SessionSetup&) = default;
};

// Why the setup cannot begin a session ("Trials per athlete must be from 1
// to 10."), or nothing.
std::optional<std::string> CheckSessionSetup(const SessionSetup& setup);

// The split test's start as the history names it; nothing for the shuttle run.
std::optional<RunStartMode> SessionStartMode(const SessionSetup& setup);

// The TestKind the runs are saved with.
int32_t SessionTestKind(const SessionSetup& setup);

// Whether the next run is armed without a key: asked for, and a photocell or
// start-block start, where the athlete starts the clock; a microphone start
// armed early would take any noise for the start.
bool ArmsNextByItself(const SessionSetup& setup);

// The elapsed distances of the gates a run passes, as the results store
// computes them: the split test's sums of segments, the shuttle's multiples
// of its length.
std::vector<double> SessionGateDistances(const SessionSetup& setup);

// Writes the test's fields of the store's setup block, as the split or
// shuttle dialog would on OK.
void CopySessionSetup(const SessionSetup& setup, TestSetup& target);

// "split test, microphone start, 30 m" or "shuttle run, 4 x 10 m".
std::string SessionTestDescription(const SessionSetup& setup);

}  // namespace kd

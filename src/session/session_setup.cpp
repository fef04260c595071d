/*
 * Checks a testing day's setup and derives from it what the rest of the session uses: the start
 * mode, the TestKind the runs are saved with, whether the next run arms itself, the gate
 * distances, the fields written into the store's setup block, and a one-line description.
 * SessionGateDistances is the shared rule. The check, the description, the CSV columns and the
 * previous-best lookup all go through it, so they agree on which gates a run has.
 */
#include "session/session_setup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "history/history_tables.h"

namespace kd {

namespace {

// The split and shuttle dialogs' limits.
constexpr float kMaxDistance = 100.0f;
constexpr float kMinShuttleLength = 0.1f;
// The same cap bounds the loop that sums shuttle segments.
constexpr int32_t kMaxShuttleSegments = kMaxEntries;

bool IsSplitStart(int32_t startConfig) {
    return startConfig == kMicrophoneStart || startConfig == kPhotocellStart ||
           startConfig == kStartBlockStart || startConfig == kMicrophoneWithReaction;
}

// The float's shortest decimal text read as a double, as the history reads
// gates back, so that a gate typed as 7.3 m compares equal to the saved one.
double DecimalOf(float value) {
    char text[32];
    // Without a format, to_chars writes the shortest text that reads back as the same float. A
    // 7.3f widened directly would be 7.300000190734863, but read back from its text it is 7.3. If
    // the parse fails, decimal keeps the widened value.
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double decimal = value;
    std::from_chars(std::begin(text), written.ptr, decimal);
    return decimal;
}

// A split test's start; a start configuration of no split test counts as the
// microphone's, as the split dialog opens with it.
RunStartMode StartModeOfSplit(int32_t startConfig) {
    // StartModeOf yields nothing for a configuration it does not map, and that falls back to the
    // microphone.
    return StartModeOf(startConfig).value_or(RunStartMode::kMicrophone);
}

}  // namespace

std::optional<std::string> CheckSessionSetup(const SessionSetup& setup) {
    // Any count from 1 to 10 passes.
    if (setup.trials < kMinSessionTrials || setup.trials > kMaxSessionTrials) {
        return "Trials per athlete must be from " + std::to_string(kMinSessionTrials) + " to " +
               std::to_string(kMaxSessionTrials) + ".";
    }
    if (setup.test == SessionTest::kShuttle) {
        if (setup.shuttleSegments < 1 || setup.shuttleSegments > kMaxShuttleSegments) {
            return "The shuttle run needs from 1 to " + std::to_string(kMaxShuttleSegments) +
                   " segments.";
        }
        // Written as a negated range so that a NaN length, for which every comparison is false, is
        // rejected too.
        if (!(setup.shuttleDistance >= kMinShuttleLength &&
              setup.shuttleDistance <= kMaxDistance)) {
            return "A shuttle segment must be from 0.1 to 100 m long.";
        }
        // A shuttle run's start configuration and split fields are not checked.
        return std::nullopt;
    }
    if (!IsSplitStart(setup.startConfig)) {
        return "The split test needs a microphone, photocell, start block or microphone + start "
               "block start.";
    }
    for (const float distance : setup.splitDistances) {
        // The negated form rejects NaN as well as negative and over-long fields.
        if (!(distance >= 0.0f && distance <= kMaxDistance)) {
            return "Split distances must be from 0 to 100 m.";
        }
    }
    // Empty when the first counted field is zero, as with all zeros or a photocell start with only
    // the first field filled.
    if (SessionGateDistances(setup).empty()) {
        return "The split test needs at least one distance.";
    }
    return std::nullopt;
}

std::optional<RunStartMode> SessionStartMode(const SessionSetup& setup) {
    if (setup.test != SessionTest::kSplit) {
        return std::nullopt;
    }
    return StartModeOfSplit(setup.startConfig);
}

int32_t SessionTestKind(const SessionSetup& setup) {
    // Shuttle runs are saved as paired events; split runs use their start configuration as the
    // kind.
    return setup.test == SessionTest::kShuttle ? kPairedEvents : setup.startConfig;
}

bool ArmsNextByItself(const SessionSetup& setup) {
    // All three must hold, so asking for it with a microphone start, or in a shuttle run, has no
    // effect.
    return setup.armNextByItself && setup.test == SessionTest::kSplit &&
           (setup.startConfig == kPhotocellStart || setup.startConfig == kStartBlockStart);
}

std::vector<double> SessionGateDistances(const SessionSetup& setup) {
    // Summed in floats as the results store does, so that the distances equal
    // those of the saved runs.
    std::vector<double> distances;
    float elapsed = 0.0f;
    if (setup.test == SessionTest::kShuttle) {
        // The cap guards a setup that was never checked; a zero or negative segment count gives no
        // gates.
        for (int32_t segment = 0; segment < std::min(setup.shuttleSegments, kMaxShuttleSegments);
             ++segment) {
            // A shuttle of 4 x 10 m gives 10, 20, 30 and 40.
            elapsed += setup.shuttleDistance;
            distances.push_back(DecimalOf(elapsed));
        }
        return distances;
    }
    // A photocell start's first beam is the start, not a gate.
    const size_t first = setup.startConfig == kPhotocellStart ? 1 : 0;
    for (size_t field = first; field < setup.splitDistances.size(); ++field) {
        // Summing stops at the first zero, and any later fields are ignored. Fields {10, 10, 0, 5,
        // 0, 0} give the gates 10 and 20.
        if (setup.splitDistances[field] == 0.0f) {
            break;
        }
        elapsed += setup.splitDistances[field];
        distances.push_back(DecimalOf(elapsed));
    }
    return distances;
}

void CopySessionSetup(const SessionSetup& setup, TestSetup& target) {
    if (setup.test == SessionTest::kShuttle) {
        target.shuttleSegments = setup.shuttleSegments;
        target.shuttleDistance = setup.shuttleDistance;
        return;
    }
    // All six fields are copied, including zeros and a photocell start's ignored first field. A
    // shuttle setup leaves these fields and the start untouched, and a split setup leaves the
    // shuttle fields untouched.
    std::copy(setup.splitDistances.begin(), setup.splitDistances.end(), target.splitDistance);
    target.startConfig = setup.startConfig;
}

std::string SessionTestDescription(const SessionSetup& setup) {
    const std::vector<double> gates = SessionGateDistances(setup);
    // 0.0 when there are no gates; only the split branch uses it.
    const double last = gates.empty() ? 0.0 : gates.back();
    if (setup.test == SessionTest::kShuttle) {
        return "shuttle run, " + std::to_string(setup.shuttleSegments) + " x " +
               DistanceHeading(DecimalOf(setup.shuttleDistance));
    }
    return std::string("split test, ") + RunStartModeName(StartModeOfSplit(setup.startConfig)) +
           " start, " + DistanceHeading(last);
}

}  // namespace kd

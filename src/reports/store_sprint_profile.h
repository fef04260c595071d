// The sprint profile of the test in the results store: which entries are
// gates timed from the start signal, and the subject's body for the force part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "base/subject_info.h"
#include "profile/sprint_profile.h"

namespace kd {

struct SprintGates {
    std::vector<double> distances;  // m from the start
    std::vector<double> times;      // s from the start signal
};

struct SprintGatesResult {
    std::optional<SprintGates> gates;
    std::string error;
};

// The entries below timeCount with an elapsed distance above 0, for split
// tests whose clock starts at the start signal (microphone, start block, and
// microphone with the reaction time, whose entry 0 is no gate). Other tests
// are refused with the reason.
SprintGatesResult PickSprintGates(const ResultsStore& store);

struct SprintProfileOptions {
    SprintFitOptions fit;
    std::optional<double> massKg;    // in place of the subject's weight
    std::optional<double> heightCm;  // in place of the subject's height
    AirConditions air;
};

struct SprintProfile {
    SprintGates gates;
    SprintFit fit;
    double massKg = 0.0;
    double heightCm = 0.0;
    std::optional<ForceVelocityFigures> forceVelocity;
    std::string forceVelocityNote;  // why forceVelocity is missing
};

struct SprintProfileResult {
    std::optional<SprintProfile> profile;
    std::string error;
};

SprintProfileResult SprintProfileOf(const ResultsStore& store, const SubjectInfo& subject,
                                    const SprintProfileOptions& options = {});

}  // namespace kd

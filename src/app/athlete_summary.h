// What the athlete bar says about the athlete chosen: who they are and the
// best times saved in their folder at the distances of the test set up, as
// texts ready to show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/results_store.h"
#include "register/subject_record.h"

namespace kd {

inline constexpr const char* kNoAthleteChosen = "No athlete chosen";

struct AthleteSummary {
    bool chosen = false;
    std::string name;     // the register's name, or kNoAthleteChosen
    std::string details;  // "Female, 22 years, 168 cm, 61 kg"; unknowns say so
    std::string bests;    // "Best: 10 m 1.912 s, 30 m none saved"; empty without distances
};

// The elapsed distances at the gates of the split test as set up, in metres.
std::vector<double> SplitTestDistances(const TestSetup& setup);

// "30 m", "7.5 m": whole metres without decimals.
std::string DistanceLabel(double metres);
// "4.164": the three decimals the reports give.
std::string SecondsLabel(double seconds);

// subject null: nobody is chosen. The age is the one on the local day of
// today (seconds since the epoch); the bests are read from folder, each the
// fastest split-test time saved at that distance.
AthleteSummary SummarizeAthlete(const SubjectRecord* subject, const std::filesystem::path& folder,
                                std::span<const double> distances, int32_t today);

}  // namespace kd

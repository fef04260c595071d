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
#include "history/athlete_history.h"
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

// The saved split tests started as a split test of testKind is: a flying
// start from Photocell I beats any standing start, so only like is compared
// with like.
std::vector<HistoryRun> RunsWithTheStartOf(std::span<const HistoryRun> runs, int32_t testKind);

// subject null: nobody is chosen. The age is the one on the local day of
// today (seconds since the epoch); the bests are read from folder, each the
// fastest time saved at that distance by a split test with setup's start.
AthleteSummary SummarizeAthlete(const SubjectRecord* subject, const std::filesystem::path& folder,
                                const TestSetup& setup, int32_t today);

}  // namespace kd

// An athlete's record: the runs saved in a subject's folder of the register,
// read back into dates, gates and sprint profiles, and the squad's ranking at
// one distance over the whole register.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/results_store.h"
#include "profile/sprint_profile.h"

namespace kd {

enum class RunTest { kSplit, kShuttle, kSpecialShuttle };
enum class RunStartMode { kMicrophone, kPhotocell, kStartBlock, kMicrophoneAndStartBlock };

// "split", "shuttle", "special-shuttle"
const char* RunTestName(RunTest test);
// "microphone", "photocell", "start-block", "microphone+start-block"
const char* RunStartModeName(RunStartMode mode);
// The start of a split test's kind; nothing for the other tests.
std::optional<RunStartMode> StartModeOf(int32_t testKind);
// The start of one of those names, or nothing.
std::optional<RunStartMode> RunStartModeNamed(std::string_view name);

struct RunGate {
    double distanceM = 0.0;  // elapsed distance
    double timeS = 0.0;      // elapsed time
};

// Gates within 0.01 m are at one distance. Distances are stored as floats, so
// 30.01 comes back a few millionths off.
inline constexpr double kSameDistanceM = 0.01 + 1e-5;

inline bool SameDistance(double a, double b) {
    return std::abs(a - b) <= kSameDistanceM;
}

struct HistoryRun {
    std::filesystem::path path;
    std::string file;   // name without folder
    int64_t start = 0;  // the test's start time, seconds since the epoch
    RunTest test = RunTest::kSplit;
    std::optional<RunStartMode> startMode;  // split tests only
    std::optional<double> reactionS;        // the reaction time of kind 4
    std::vector<RunGate> gates;
    std::vector<double> shuttleTotalsS;  // special shuttles only
    std::optional<SprintModel> profile;  // MSS and TAU where the fit applies
};

struct SkippedFile {
    std::string file;
    std::string reason;  // the reader's message
};

struct AthleteHistory {
    std::string subject;           // the register's description; "" outside a subject's folder
    std::vector<HistoryRun> runs;  // oldest first, ties by file name
    std::vector<SkippedFile> skipped;
};

// The gates of the results held: the digital report's elapsed rows that have
// a distance, from entry 1 where entry 0 is no gate (a photocell start's first
// beam, a shuttle's start, the reaction time of kind 4).
std::vector<RunGate> RunGatesOf(const ResultsStore& store);

// Reads the .gate and .gate3 files directly in folder; players files are left
// out, and a file that cannot be read is skipped with its reason.
AthleteHistory ReadAthleteHistory(const std::filesystem::path& folder);

// "YYYY-MM-DDTHH:MM:SS" in local time.
std::string LocalDateTimeText(int64_t start);

// The best elapsed time at a distance (within 0.01 m) among split tests.
std::optional<double> BestTimeAt(std::span<const HistoryRun> runs, double distanceM);

struct PersonalBest {
    double distanceM = 0.0;
    double timeS = 0.0;
    double previousS = 0.0;
};

// Every gate of a new split test that beats the subject's best saved time at
// its distance; the saved run with the new run's start time is not compared.
std::vector<PersonalBest> PersonalBests(std::span<const HistoryRun> saved,
                                        std::span<const RunGate> newGates, int64_t newStart);
// "Personal best at 30 m: 4.164 s, was 4.201 s"
std::string PersonalBestText(const PersonalBest& best);

struct RankingQuery {
    double distanceM = 0.0;
    std::optional<std::string> from;  // "YYYY-MM-DD", inclusive, by local date of the start
    std::optional<std::string> to;
    std::optional<RunStartMode> startMode;  // one start only
    std::optional<int32_t> sex;             // 0 female, 1 male, as the register keeps it
    // Birth years, inclusive: age groups. A subject without a birth date is
    // left out once either is given, as nobody can tell their group.
    std::optional<int> bornFrom;
    std::optional<int> bornTo;
};

// What keeps a query from being ranked.
enum class RankingQueryFault {
    kNone,
    kFromNotADate,  // not a real calendar date YYYY-MM-DD
    kToNotADate,
    kFromAfterTo,
    kBornFromAfterBornTo,
};
RankingQueryFault FaultOf(const RankingQuery& query);

// A flying start from the photocell beats any standing start, so runs are
// ranked only against runs with the same start, the groups in this order.
inline constexpr std::array<RunStartMode, 4> kRankingStartOrder = {
    RunStartMode::kMicrophone, RunStartMode::kStartBlock, RunStartMode::kMicrophoneAndStartBlock,
    RunStartMode::kPhotocell};

struct RankingRow {
    int rank = 0;         // within the group; equal times share a rank: 1, 2, 2, 4
    std::string subject;  // the register's description, "Name (1990)"
    std::string name;
    std::optional<int> birthYear;
    double timeS = 0.0;
    HistoryRun run;
};

struct RankingGroup {
    RunStartMode startMode = RunStartMode::kMicrophone;
    std::vector<RankingRow> rows;  // fastest first, equal times in the register's order
};

struct Ranking {
    double distanceM = 0.0;
    std::vector<RankingGroup> groups;  // in kRankingStartOrder, only starts with a row
    std::vector<SkippedFile> skipped;
};

// "Start: microphone", the heading of a group.
std::string RankingGroupHeading(RunStartMode mode);

// Each subject folder of the register under root that the query's sex and
// birth years let in: the subject's best run of each start.
Ranking RankSubjects(const std::filesystem::path& root, const RankingQuery& query);

}  // namespace kd

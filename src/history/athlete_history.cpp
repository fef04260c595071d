/*
 * Turns the data files in a subject's folder into HistoryRun values, and builds on them a
 * subject's history, personal-best checks and a ranking across the register. ReadRuns is the one
 * reading path. Each file is read into its own ResultsStore through a MessageCatcher, a failed
 * read becomes a SkippedFile, and the runs come back sorted by start time, then by file name.
 * RunOf decides the test from the file's format and the store's test kind, and fits a sprint
 * profile only when asked. RankSubjects loads the register, filters subjects by sex and birth
 * year, and keeps each subject's best run for each start mode before ranking every group.
 */
#include "history/athlete_history.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>

#include "datafiles/data_file_format.h"
#include "register/subject_record.h"
#include "register/subject_register_model.h"
#include "reports/store_sprint_profile.h"

namespace kd {

namespace fs = std::filesystem;

namespace {

// Keeps the reader's message as the reason a file is skipped; nothing asks.
class MessageCatcher : public Prompts {
  public:
    void ShowMessage(const std::string& text, MessageIcon) override {
        // Only the first message is kept, so a later message from the same read cannot replace the
        // reason first given.
        if (message.empty()) {
            message = text;
        }
    }
    // Answers no to every question the reader puts.
    bool AskYesNo(const std::string&) override { return false; }

    std::string message;
};

// The float's shortest decimal text read as a double, so that a gate typed as
// 7.3 m is 7.3 and not 7.300000190734863.
double DecimalOf(float value) {
    char text[32];
    // std::to_chars without a format writes the shortest text that reads back as the same float:
    // 7.3f gives "7.3", which from_chars then reads as the double 7.3.
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    // The widened float is what remains if the text cannot be parsed.
    double decimal = value;
    std::from_chars(std::begin(text), written.ptr, decimal);
    return decimal;
}

double SecondsOf(int64_t ticks) {
    // Ticks are thousandths of a second, so 4164 becomes 4.164 s.
    return static_cast<double>(ticks) / 1000.0;
}

std::optional<SprintModel> ProfileOf(const ResultsStore& store) {
    // Both the gate pick and the fit can fail, and either failure leaves the run without a
    // profile.
    const SprintGatesResult picked = PickSprintGates(store);
    if (!picked.gates) {
        return std::nullopt;
    }
    const SprintFitResult fitted = FitSprintProfile(picked.gates->distances, picked.gates->times);
    if (!fitted.fit) {
        return std::nullopt;
    }
    return fitted.fit->model;
}

HistoryRun RunOf(const fs::path& path, const DataFileFormat& format, const ResultsStore& store,
                 bool withProfile) {
    HistoryRun run;
    run.path = path;
    run.file = path.filename().string();
    run.start = store.startTime;
    // Either the file format or the stored test kind makes a special shuttle, which gets only its
    // shuttle totals: no start mode, gates or profile.
    if (format.kind == DataFileKind::kSpecialShuttle || store.testKind == kSpecialShuttle) {
        run.test = RunTest::kSpecialShuttle;
        // A standard file of kind 5 carries no shuttle table.
        if (format.kind == DataFileKind::kSpecialShuttle) {
            // shuttleRow is read as the index of the last row filled, hence the +1. Clamping turns
            // -1 into no rows and keeps a larger count inside the table; 2 gives rows 0, 1 and 2.
            const int rows = std::clamp(store.shuttleRow.load() + 1, 0, kShuttleRows);
            for (int row = 0; row < rows; ++row) {
                run.shuttleTotalsS.push_back(
                    SecondsOf(store.shuttleTable[row][kShuttleTotalColumn]));
            }
        }
        return run;
    }
    // Paired events are the shuttle, and every other kind is read as a split test.
    run.test = store.testKind == kPairedEvents ? RunTest::kShuttle : RunTest::kSplit;
    run.startMode = StartModeOf(store.testKind);
    // The reaction time is entry 0 of the segments, read only when the store holds at least one
    // time.
    if (store.testKind == kMicrophoneWithReaction && store.timeCount.load() > 0) {
        run.reactionS = SecondsOf(store.segmentTicks[0]);
    }
    run.gates = RunGatesOf(store);
    // The fit is done only when asked; RankSubjects reads without it.
    if (withProfile) {
        run.profile = ProfileOf(store);
    }
    return run;
}

struct FolderRuns {
    std::vector<HistoryRun> runs;
    std::vector<SkippedFile> skipped;
};

FolderRuns ReadRuns(const fs::path& folder, bool withProfiles) {
    FolderRuns found;
    std::error_code ec;
    // Given an error code, a missing or unreadable folder leaves ec set, so the loop never runs
    // and the result is empty. An error while advancing ends the loop with what was read so far.
    fs::directory_iterator files(folder, ec);
    for (; !ec && files != fs::directory_iterator(); files.increment(ec)) {
        const fs::path& path = files->path();
        // Null for a path that is not a known data file.
        const DataFileFormat* format = FormatOfPath(path.string());
        std::error_code statusError;
        // A players file belongs to a protocol, not to the subject.
        if (format == nullptr || format->kind == DataFileKind::kPlayers ||
            !files->is_regular_file(statusError)) {
            continue;
        }
        // Each file its own store, so that nothing of one run reaches the next.
        auto store = std::make_unique<ResultsStore>();
        SubjectInfo subject;
        Protocol protocol;
        MessageCatcher prompts;
        // The subject and protocol are filled by the reader but not used here.
        if (!ReadDataFile(*format, path.string(), {*store, subject, protocol}, prompts)) {
            // The reason is empty when the reader failed without showing a message.
            found.skipped.push_back({path.filename().string(), prompts.message});
            continue;
        }
        found.runs.push_back(RunOf(path, *format, *store, withProfiles));
    }
    // The file-name tie-break gives one order however the directory lists its files, and the
    // best-run searches that keep the first of equal times depend on that order.
    std::sort(found.runs.begin(), found.runs.end(), [](const HistoryRun& a, const HistoryRun& b) {
        return a.start != b.start ? a.start < b.start : a.file < b.file;
    });
    std::sort(found.skipped.begin(), found.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.file < b.file; });
    return found;
}

// The split run's time at the distance, or nothing.
std::optional<double> TimeAt(const HistoryRun& run, double distanceM) {
    if (run.test != RunTest::kSplit) {
        return std::nullopt;
    }
    for (const RunGate& gate : run.gates) {
        if (SameDistance(gate.distanceM, distanceM)) {
            return gate.timeS;
        }
    }
    return std::nullopt;
}

bool InRange(const HistoryRun& run, const RankingQuery& query) {
    if (!query.from && !query.to) {
        return true;
    }
    // The first ten characters of the local start are its date, "YYYY-MM-DD", which compares with
    // the bounds as text; both bounds are inclusive.
    const std::string date = LocalDateTimeText(run.start).substr(0, 10);
    return (!query.from || date >= *query.from) && (!query.to || date <= *query.to);
}

std::optional<int> BirthYearOf(const SubjectRecord& subject) {
    // IsIsoDate guards the four leading digits that are read as the year, so "1990-05-17" gives
    // 1990.
    if (!IsIsoDate(subject.birthDate)) {
        return std::nullopt;
    }
    int year = 0;
    std::from_chars(subject.birthDate.data(), subject.birthDate.data() + 4, year);
    return year;
}

bool LetIn(const SubjectRecord& subject, const RankingQuery& query) {
    if (query.sex && subject.sex != *query.sex) {
        return false;
    }
    // Without birth-year bounds the birth date does not matter. With a bound, a subject whose year
    // cannot be read is left out.
    if (!query.bornFrom && !query.bornTo) {
        return true;
    }
    const std::optional<int> year = BirthYearOf(subject);
    return year && (!query.bornFrom || *year >= *query.bornFrom) &&
           (!query.bornTo || *year <= *query.bornTo);
}

// Whole metres without a decimal point, otherwise as few decimals as needed.
std::string DistanceText(double metres) {
    char text[32];
    // Two decimals, then trailing zeros and a bare separator (point or comma, as the locale writes
    // it) are cut. 30.00 gives "30" and 7.50 gives "7.5"; 100.00 stops at the separator and gives
    // "100".
    std::snprintf(text, sizeof text, "%.2f", metres);
    std::string written = text;
    while (!written.empty() && written.back() == '0') {
        written.pop_back();
    }
    if (!written.empty() && (written.back() == '.' || written.back() == ',')) {
        written.pop_back();
    }
    return written;
}

std::string SecondsText(double seconds) {
    char text[32];
    // Always three decimals, so 4.2 s reads "4.200".
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

}  // namespace

std::vector<RunGate> RunGatesOf(const ResultsStore& store) {
    const int32_t kind = store.testKind;
    // Microphone and start-block starts time their first gate at entry 0; for the other kinds
    // entry 0 is no gate and is skipped.
    const int first = (kind == kMicrophoneStart || kind == kStartBlockStart) ? 0 : 1;
    // timeCount is clamped to the arrays' size, so the loop stays inside them.
    const int count = std::clamp(store.timeCount.load(), 0, kMaxEntries);
    std::vector<RunGate> gates;
    for (int entry = first; entry < count; ++entry) {
        // Entries without a distance are left out.
        if (store.elapsedDistance[entry] > 0.0f) {
            gates.push_back(
                {DecimalOf(store.elapsedDistance[entry]), SecondsOf(store.elapsedTicks[entry])});
        }
    }
    return gates;
}

const char* RunTestName(RunTest test) {
    switch (test) {
        case RunTest::kSplit:
            return "split";
        case RunTest::kShuttle:
            return "shuttle";
        case RunTest::kSpecialShuttle:
            return "special-shuttle";
    }
    return "";
}

std::optional<RunStartMode> StartModeOf(int32_t testKind) {
    // Only the four split-test start kinds have a mode, so shuttle and other kinds give nothing.
    switch (testKind) {
        case kMicrophoneStart:
            return RunStartMode::kMicrophone;
        case kPhotocellStart:
            return RunStartMode::kPhotocell;
        case kStartBlockStart:
            return RunStartMode::kStartBlock;
        case kMicrophoneWithReaction:
            return RunStartMode::kMicrophoneAndStartBlock;
        default:
            return std::nullopt;
    }
}

const char* RunStartModeName(RunStartMode mode) {
    switch (mode) {
        case RunStartMode::kMicrophone:
            return "microphone";
        case RunStartMode::kPhotocell:
            return "photocell";
        case RunStartMode::kStartBlock:
            return "start-block";
        case RunStartMode::kMicrophoneAndStartBlock:
            return "microphone+start-block";
    }
    return "";
}

std::optional<RunStartMode> RunStartModeNamed(std::string_view name) {
    // kRankingStartOrder holds all four modes, so every name RunStartModeName gives is found.
    for (const RunStartMode mode : kRankingStartOrder) {
        if (name == RunStartModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

AthleteHistory ReadAthleteHistory(const fs::path& folder) {
    AthleteHistory history;
    if (const std::optional<SubjectRecord> subject = ReadFolderSubject(folder.string())) {
        history.subject = SubjectDescription(*subject);
    }
    // Profiles are fitted here for the history's views.
    FolderRuns found = ReadRuns(folder, true);
    history.runs = std::move(found.runs);
    history.skipped = std::move(found.skipped);
    return history;
}

std::string LocalDateTimeText(int64_t start) {
    const std::time_t time = static_cast<std::time_t>(start);
    std::tm local{};
    // A time that cannot be converted gives empty text.
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::optional<double> BestTimeAt(std::span<const HistoryRun> runs, double distanceM) {
    std::optional<double> best;
    for (const HistoryRun& run : runs) {
        const std::optional<double> time = TimeAt(run, distanceM);
        // The strict comparison keeps the first of equal times.
        if (time && (!best || *time < *best)) {
            best = time;
        }
    }
    return best;
}

std::vector<PersonalBest> PersonalBests(std::span<const HistoryRun> saved,
                                        std::span<const RunGate> newGates, int64_t newStart) {
    std::vector<HistoryRun> others;
    // A new run that is already saved in the folder shares its start time. Compared with itself,
    // its time could never be less, and no best would ever be found.
    std::copy_if(saved.begin(), saved.end(), std::back_inserter(others),
                 [newStart](const HistoryRun& run) { return run.start != newStart; });
    std::vector<PersonalBest> bests;
    for (const RunGate& gate : newGates) {
        const std::optional<double> previous = BestTimeAt(others, gate.distanceM);
        // A distance never timed before gives no best, and neither does an equal time.
        if (previous && gate.timeS < *previous) {
            bests.push_back({gate.distanceM, gate.timeS, *previous});
        }
    }
    return bests;
}

std::string PersonalBestText(const PersonalBest& best) {
    return "Personal best at " + DistanceText(best.distanceM) + " m: " + SecondsText(best.timeS) +
           " s, was " + SecondsText(best.previousS) + " s";
}

RankingQueryFault FaultOf(const RankingQuery& query) {
    // The checks run in this order, and the first fault found is the one returned.
    if (query.from && !IsIsoDate(*query.from)) {
        return RankingQueryFault::kFromNotADate;
    }
    if (query.to && !IsIsoDate(*query.to)) {
        return RankingQueryFault::kToNotADate;
    }
    // Real dates written YYYY-MM-DD compare as their texts do.
    if (query.from && query.to && *query.from > *query.to) {
        return RankingQueryFault::kFromAfterTo;
    }
    if (query.bornFrom && query.bornTo && *query.bornFrom > *query.bornTo) {
        return RankingQueryFault::kBornFromAfterBornTo;
    }
    return RankingQueryFault::kNone;
}

std::string RankingGroupHeading(RunStartMode mode) {
    return std::string("Start: ") + RunStartModeName(mode);
}

Ranking RankSubjects(const fs::path& root, const RankingQuery& query) {
    Ranking ranking;
    ranking.distanceM = query.distanceM;
    // There is one group for each start mode, in kRankingStartOrder; empty ones are dropped at the
    // end.
    std::array<RankingGroup, kRankingStartOrder.size()> groups;
    for (size_t group = 0; group < groups.size(); ++group) {
        groups[group].startMode = kRankingStartOrder[group];
    }
    SubjectRegisterModel subjects;
    subjects.Load(root.string());
    for (const SubjectEntry& subject : subjects.subjects()) {
        if (!LetIn(subject.record, query)) {
            continue;
        }
        // Ranking needs no profiles, so none are fitted.
        FolderRuns found = ReadRuns(subjects.FolderOf(subject.id), false);
        for (SkippedFile& skipped : found.skipped) {
            // The subject's id goes before the file name, so the skipped list shows which folder
            // each file came from.
            skipped.file = (fs::path(subject.id) / skipped.file).string();
            ranking.skipped.push_back(std::move(skipped));
        }
        for (RankingGroup& group : groups) {
            if (query.startMode && group.startMode != *query.startMode) {
                continue;
            }
            // Runs are oldest first: an equal later time does not take the place.
            const HistoryRun* bestRun = nullptr;
            double bestTime = 0.0;
            for (const HistoryRun& run : found.runs) {
                const std::optional<double> time = TimeAt(run, query.distanceM);
                if (time && run.startMode == group.startMode && InRange(run, query) &&
                    (bestRun == nullptr || *time < bestTime)) {
                    bestRun = &run;
                    bestTime = *time;
                }
            }
            if (bestRun != nullptr) {
                // Rank 0 is filled in once the group is sorted.
                group.rows.push_back({0, subject.description, subject.record.name,
                                      BirthYearOf(subject.record), bestTime, *bestRun});
            }
        }
    }
    for (RankingGroup& group : groups) {
        if (group.rows.empty()) {
            continue;
        }
        // The register lists its subjects by name, ignoring case; equal times keep that order.
        std::vector<RankingRow>& rows = group.rows;
        std::stable_sort(rows.begin(), rows.end(), [](const RankingRow& a, const RankingRow& b) {
            return a.timeS < b.timeS;
        });
        for (size_t i = 0; i < rows.size(); ++i) {
            // Equal times share the rank above them, and the next time takes its place count:
            // 4.10, 4.20, 4.20, 4.30 get 1, 2, 2, 4. Only exactly equal doubles tie.
            const bool tied = i > 0 && rows[i].timeS == rows[i - 1].timeS;
            rows[i].rank = tied ? rows[i - 1].rank : static_cast<int>(i) + 1;
        }
        ranking.groups.push_back(std::move(group));
    }
    return ranking;
}

}  // namespace kd

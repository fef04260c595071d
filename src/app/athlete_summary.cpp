/*
 * Builds the athlete bar's texts from a register record, the test setup and the history saved in
 * the athlete's folder. SummarizeAthlete formats name and details, derives the gate distances with
 * SplitTestDistances, keeps only saved runs with the same start through RunsWithTheStartOf, and
 * labels each distance's best with DistanceLabel and SecondsLabel.
 */
#include "app/athlete_summary.h"

#include <cstdio>

#include "register/subject_fields_of_record.h"

namespace kd {

namespace {

// Zero or negative means unknown, so a height of 0 gives "height unknown".
std::string Quantity(int32_t value, const char* unit, const char* unknown) {
    return value > 0 ? std::to_string(value) + " " + unit : unknown;
}

std::string AgeText(const SubjectRecord& subject, int32_t today) {
    if (!IsIsoDate(subject.birthDate)) {
        return "age unknown";
    }
    const int32_t age = AgeOnTestDay(subject.birthDate, today);
    // Singular only for one: "1 year", but "0 years".
    return std::to_string(age) + (age == 1 ? " year" : " years");
}

}  // namespace

std::vector<double> SplitTestDistances(const TestSetup& setup) {
    // A photocell start's first field is no gate: the clock starts at Photocell I.
    const int first = setup.startConfig == kPhotocellStart ? 1 : 0;
    std::vector<double> distances;
    double elapsed = 0.0;
    // Distances accumulate: fields 10, 10, 10 give gates at 10, 20 and 30 m; the first field that
    // is not positive ends the list, and kMaxEntries bounds it.
    for (int k = first; k < kMaxEntries && setup.splitDistance[k] > 0.0f; ++k) {
        elapsed += setup.splitDistance[k];
        distances.push_back(elapsed);
    }
    return distances;
}

std::vector<HistoryRun> RunsWithTheStartOf(std::span<const HistoryRun> runs, int32_t testKind) {
    const std::optional<RunStartMode> start = StartModeOf(testKind);
    std::vector<HistoryRun> alike;
    for (const HistoryRun& run : runs) {
        // A testKind with no start mode matches no runs rather than all of them.
        if (start && run.test == RunTest::kSplit && run.startMode == start) {
            alike.push_back(run);
        }
    }
    return alike;
}

std::string DistanceLabel(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", metres);
    std::string written = text;
    // Trims trailing zeros from the two decimals, so "30.00" becomes "30" and "7.50" becomes
    // "7.5"; the separator left bare is then dropped, whether '.' or ','.
    while (written.back() == '0') {
        written.pop_back();
    }
    if (written.back() == '.' || written.back() == ',') {
        written.pop_back();
    }
    return written + " m";
}

std::string SecondsLabel(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

AthleteSummary SummarizeAthlete(const SubjectRecord* subject, const std::filesystem::path& folder,
                                const TestSetup& setup, int32_t today) {
    AthleteSummary summary;
    if (subject == nullptr) {
        summary.name = kNoAthleteChosen;
        return summary;
    }
    summary.chosen = true;
    summary.name = subject->name;
    // Sex code 1 reads Male; any other value reads Female.
    summary.details = std::string(subject->sex == 1 ? "Male" : "Female") + ", " +
                      AgeText(*subject, today) + ", " +
                      Quantity(subject->height, "cm", "height unknown") + ", " +
                      Quantity(subject->weight, "kg", "weight unknown");
    const std::vector<double> distances = SplitTestDistances(setup);
    // Without distances, bests stays empty and the folder's history is not read.
    if (distances.empty()) {
        return summary;
    }
    const std::vector<HistoryRun> alike =
        RunsWithTheStartOf(ReadAthleteHistory(folder).runs, setup.startConfig);
    summary.bests = "Best:";
    for (size_t i = 0; i < distances.size(); ++i) {
        const std::optional<double> best = BestTimeAt(alike, distances[i]);
        // The first label follows a space, each later one a comma.
        summary.bests += (i == 0 ? " " : ", ") + DistanceLabel(distances[i]) + " " +
                         (best ? SecondsLabel(*best) + " s" : std::string("none saved"));
    }
    return summary;
}

}  // namespace kd

// The athlete bar's texts: who is chosen, and their best saved times at the
// distances of the test set up.
#include "app/athlete_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_files.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

SubjectRecord Athlete(std::string name, int32_t sex, std::string birthDate, int32_t height,
                      int32_t weight) {
    SubjectRecord subject;
    subject.name = std::move(name);
    subject.sex = sex;
    subject.birthDate = std::move(birthDate);
    subject.height = height;
    subject.weight = weight;
    return subject;
}

TEST(AthleteSummary, SaysWhoIsChosenAndWhatIsUnknown) {
    const int32_t today = test::LocalStart(2026, 2, 28);
    struct Case {
        SubjectRecord subject;
        std::string details;
    };
    const std::vector<Case> cases{
        {Athlete("Žofia Ș", 0, "2004-03-01", 168, 61), "Female, 21 years, 168 cm, 61 kg"},
        {Athlete("Kral Peter", 1, "2004-02-28", 182, 0), "Male, 22 years, 182 cm, weight unknown"},
        {Athlete("Eva", 0, "", 0, 0), "Female, age unknown, height unknown, weight unknown"},
    };
    for (const Case& c : cases) {
        const AthleteSummary summary = SummarizeAthlete(&c.subject, "", {}, today);
        EXPECT_TRUE(summary.chosen);
        EXPECT_EQ(summary.name, c.subject.name);
        EXPECT_EQ(summary.details, c.details);
        EXPECT_EQ(summary.bests, "");
    }
    const AthleteSummary nobody = SummarizeAthlete(nullptr, "", std::vector<double>{10.0}, today);
    EXPECT_FALSE(nobody.chosen);
    EXPECT_EQ(nobody.name, "No athlete chosen");
    EXPECT_EQ(nobody.details, "");
    EXPECT_EQ(nobody.bests, "");
}

TEST(AthleteSummary, GivesTheBestSavedTimeAtEachDistanceOfTheTest) {
    test::TempDir dir;
    const std::vector<float> tens = {10, 10, 10};
    test::WriteRun(dir.path() / "a.gate", kMicrophoneStart, 1000, {1900, 1200, 1100}, tens);
    test::WriteRun(dir.path() / "b.gate", kMicrophoneStart, 2000, {1850, 1300, 1000}, tens);
    const SubjectRecord subject = Athlete("Eva", 0, "", 0, 0);
    const std::vector<double> distances = {10.0, 7.5, 30.0, 40.0};
    EXPECT_EQ(SummarizeAthlete(&subject, dir.path(), distances, 0).bests,
              "Best: 10 m 1.850 s, 7.5 m none saved, 30 m 4.150 s, 40 m none saved");
}

TEST(AthleteSummary, TheSplitTestsDistancesAreItsGates) {
    const auto setup = [](int32_t start, std::vector<float> fields) {
        TestSetup made;
        made.startConfig = start;
        std::copy(fields.begin(), fields.end(), made.splitDistance);
        return made;
    };
    const std::vector<std::pair<TestSetup, std::vector<double>>> cases{
        {setup(kMicrophoneStart, {10, 10, 10}), {10, 20, 30}},
        {setup(kStartBlockStart, {5, 2.5, 0, 10}), {5, 7.5}},
        // Photocell I starts the clock: its field is no gate.
        {setup(kPhotocellStart, {1, 10, 20}), {10, 30}},
        {setup(kMicrophoneStart, {}), {}},
    };
    for (const auto& [made, distances] : cases) {
        EXPECT_EQ(SplitTestDistances(made), distances) << made.startConfig;
    }
}

}  // namespace
}  // namespace kd

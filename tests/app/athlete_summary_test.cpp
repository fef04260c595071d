// The athlete bar's texts: who is chosen, and their best saved times at the
// distances of the test set up.
#include "app/athlete_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/history_files.h"
#include "support/temp_dir.h"

namespace kd {
namespace {

// Only the fields the summary reads are set. The rest keep their defaults.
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
    // Ages are counted against this fixed day.
    const int32_t today = test::LocalStart(2026, 2, 28);
    struct Case {
        SubjectRecord subject;
        std::string details;
    };
    // Žofia's birthday is one day after today, so she is still 21. Peter's is today, so he is
    // already 22. Zero and empty fields read as unknown.
    const std::vector<Case> cases{
        {Athlete("Žofia Ș", 0, "2004-03-01", 168, 61), "Female, 21 years, 168 cm, 61 kg"},
        {Athlete("Kral Peter", 1, "2004-02-28", 182, 0), "Male, 22 years, 182 cm, weight unknown"},
        {Athlete("Eva", 0, "", 0, 0), "Female, age unknown, height unknown, weight unknown"},
    };
    for (const Case& c : cases) {
        const AthleteSummary summary = SummarizeAthlete(&c.subject, "", TestSetup{}, today);
        EXPECT_TRUE(summary.chosen);
        EXPECT_EQ(summary.name, c.subject.name);
        EXPECT_EQ(summary.details, c.details);
        EXPECT_EQ(summary.bests, "");
    }
    // With no subject chosen, even a setup with distances gives no bests.
    TestSetup tens;
    std::fill_n(tens.splitDistance, 3, 10.0f);
    const AthleteSummary nobody = SummarizeAthlete(nullptr, "", tens, today);
    EXPECT_FALSE(nobody.chosen);
    EXPECT_EQ(nobody.name, "No athlete chosen");
    EXPECT_EQ(nobody.details, "");
    EXPECT_EQ(nobody.bests, "");
}

// Fields are copied from the first split distance on, and the rest keep TestSetup's defaults.
TestSetup SplitSetup(int32_t start, std::vector<float> fields) {
    TestSetup made;
    made.startConfig = start;
    std::copy(fields.begin(), fields.end(), made.splitDistance);
    return made;
}

// At 10 m, the best of 1.900 and 1.850 is 1.850. At 30 m, 4.200 and 4.150 give 4.150. The
// photocell setup's first field is no gate, so its gates are 10, 20 and 30, all from the flying
// run. No run has the start-block start.
TEST(AthleteSummary, GivesTheBestSavedTimeAtEachDistanceOfTheTestWithItsStart) {
    test::TempDir dir;
    const std::vector<float> tens = {10, 10, 10};
    test::WriteRun(dir.path() / "a.gate", kMicrophoneStart, 1000, {1900, 1200, 1100}, tens);
    test::WriteRun(dir.path() / "b.gate", kMicrophoneStart, 2000, {1850, 1300, 1000}, tens);
    // A flying start, faster than any standing one; entry 0 is Photocell I.
    test::WriteRun(dir.path() / "c.gate", kPhotocellStart, 3000, {0, 1000, 1000, 1000},
                   {0, 10, 10, 10});
    const SubjectRecord subject = Athlete("Eva", 0, "", 0, 0);
    const std::vector<std::pair<TestSetup, std::string>> cases{
        {SplitSetup(kMicrophoneStart, {7.5, 2.5, 20, 10}),
         "Best: 7.5 m none saved, 10 m 1.850 s, 30 m 4.150 s, 40 m none saved"},
        {SplitSetup(kPhotocellStart, {1, 10, 10, 10}),
         "Best: 10 m 1.000 s, 20 m 2.000 s, 30 m 3.000 s"},
        {SplitSetup(kStartBlockStart, {10}), "Best: 10 m none saved"},
        {SplitSetup(kMicrophoneStart, {}), ""},
    };
    for (const auto& [setup, bests] : cases) {
        EXPECT_EQ(SummarizeAthlete(&subject, dir.path(), setup, 0).bests, bests)
            << setup.startConfig;
    }
}

// Distances add up field by field, and a zero field ends the list: 5 then 2.5 gives 5 and 7.5.
TEST(AthleteSummary, TheSplitTestsDistancesAreItsGates) {
    const std::vector<std::pair<TestSetup, std::vector<double>>> cases{
        {SplitSetup(kMicrophoneStart, {10, 10, 10}), {10, 20, 30}},
        {SplitSetup(kStartBlockStart, {5, 2.5, 0, 10}), {5, 7.5}},
        // Photocell I starts the clock: its field is no gate.
        {SplitSetup(kPhotocellStart, {1, 10, 20}), {10, 30}},
        {SplitSetup(kMicrophoneStart, {}), {}},
    };
    for (const auto& [made, distances] : cases) {
        EXPECT_EQ(SplitTestDistances(made), distances) << made.startConfig;
    }
}

}  // namespace
}  // namespace kd

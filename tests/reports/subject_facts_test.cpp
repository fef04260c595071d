// The run's facts in words, as the header, the page, the CSV and the restore
// question say them.
#include "reports/subject_facts.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

// One case per test kind: the test name expected from the store and the whole facts line expected
// for the subject.
struct FactsCase {
    int32_t testKind;
    bool playersTest;
    SubjectInfo subject;
    const char* testName;
    const char* line;
};

// A height of 0 is left out of the line, and a default subject shows only the sex for field value
// 0. The players-test flag turns paired events from a shuttle run into a players test.
TEST(SubjectFacts, NameTheSubjectTheTestAndItsStart) {
    const SubjectInfo ann{"Ann", 0, 20, 172, 60, "", "", ""};
    const FactsCase cases[] = {
        {kMicrophoneStart, false, ann, "split test",
         "Female, 20 y, 172 cm, 60 kg \u2014 Split times, microphone start"},
        {kPhotocellStart,
         false,
         {"Bo", 1, 31, 0, 80, "", "", ""},
         "split test",
         "Male, 31 y, 80 kg \u2014 Split times, photocell start"},
        {kStartBlockStart, false, ann, "split test",
         "Female, 20 y, 172 cm, 60 kg \u2014 Split times, start block start"},
        {kMicrophoneWithReaction,
         false,
         {},
         "split test",
         "Female \u2014 Split times, microphone and start block start"},
        {kPairedEvents, false, ann, "shuttle run",
         "Female, 20 y, 172 cm, 60 kg \u2014 Shuttle run"},
        {kPairedEvents, true, ann, "players test",
         "Female, 20 y, 172 cm, 60 kg \u2014 Players test"},
        {kSpecialShuttle, false, ann, "special shuttle",
         "Female, 20 y, 172 cm, 60 kg \u2014 Special shuttle"},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh store carrying only the test kind and the players-test flag, the two values the
        // expected names vary with.
        ResultsStore store;
        store.testKind = c.testKind;
        store.playersTest = c.playersTest;
        EXPECT_EQ(TestName(store), c.testName);
        EXPECT_EQ(SubjectFactsLine(c.subject, store), c.line);
    }
}

}  // namespace
}  // namespace kd

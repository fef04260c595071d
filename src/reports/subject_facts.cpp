/*
 * Puts the subject and the test into words. IsSplitTest separates split tests from players tests,
 * shuttle runs and special shuttles. TestName and StartName name the test and its start,
 * TestAndStart joins them into one phrase, and SubjectFactsLine puts the subject's sex, age,
 * height and weight in front of that phrase.
 */
#include "reports/subject_facts.h"

namespace kd {

namespace {

bool IsSplitTest(const ResultsStore& store) {
    return !store.playersTest && store.testKind != kPairedEvents &&
           store.testKind != kSpecialShuttle;
}

}  // namespace

std::string TestName(const ResultsStore& store) {
    if (store.playersTest) {
        return "players test";
    }
    switch (store.testKind) {
        case kPairedEvents:
            return "shuttle run";
        case kSpecialShuttle:
            return "special shuttle";
        // Every other kind, including the photocell start and unknown kinds, is named a split
        // test.
        default:
            return "split test";
    }
}

std::string StartName(const ResultsStore& store) {
    if (!IsSplitTest(store)) {
        return {};
    }
    switch (store.testKind) {
        case kPhotocellStart:
            return "photocell";
        case kStartBlockStart:
            return "start block";
        case kMicrophoneWithReaction:
            return "microphone and start block";
        // Reached for kMicrophoneStart and for any kind not listed, including unknown ones.
        default:
            return "microphone";
    }
}

std::string TestAndStart(const ResultsStore& store) {
    if (IsSplitTest(store)) {
        return "Split times, " + StartName(store) + " start";
    }
    std::string name = TestName(store);
    // Capitalises the first letter by ASCII arithmetic, which relies on TestName always returning
    // a non-empty lowercase name: "shuttle run" becomes "Shuttle run".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string SubjectFactsLine(const SubjectInfo& subject, const ResultsStore& store) {
    // Only 1 reads as male; every other value, 0 included, gives "Female".
    std::string line = subject.subjectSex == 1 ? "Male" : "Female";
    const auto add = [&line](int32_t value, const char* unit) {
        // A value of 0 or below is left out, so an age of 0 with a height of 172 gives "Male, 172
        // cm".
        if (value > 0) {
            line += ", " + std::to_string(value) + " " + unit;
        }
    };
    add(subject.subjectAge, "y");
    add(subject.subjectHeight, "cm");
    add(subject.subjectWeight, "kg");
    return line + " \u2014 " + TestAndStart(store);
}

}  // namespace kd

#include "app/personal_best_notes.h"

#include <algorithm>

namespace kd {

std::vector<RunGate> SplitTestGates(const ResultsStore& store) {
    const bool split = store.testKind == kMicrophoneStart || store.testKind == kPhotocellStart ||
                       store.testKind == kStartBlockStart ||
                       store.testKind == kMicrophoneWithReaction;
    if (!split || store.playersTest != 0) {
        return {};
    }
    const int count = std::clamp(store.timeCount.load(std::memory_order_acquire), 0, kMaxEntries);
    // A photocell start's first beam and the reaction time of kind 4 are no gates.
    const int first =
        store.testKind == kMicrophoneStart || store.testKind == kStartBlockStart ? 0 : 1;
    std::vector<RunGate> gates;
    for (int entry = first; entry < count; ++entry) {
        if (store.elapsedDistance[entry] > 0.0f) {
            gates.push_back({store.elapsedDistance[entry], store.elapsedTicks[entry] / 1000.0});
        }
    }
    return gates;
}

std::vector<std::string> PersonalBestNotes(const ResultsStore& store,
                                           const std::string& subjectFolder) {
    const std::vector<RunGate> gates = SplitTestGates(store);
    if (gates.empty() || subjectFolder.empty()) {
        return {};
    }
    const AthleteHistory saved = ReadAthleteHistory(subjectFolder);
    std::vector<std::string> notes;
    for (const PersonalBest& best : PersonalBests(saved.runs, gates, store.startTime)) {
        notes.push_back(PersonalBestText(best));
    }
    return notes;
}

}  // namespace kd

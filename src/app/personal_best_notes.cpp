/*
 * Finds personal bests for the results held. SplitTestGates admits only the four split start kinds
 * outside a players test, PersonalBestNotes compares those gates with the runs read from the
 * subject's folder, and NotesOfTheResultsHeld adds the conditions that no test runs and a subject
 * is selected. Each returns an empty list when its condition fails.
 */
#include "app/personal_best_notes.h"

#include "app/subject_info_command.h"

namespace kd {

std::vector<RunGate> SplitTestGates(const ResultsStore& store) {
    const bool split = store.testKind == kMicrophoneStart || store.testKind == kPhotocellStart ||
                       store.testKind == kStartBlockStart ||
                       store.testKind == kMicrophoneWithReaction;
    if (!split || store.playersTest) {
        return {};
    }
    return RunGatesOf(store);
}

std::vector<std::string> PersonalBestNotes(const ResultsStore& store,
                                           const std::string& subjectFolder) {
    const std::vector<RunGate> gates = SplitTestGates(store);
    if (gates.empty() || subjectFolder.empty()) {
        return {};
    }
    // The history file is read only after both checks pass, so other tests and a missing folder
    // cause no file access.
    const AthleteHistory saved = ReadAthleteHistory(subjectFolder);
    std::vector<std::string> notes;
    for (const PersonalBest& best : PersonalBests(saved.runs, gates, store.startTime)) {
        notes.push_back(PersonalBestText(best));
    }
    return notes;
}

std::vector<std::string> NotesOfTheResultsHeld(const AppState& app,
                                               SubjectRegister& subjectRegister) {
    if (!app.store.measurementIdle || !SubjectSelected(app, subjectRegister)) {
        return {};
    }
    return PersonalBestNotes(app.store, subjectRegister.SelectedFolder());
}

}  // namespace kd

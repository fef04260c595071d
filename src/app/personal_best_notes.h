// At the end of a split test, the distances at which the athlete beat the
// best time saved in their folder of the register.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"
#include "base/results_store.h"
#include "history/athlete_history.h"
#include "register/subject_register.h"

namespace kd {

// The gates of the split test held, as the history reads them from its file;
// empty for any other test.
std::vector<RunGate> SplitTestGates(const ResultsStore& store);

// "Personal best at 30 m: 4.164 s, was 4.201 s", one line a distance at which
// the split test held beats the best of the runs saved in subjectFolder.
std::vector<std::string> PersonalBestNotes(const ResultsStore& store,
                                           const std::string& subjectFolder);

// The notes the view shows below the list: the personal bests of the results
// held once no test runs and the register has the subject selected; none
// otherwise.
std::vector<std::string> NotesOfTheResultsHeld(const AppState& app,
                                               SubjectRegister& subjectRegister);

}  // namespace kd

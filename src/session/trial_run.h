// A finished run of the results store as the session records it.
#pragma once

#include <string>

#include "base/results_store.h"
#include "session/session_state.h"

namespace kd {

// The gates the history would read back from the saved file, the start time,
// the file, and whether the run reached every time it waited for.
TrialRun TrialRunOf(const ResultsStore& store, std::string file);

}  // namespace kd

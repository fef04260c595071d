// The rules that enable the commands, each named by the commands that follow
// it in the command table: while a measurement runs only the run itself goes
// on.
#pragma once

#include <string>

#include "base/results_store.h"

namespace kd {

enum class CommandRule {
    kAlways,
    // No measurement runs.
    kIdle,
    // Results at rest: Save, the digital report, printing and the exports,
    // none of which has anything to give without results.
    kResultsHeld,
    // As kResultsHeld, but a special shuttle has no graph.
    kGraphAvailable,
    // A split test timed from the start signal with at least three gates.
    kSprintProfileAvailable,
};

bool RuleHolds(CommandRule rule, const ResultsStore& store);

// Whether the rule the command table gives id holds; false for an id the
// table does not know.
bool IsCommandEnabled(const ResultsStore& store, int id);

// Why command id is disabled, for the status bar, where its rule can say
// more than the greyed-out item does; empty otherwise.
std::string WhyCommandDisabled(const ResultsStore& store, int id);

}  // namespace kd

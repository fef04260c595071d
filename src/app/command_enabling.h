// The rules that enable the commands, each named by the commands that follow
// it in the command table: while a measurement runs only the run itself goes
// on.
#pragma once

#include <string>

#include "app/command_ids.h"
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
    // As kIdle, with a subject selected in the register.
    kSubjectSelected,
    // As kIdle, while a testing day is open.
    kTestingDayActive,
};

// What the rules read besides the results store.
struct CommandContext {
    bool subjectSelected = false;   // the register has a subject selected
    bool testingDayActive = false;  // a testing day is open
};

inline constexpr const char* kNoSubjectSelected =
    "No history: no subject is selected; choose one with Subject Info.";

bool RuleHolds(CommandRule rule, const ResultsStore& store, CommandContext context = {});

// Whether the rule the command table gives id holds; false for an id the
// table does not know.
bool IsCommandEnabled(const ResultsStore& store, CommandId id, CommandContext context = {});

// Why command id is disabled, for the status bar, where its rule can say
// more than the greyed-out item does; empty otherwise.
std::string WhyCommandDisabled(const ResultsStore& store, CommandId id,
                               CommandContext context = {});

}  // namespace kd

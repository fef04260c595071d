// Whether a command may run now: the rule the command table gives it, read
// against the results store and what the window knows besides.
#pragma once

#include <string>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "base/results_store.h"

namespace kd {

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

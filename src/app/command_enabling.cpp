/*
 * Evaluates the enabling rule the command table gives each command against the results store and
 * the window's context. IsCommandEnabled looks the command up and applies RuleHolds;
 * WhyCommandDisabled returns a reason only for the sprint profile rule and for a missing subject,
 * and an empty string otherwise.
 */
#include "app/command_enabling.h"

#include "app/command_table.h"
#include "reports/report_commands.h"
#include "reports/sprint_profile_report.h"

namespace kd {

bool RuleHolds(CommandRule rule, const ResultsStore& store, CommandContext context) {
    switch (rule) {
        case CommandRule::kAlways:
            return true;
        case CommandRule::kIdle:
            return store.measurementIdle;
        case CommandRule::kResultsHeld:
            return DigitalAvailable(store);
        case CommandRule::kGraphAvailable:
            return GraphAvailable(store);
        case CommandRule::kSprintProfileAvailable:
            return SprintProfileAvailable(store);
        case CommandRule::kSubjectSelected:
            // Rules that need a selection or an open testing day also require that no measurement
            // is running.
            return store.measurementIdle && context.subjectSelected;
        case CommandRule::kTestingDayActive:
            return store.measurementIdle && context.testingDayActive;
    }
    // Reached only for a value outside the enumerators, which counts as disabled.
    return false;
}

bool IsCommandEnabled(const ResultsStore& store, CommandId id, CommandContext context) {
    const CommandInfo* command = FindCommand(id);
    return command != nullptr && RuleHolds(command->rule, store, context);
}

std::string WhyCommandDisabled(const ResultsStore& store, CommandId id, CommandContext context) {
    const CommandInfo* command = FindCommand(id);
    if (command == nullptr) {
        return {};
    }
    if (command->rule == CommandRule::kSprintProfileAvailable) {
        // This rule takes its reason from the store.
        return SprintProfileUnavailableReason(store);
    }
    // The idle part of this rule is not reported: with a subject selected during a measurement the
    // reason is empty.
    if (command->rule == CommandRule::kSubjectSelected && !context.subjectSelected) {
        return kNoSubjectSelected;
    }
    return {};
}

}  // namespace kd

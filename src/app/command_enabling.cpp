#include "app/command_enabling.h"

#include "app/command_table.h"
#include "reports/report_commands.h"
#include "reports/sprint_profile_report.h"

namespace kd {

bool RuleHolds(CommandRule rule, const ResultsStore& store, bool subjectSelected) {
    switch (rule) {
        case CommandRule::kAlways:
            return true;
        case CommandRule::kIdle:
            return store.measurementIdle != 0;
        case CommandRule::kResultsHeld:
            return DigitalAvailable(store);
        case CommandRule::kGraphAvailable:
            return GraphAvailable(store);
        case CommandRule::kSprintProfileAvailable:
            return SprintProfileAvailable(store);
        case CommandRule::kSubjectSelected:
            return store.measurementIdle != 0 && subjectSelected;
    }
    return false;
}

bool IsCommandEnabled(const ResultsStore& store, int id, bool subjectSelected) {
    const CommandInfo* command = FindCommand(id);
    return command != nullptr && RuleHolds(command->rule, store, subjectSelected);
}

std::string WhyCommandDisabled(const ResultsStore& store, int id, bool subjectSelected) {
    const CommandInfo* command = FindCommand(id);
    if (command == nullptr) {
        return {};
    }
    if (command->rule == CommandRule::kSprintProfileAvailable) {
        return SprintProfileUnavailableReason(store);
    }
    if (command->rule == CommandRule::kSubjectSelected && !subjectSelected) {
        return kNoSubjectSelected;
    }
    return {};
}

}  // namespace kd

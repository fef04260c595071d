// The Sprint profile command: the model fitted to the gates of the current
// split test, shown beside its chart instead of the report list.
#pragma once

#include <string>

#include "base/dialog_bar.h"
#include "base/prompts.h"
#include "reports/report_commands.h"
#include "reports/store_sprint_profile.h"

namespace kd {

// The command's cheap test, without a fit: results at rest from a split test
// timed from the start signal with at least three gates.
bool SprintProfileAvailable(const ResultsStore& store);
// Why SprintProfileAvailable is false, in the words of the command-line tool;
// empty when it is true.
std::string SprintProfileUnavailableReason(const ResultsStore& store);

// The profile of the results and the subject now held; nothing is kept, so a
// repaint or a printed page fits it anew.
SprintProfileResult CurrentSprintProfile(const ReportSources& sources);

struct SprintProfileCommandResult {
    // False when the message said why there is no profile and nothing changed.
    bool shown = false;
    ListPlacement placement = kHiddenPlacement;  // apply only when shown
};

// Shows view mode 7 without a bar, the report table holding the split
// report; or shows why the results give no profile and changes nothing.
SprintProfileCommandResult RunSprintProfile(ReportTable& table, ViewMode& viewMode,
                                            const ResultsStore& store, const SubjectInfo& subject,
                                            const Protocol& protocol, DialogBar& bar,
                                            Prompts& prompts);

}  // namespace kd

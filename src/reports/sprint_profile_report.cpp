/*
 * Decides whether the sprint profile can be shown and runs its command.
 * SprintProfileUnavailableReason checks, in order, for a running test, missing data, a failed gate
 * pick and too few gates; an empty string means the profile is available. RunSprintProfile repeats
 * the first two checks, computes the profile, and on success switches the view, hides the bar and
 * refills the table.
 */
#include "reports/sprint_profile_report.h"

#include "reports/report_fill.h"

namespace kd {

namespace {

constexpr const char* kNoResultsMessage = "No sprint profile: there are no results.";
constexpr const char* kTestRunningMessage = "No sprint profile while a test runs.";

}  // namespace

bool SprintProfileAvailable(const ResultsStore& store) {
    return SprintProfileUnavailableReason(store).empty();
}

std::string SprintProfileUnavailableReason(const ResultsStore& store) {
    if (!store.measurementIdle) {
        return kTestRunningMessage;
    }
    if (!store.dataPresent) {
        return kNoResultsMessage;
    }
    const SprintGatesResult picked = PickSprintGates(store);
    if (!picked.gates) {
        return picked.error;
    }
    // Gates were found, but fewer than kMinimumSprintGates.
    if (const size_t gates = picked.gates->distances.size(); gates < kMinimumSprintGates) {
        return TooFewGatesText(gates);
    }
    return {};
}

SprintProfileResult CurrentSprintProfile(const ReportSources& sources) {
    return SprintProfileOf(sources.store, sources.subject);
}

SprintProfileCommandResult RunSprintProfile(ReportTable& table, ViewMode& viewMode,
                                            const ResultsStore& store, const SubjectInfo& subject,
                                            const Protocol& protocol, DialogBar& bar,
                                            Prompts& prompts) {
    // Only the first two checks are repeated here; gate problems arrive as the error of
    // SprintProfileOf.
    if (!store.measurementIdle || !store.dataPresent) {
        prompts.ShowMessage(!store.measurementIdle ? kTestRunningMessage : kNoResultsMessage);
        // The default result reports that the command did not run.
        return {};
    }
    const SprintProfileResult result = SprintProfileOf(store, subject);
    if (!result.profile) {
        prompts.ShowMessage(result.error);
        return {};
    }
    viewMode = ViewMode::kSprintProfile;
    HideBarUnlessRunBar(bar);
    // The hidden table holds this test's splits, as under the graph, so that
    // nothing reads a report of earlier results.
    table.ClearReportList();
    FillSplitReport(table, store, protocol);
    // Success, with the hidden placement for the table.
    return {true, kHiddenPlacement};
}

}  // namespace kd

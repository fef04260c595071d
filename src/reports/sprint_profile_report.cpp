#include "reports/sprint_profile_report.h"

#include "reports/report_fill.h"

namespace kd {

namespace {

constexpr const char* kNoResultsMessage = "No sprint profile: there are no results.";
constexpr const char* kTestRunningMessage = "No sprint profile while a test runs.";

}  // namespace

bool SprintProfileAvailable(const ResultsStore& store) {
    if (!DigitalAvailable(store)) {
        return false;
    }
    const SprintGatesResult picked = PickSprintGates(store);
    return picked.gates && picked.gates->distances.size() >= kMinimumSprintGates;
}

bool SprintProfileAvailable(const AppState& state) {
    return SprintProfileAvailable(state.store);
}

SprintProfileResult CurrentSprintProfile(const AppState& state) {
    return SprintProfileOf(state.store, state.subject);
}

SprintProfileCommandResult RunSprintProfile(AppState& state, DialogBar& bar, Prompts& prompts) {
    if (state.store.measurementIdle == 0 || state.store.dataPresent == 0) {
        prompts.ShowMessage(state.store.measurementIdle == 0 ? kTestRunningMessage
                                                             : kNoResultsMessage);
        return {};
    }
    const SprintProfileResult result = CurrentSprintProfile(state);
    if (!result.profile) {
        prompts.ShowMessage(result.error);
        return {};
    }
    state.viewMode = kViewSprintProfile;
    bar.HideDialogBar();
    // The hidden table holds this test's splits, as under the graph, so that
    // nothing reads a report of earlier results.
    state.report.ClearReportList();
    FillSplitReport(state.report, state.store, state.currentProtocol);
    return {true, kHiddenPlacement};
}

}  // namespace kd

#include "reports/report_commands.h"

#include <algorithm>

#include "datafiles/athlete_name.h"
#include "reports/report_fill.h"

namespace kd {

bool DigitalAvailable(const ResultsStore& store) {
    return store.measurementIdle != 0 && store.dataPresent != 0;
}

bool GraphAvailable(const ResultsStore& store) {
    return DigitalAvailable(store) && store.testKind != kSpecialShuttle;
}

ListPlacement RunDigital(AppState& state, DialogBar& bar) {
    state.viewMode = kViewDigital;
    bar.ShowExportBar();
    FillDigitalReport(state.report, state.store, state.currentProtocol,
                      AthleteNameUtf8(state.store.specialShuttleActive));
    return kDigitalPlacement;
}

ListPlacement RunGraph(AppState& state, DialogBar& bar) {
    state.viewMode = kViewGraph;
    bar.HideDialogBar();
    state.report.ClearReportList();
    FillGraphReport(state.report, state.store, state.currentProtocol);
    return kGraphPlacement;
}

ListPlacement RunResetView(AppState& state) {
    state.viewMode = kViewNothing;
    state.report.ClearReportList();
    return kHiddenPlacement;
}

void FillGraphReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol) {
    if (store.playersTest == 0) {
        FillSplitReport(table, store, protocol);
        return;
    }
    // The split report would start a paired-events kind at entry 1 and leave
    // out the first player.
    table.InsertColumnSet(splitColumns);
    const int count = std::clamp(store.timeCount.load(std::memory_order_acquire), 0, kMaxEntries);
    for (int entry = 0; entry < count; ++entry) {
        AddSplitRow(table, store, protocol, entry, entry, 0);
    }
}

GraphData GraphDataOf(const AppState& state) {
    const ResultsStore& store = state.store;
    return {state.report, state.graph,
            store.testKind == kMicrophoneWithReaction && store.playersTest == 0};
}

}  // namespace kd

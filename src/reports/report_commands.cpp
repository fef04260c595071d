/*
 * Turns the view's report commands into changes of the view mode, the dialog bar and the report
 * table, and returns where the list goes. Each command sets the mode first, then the bar, then the
 * table's content.
 */
#include "reports/report_commands.h"

#include <algorithm>

#include "datafiles/athlete_name.h"
#include "reports/report_fill.h"

namespace kd {

// A report needs the measurement to be idle and results to be present.
bool DigitalAvailable(const ResultsStore& store) {
    return store.measurementIdle && store.dataPresent;
}

bool GraphAvailable(const ResultsStore& store) {
    return DigitalAvailable(store) && store.testKind != kSpecialShuttle;
}

ListPlacement RunDigital(ReportTable& table, ViewMode& viewMode, const ResultsStore& store,
                         const Protocol& protocol, DialogBar& bar) {
    viewMode = ViewMode::kDigital;
    if (bar.DialogBarTemplate() != kRunBarTemplate) {
        bar.ShowExportBar();
    }
    // There is no clear here because FillDigitalReport clears the table itself. FillGraphReport
    // does not, so RunGraph clears before filling.
    FillDigitalReport(table, store, protocol, AthleteNameUtf8(store.specialShuttleActive));
    return kDigitalPlacement;
}

ListPlacement RunGraph(ReportTable& table, ViewMode& viewMode, const ResultsStore& store,
                       const Protocol& protocol, DialogBar& bar) {
    viewMode = ViewMode::kGraph;
    HideBarUnlessRunBar(bar);
    table.ClearReportList();
    FillGraphReport(table, store, protocol);
    return kGraphPlacement;
}

ListPlacement RunResetView(ReportTable& table, ViewMode& viewMode, DialogBar& bar) {
    viewMode = ViewMode::kNothing;
    HideBarUnlessRunBar(bar);
    table.ClearReportList();
    return kHiddenPlacement;
}

void FillGraphReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol) {
    if (!store.playersTest) {
        FillSplitReport(table, store, protocol);
        return;
    }
    // The split report would start a paired-events kind at entry 1 and leave
    // out the first player.
    table.InsertColumnSet(splitColumns);
    // The count is clamped so that a bad count cannot index past the store's arrays. Each entry
    // fills the row of the same number, with no distance offset.
    const int count = std::clamp(store.timeCount.load(std::memory_order_acquire), 0, kMaxEntries);
    for (int entry = 0; entry < count; ++entry) {
        AddSplitRow(table, store, protocol, entry, entry, 0);
    }
}

GraphData GraphDataOf(const ReportSources& sources) {
    const ResultsStore& store = sources.store;
    return {sources.table, sources.graph,
            store.testKind == kMicrophoneWithReaction && !store.playersTest};
}

}  // namespace kd

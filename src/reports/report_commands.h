// The view's report commands as state changes: what the view shows, what the
// report table holds, which bar the frame shows and where the list goes. The
// view applies the placement and repaints at once.
#pragma once

#include "base/dialog_bar.h"
#include "reports/graph_geometry.h"
#include "reports/report_sources.h"

namespace kd {

// The report list's place in the view's client area, in pixels.
struct ListPlacement {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const ListPlacement&, const ListPlacement&) = default;
};

inline constexpr ListPlacement kLivePlacement{10, 110, 720, 280};
inline constexpr ListPlacement kDigitalPlacement{10, 70, 700, 390};
inline constexpr ListPlacement kGraphPlacement{10, 260, 720, 190};
inline constexpr ListPlacement kHiddenPlacement{0, 0, 0, 0};

bool DigitalAvailable(const ResultsStore& store);
// A special shuttle has no graph.
bool GraphAvailable(const ResultsStore& store);

// Each leaves the run bar where it is shown, between special shuttles.
// Digital: the digital report with the export bar.
ListPlacement RunDigital(ReportTable& table, ViewMode& viewMode, const ResultsStore& store,
                         const Protocol& protocol, DialogBar& bar);
// Graph: the split columns under the chart, no bar.
ListPlacement RunGraph(ReportTable& table, ViewMode& viewMode, const ResultsStore& store,
                       const Protocol& protocol, DialogBar& bar);
// Reset view: nothing shown until the user picks a report, and no export bar
// left over an empty view.
ListPlacement RunResetView(ReportTable& table, ViewMode& viewMode, DialogBar& bar);

// What the Graph command puts in the table: the split report, except that
// players data start at their first player.
void FillGraphReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol);

// The chart's inputs: the report table, the graph setup, and whether row 0
// is the reaction time of a kind-4 split test.
GraphData GraphDataOf(const ReportSources& sources);

}  // namespace kd

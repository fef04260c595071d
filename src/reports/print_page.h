// The one printed page of the digital report, the graph report and the
// sprint profile, in tenths of a millimetre with y upward: title, subject and
// date, then the chart and the report table's cells under printed headings,
// or the sprint profile's figures and chart.
#pragma once

#include <span>
#include <string_view>

#include "reports/display_list.h"
#include "reports/report_sources.h"

namespace kd {

inline constexpr int kPageWidth = 1800;

struct PrintedColumn {
    std::string_view heading;  // lines separated by "\n"
    int width;
};

// The players headings for players data, a ten-column layout for a
// special-shuttle table, the split headings otherwise.
std::span<const PrintedColumn> PrintedColumnsFor(const ReportTable& table, bool playersTest);

// The page of the report shown; with results but no report shown, the
// digital report of the results; blank without results.
DisplayList PrintPage(const ReportSources& sources);

}  // namespace kd

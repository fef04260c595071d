// The one printed page of the digital and the graph report, in tenths of a
// millimetre with y upward: title, subject and date, the chart on the graph
// page, and the report table's cells under printed headings.
#pragma once

#include <span>
#include <string_view>

#include "app/app_state.h"
#include "reports/display_list.h"

namespace kd {

inline constexpr int kPageWidth = 1800;

struct PrintedColumn {
    std::string_view heading;  // lines separated by "\n"
    int width;
};

// The players headings for players data, a ten-column layout for a
// special-shuttle table, the split headings otherwise.
std::span<const PrintedColumn> PrintedColumnsFor(const ReportTable& table, int32_t playersTest);

// Blank in every view mode but the digital and the graph report.
DisplayList PrintPage(const AppState& state);

}  // namespace kd

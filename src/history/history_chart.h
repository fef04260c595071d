// The chart of an athlete's runs over their dates: the elapsed time at one
// distance, or the sprint profile's MSS or TAU, with the best run marked.
// The same drawing goes on the screen and on the printed page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/athlete_history.h"
#include "reports/display_list.h"

namespace kd {

enum class ChartQuantity { kTimeAt, kMaxSpeed, kTimeConstant };

struct ChartSeries {
    ChartQuantity quantity = ChartQuantity::kTimeAt;
    double distanceM = 0.0;  // kTimeAt only
};

// The elapsed time at each distance of the runs, shortest first, then MSS and TAU.
std::vector<ChartSeries> ChartSeriesOf(std::span<const HistoryRun> runs);
// "Time at 30 m (s)", "MSS (m/s)", "TAU (s)"
std::string SeriesName(const ChartSeries& series);

struct ChartPoint {
    int64_t start = 0;
    double value = 0.0;
};

struct HistoryChart {
    std::string title;
    std::vector<ChartPoint> points;  // oldest first
    // The best point: the least time or TAU, the highest MSS; the first of equals.
    std::optional<size_t> best;
    std::string bestLabel;  // "best 4.164 s"
};

// The runs that have a value of the series.
HistoryChart HistoryChartOf(std::span<const HistoryRun> runs, const ChartSeries& series);

// The series the chart shows first: the time at the distance most runs were
// timed at, the longer of equals (the sprint's own distance rather than its
// first gate); 0 without such a series.
int DefaultChartSeries(std::span<const HistoryRun> runs, const std::vector<ChartSeries>& series);

// Appends the chart, its axes, the dates and the best run's value, drawn
// within area.
void DrawHistoryChart(DisplayList& out, const HistoryChart& chart, const Rect& area,
                      Coordinates coordinates);

}  // namespace kd

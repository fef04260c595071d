/*
 * Builds and draws a chart of one value per run against the run's date. HistoryChartOf turns the
 * runs into points through ValueOf and keeps the index of the best point by Better.
 * DrawHistoryChart then fits a value axis to the points and maps dates to x and values to y inside
 * the plot. It draws the ticks, the date labels, the joined markers and a red box at the best
 * point. ChartSeriesOf lists the series that can be chosen, and DefaultChartSeries builds each
 * one's chart to pick the time series with the most points.
 */
#include "history/history_chart.h"

#include <algorithm>
#include <cmath>

#include "history/history_tables.h"
#include "reports/sprint_profile_chart.h"

namespace kd {

namespace {

// The tick count handed to NiceAxisFor as its limit.
constexpr int kMaxTicks = 5;
// Beyond this many runs, only three dates are labelled.
constexpr size_t kMaxDateLabels = 6;

// Offsets in screen pixels from the chart area's edges.
constexpr double kTitleHeight = 16;
constexpr double kPlotTop = 24;
constexpr double kPlotLeft = 50;
constexpr double kPlotRight = 20;
constexpr double kPlotBottom = 22;
constexpr double kTick = 3;
constexpr double kMarker = 3;
constexpr double kBestMarker = 6;
constexpr double kLabelHalfHeight = 8;
constexpr double kDateLabelHalfWidth = 40;

// A time comes from split tests only, at the first gate within kSameDistanceM; MSS and TAU need a
// fitted profile.
std::optional<double> ValueOf(const HistoryRun& run, const ChartSeries& series) {
    switch (series.quantity) {
        case ChartQuantity::kTimeAt:
            if (run.test != RunTest::kSplit) {
                return std::nullopt;
            }
            for (const RunGate& gate : run.gates) {
                if (SameDistance(gate.distanceM, series.distanceM)) {
                    return gate.timeS;
                }
            }
            return std::nullopt;
        case ChartQuantity::kMaxSpeed:
            return run.profile ? std::optional(run.profile->maxSpeed) : std::nullopt;
        case ChartQuantity::kTimeConstant:
            return run.profile ? std::optional(run.profile->timeConstant) : std::nullopt;
    }
    return std::nullopt;
}

bool Better(ChartQuantity quantity, double value, double than) {
    // A higher MSS is better, and a lower time or TAU is better. A tie is not better, so the first
    // of equals stays best.
    return quantity == ChartQuantity::kMaxSpeed ? value > than : value < than;
}

// The value axis: whole steps around the values, so that small differences
// between runs fill the plot instead of sitting on a line far above zero.
struct ValueAxis {
    double low;
    double high;
    double step;
};

ValueAxis ValueAxisOf(const std::vector<ChartPoint>& points) {
    // Needs at least one point; DrawHistoryChart returns before calling this when there are none.
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [](const ChartPoint& a, const ChartPoint& b) { return a.value < b.value; });
    // The span is at least 2% of the top value, so a single run or equal values still get an axis:
    // runs all at 4.2 s give a span of 0.084.
    const double spread = std::max(high->value - low->value, std::abs(high->value) * 0.02);
    // A span of zero, which happens when every value is 0, falls back to 1.
    const double step = NiceAxisFor(spread > 0.0 ? spread : 1.0, kMaxTicks).step;
    // The low end is rounded down to a step and then one more step below, so the lowest point
    // stays above the bottom axis line; the high end is rounded up. With a step of 0.05, values
    // 4.1 to 4.3 give an axis from about 4.05 to 4.3.
    return {std::floor(low->value / step) * step - step, std::ceil(high->value / step) * step,
            step};
}

int Along(int from, int to, double share) {
    // The share is clamped, so a value outside the axis lands on its edge. from may be greater
    // than to, as it is for y, which runs from the bottom up.
    return from + static_cast<int>(std::lround((to - from) * std::clamp(share, 0.0, 1.0)));
}

std::string DateOf(int64_t start) {
    return LocalDateTimeText(start).substr(0, 10);
}

}  // namespace

std::vector<ChartSeries> ChartSeriesOf(std::span<const HistoryRun> runs) {
    std::vector<ChartSeries> series;
    for (const double distance : DistancesOf(runs)) {
        series.push_back({ChartQuantity::kTimeAt, distance});
    }
    series.push_back({ChartQuantity::kMaxSpeed});
    series.push_back({ChartQuantity::kTimeConstant});
    return series;
}

std::string SeriesName(const ChartSeries& series) {
    switch (series.quantity) {
        case ChartQuantity::kTimeAt:
            return "Time at " + DistanceHeading(series.distanceM) + " (s)";
        case ChartQuantity::kMaxSpeed:
            return "MSS (m/s)";
        case ChartQuantity::kTimeConstant:
            return "TAU (s)";
    }
    return {};
}

HistoryChart HistoryChartOf(std::span<const HistoryRun> runs, const ChartSeries& series) {
    HistoryChart chart;
    chart.title = SeriesName(series);
    for (const HistoryRun& run : runs) {
        if (const auto value = ValueOf(run, series)) {
            // best is compared before the point is pushed, so points.size() is the index this
            // point is about to take.
            if (!chart.best || Better(series.quantity, *value, chart.points[*chart.best].value)) {
                chart.best = chart.points.size();
            }
            chart.points.push_back({run.start, *value});
        }
    }
    if (chart.best) {
        const double value = chart.points[*chart.best].value;
        // MSS is shown to two decimals through TickLabel; times and TAU go through TimeCell.
        chart.bestLabel = series.quantity == ChartQuantity::kMaxSpeed
                              ? "best " + TickLabel(value, 0.01) + " m/s"
                              : "best " + TimeCell(value) + " s";
    }
    return chart;
}

void DrawHistoryChart(DisplayList& out, const HistoryChart& chart, const Rect& area,
                      Coordinates coordinates) {
    const DrawingMetrics m = DrawingMetrics::For(coordinates);
    out.Text({area.left, area.top, area.right, m.Below(area.top, kTitleHeight)}, chart.title,
             m.font, kBlack, HorizontalAlign::kLeft);
    // Below with a negative length moves up, so the plot ends kPlotBottom above the area's bottom
    // and leaves room for the dates.
    const Rect plot{area.left + m.Length(kPlotLeft), m.Below(area.top, kPlotTop),
                    area.right - m.Length(kPlotRight), m.Below(area.bottom, -kPlotBottom)};
    out.Line({plot.left, plot.bottom}, {plot.right, plot.bottom});
    out.Line({plot.left, plot.bottom}, {plot.left, plot.top});
    // The axis below needs at least one point.
    if (chart.points.empty()) {
        out.Text(plot, "No run has this value.", m.font, kBlack, HorizontalAlign::kCenter);
        return;
    }

    const ValueAxis axis = ValueAxisOf(chart.points);
    const int64_t first = chart.points.front().start;
    // The x range takes the first and last points as the oldest and newest runs, so the points
    // must come in start order.
    const int64_t last = chart.points.back().start;
    // A single date sits in the middle.
    const auto x = [&](int64_t start) {
        const double share =
            last > first ? static_cast<double>(start - first) / static_cast<double>(last - first)
                         : 0.5;
        return Along(plot.left, plot.right, share);
    };
    const auto y = [&](double value) {
        return Along(plot.bottom, plot.top, (value - axis.low) / (axis.high - axis.low));
    };

    // Rounding the step count absorbs floating-point error in the axis ends, so the top tick is
    // not lost; ticks run from low to high inclusive.
    const long steps = std::lround((axis.high - axis.low) / axis.step);
    for (long i = 0; i <= steps; ++i) {
        const double value = axis.low + static_cast<double>(i) * axis.step;
        const int at = y(value);
        out.Line({plot.left - m.Length(kTick), at}, {plot.left, at});
        // Each value label is right-aligned 5 units left of the plot and centred on its tick, 8
        // units above and below it.
        out.Text({area.left, m.Below(at, -kLabelHalfHeight), plot.left - m.Length(5),
                  m.Below(at, kLabelHalfHeight)},
                 TickLabel(value, axis.step), m.font, kBlack, HorizontalAlign::kRight);
    }

    // Every date while they fit, else the first, the middle and the last.
    const size_t count = chart.points.size();
    std::vector<size_t> dated;
    if (count <= kMaxDateLabels) {
        for (size_t i = 0; i < count; ++i) {
            dated.push_back(i);
        }
    } else {
        // With seven runs, the dated points are 0, 3 and 6.
        dated = {0, count / 2, count - 1};
    }
    for (const size_t i : dated) {
        const int at = x(chart.points[i].start);
        out.Line({at, plot.bottom}, {at, m.Below(plot.bottom, kTick)});
        // Centred under its tick, but moved in where it would cross the area's edge.
        const int half = m.Length(kDateLabelHalfWidth);
        // A tick 10 units from the area's left edge, with half at 40, gives left = area.left, so
        // the label starts at the edge instead of 30 units outside it.
        const int left = std::clamp(at - half, area.left, area.right - 2 * half);
        out.Text({left, m.Below(plot.bottom, kTick + 1), left + 2 * half,
                  m.Below(plot.bottom, kPlotBottom)},
                 DateOf(chart.points[i].start), m.font, kBlack, HorizontalAlign::kCenter);
    }

    Point previous{};
    for (size_t i = 0; i < count; ++i) {
        const Point at{x(chart.points[i].start), y(chart.points[i].value)};
        // Each point after the first is joined to the one before, and every point is marked with a
        // filled blue square.
        if (i > 0) {
            out.Line(previous, at, kBlue);
        }
        const int half = m.Length(kMarker);
        out.Rectangle({at.x - half, m.Below(at.y, -kMarker), at.x + half, m.Below(at.y, kMarker)},
                      kBlue, kBlue);
        previous = at;
    }

    // best is set whenever there are points, because the first point always takes it.
    const ChartPoint& best = chart.points[*chart.best];
    const Point at{x(best.start), y(best.value)};
    const int half = m.Length(kBestMarker);
    const int top = m.Below(at.y, -kBestMarker);
    const int bottom = m.Below(at.y, kBestMarker);
    out.Line({at.x - half, top}, {at.x + half, top}, kRed);
    out.Line({at.x + half, top}, {at.x + half, bottom}, kRed);
    out.Line({at.x + half, bottom}, {at.x - half, bottom}, kRed);
    out.Line({at.x - half, bottom}, {at.x - half, top}, kRed);
    // The label keeps inside the plot whichever side of it the best run lies.
    const bool rightHalf = at.x > (plot.left + plot.right) / 2;
    const int labelWidth = m.Length(110);
    const int gap = half + m.Length(4);
    const Rect label = rightHalf ? Rect{at.x - gap - labelWidth, top, at.x - gap, bottom}
                                 : Rect{at.x + gap, top, at.x + gap + labelWidth, bottom};
    out.Text(label, chart.bestLabel, m.font, kRed,
             rightHalf ? HorizontalAlign::kRight : HorizontalAlign::kLeft);
}

int DefaultChartSeries(std::span<const HistoryRun> runs, const std::vector<ChartSeries>& series) {
    int chosen = 0;
    size_t most = 0;
    for (size_t i = 0; i < series.size(); ++i) {
        const size_t points = HistoryChartOf(runs, series[i]).points.size();
        // Only time series count. The >= lets a later series with as many points win, and a series
        // with none is never chosen, so 0 remains when no run has a time.
        if (series[i].quantity == ChartQuantity::kTimeAt && points >= most && points > 0) {
            chosen = static_cast<int>(i);
            most = points;
        }
    }
    return chosen;
}

}  // namespace kd

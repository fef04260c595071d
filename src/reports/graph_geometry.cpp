/*
 * Turns report table cells into chart geometry as display list operations. DrawGraph picks a Style
 * for the target and a PlottedQuantity from the setup, fitting the range to the data when asked.
 * It then builds a GraphScale that maps bar numbers and values to coordinates. From that scale it
 * emits the frame, the checkpoint labels, both value axes and the paired bars. The same code
 * serves screen pixels (y downward) and printed tenths of a millimetre (y upward) only through the
 * style offsets and the area's corner order.
 */
#include "reports/graph_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "reports/report_text.h"

namespace kd {

namespace {

// Column indices into the report table; a bar pair reads its split and elapsed cells from the same
// row.
constexpr int kSplitTimeColumn = 2;
constexpr int kSplitSpeedColumn = 3;
constexpr int kElapsedTimeColumn = 5;
constexpr int kElapsedSpeedColumn = 6;

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// Offsets and sizes that differ between the screen and the printed page. The
// printed page has y upward, so "below the frame" is a smaller y there.
struct Style {
    FontChoice font;
    int xTick;        // from the base line
    Rect xLabel;      // around x(i) and the base line
    Rect caption;     // relative to the base line, left and right from the frame
    int yTick;        // outward from the axis
    Rect leftLabel;   // around (L, y)
    Rect rightLabel;  // around (R, y)
    Rect title;       // around (axis x, T)
    int barWidth;
    int cutMarkDepth;  // below a cut bar's top, to its first stroke
    int cutMarkRise;   // of each slanted stroke, and between the two
};

// Offsets grow downward here, so a positive y lies below the frame's base line.
constexpr Style kScreenStyle{.font = FontChoice::kSmall,
                             .xTick = 3,
                             .xLabel = {-20, 3, 20, 18},
                             .caption = {0, 18, 0, 33},
                             .yTick = 3,
                             .leftLabel = {-40, -10, -5, 10},
                             .rightLabel = {5, -10, 25, 10},
                             .title = {-60, -25, 60, -10},
                             .barWidth = 10,
                             .cutMarkDepth = 8,
                             .cutMarkRise = 3};
// Negative y offsets put labels and captions below the base line on the page, e.g. xLabel spans
// from 20 to 60 tenths of a millimetre below it.
constexpr Style kPrintedStyle{.font = FontChoice::kLarge,
                              .xTick = -20,
                              .xLabel = {-200, -20, 200, -60},
                              .caption = {0, -70, 0, -110},
                              .yTick = 15,
                              .leftLabel = {-100, 20, -20, -20},
                              .rightLabel = {20, 20, 60, -20},
                              .title = {-200, 60, 200, 20},
                              .barWidth = 30,
                              .cutMarkDepth = -25,
                              .cutMarkRise = -10};

// Example: leftLabel {-40, -10, -5, 10} around (100, 150) gives {60, 140, 95, 160}.
Rect Around(const Rect& offsets, int x, int y) {
    return {x + offsets.left, y + offsets.top, x + offsets.right, y + offsets.bottom};
}

// outward is negative for the left axis, so its ticks point left; labels are right-aligned on both
// axes, and the title is centred over the axis at the frame's top.
void DrawValueAxis(DisplayList& out, const GraphScale& scale, const AxisRange& range, int axisX,
                   int outward, const Rect& labelOffsets, std::string_view title, int top,
                   const Style& style, Rgb colour) {
    for (const int32_t t : TickValues(range)) {
        const int y = scale.Y(t);
        out.Line({axisX, y}, {axisX + outward, y}, colour);
        out.Text(Around(labelOffsets, axisX, y), std::to_string(t), style.font, colour,
                 HorizontalAlign::kRight);
    }
    out.Text(Around(style.title, axisX, top), std::string(title), style.font, colour,
             HorizontalAlign::kCenter);
}

// Two slanted strokes across a bar, wider than it, below its top: the bar
// goes on beyond the axis.
void CutMark(DisplayList& out, int left, int right, int top, const Style& style) {
    for (int stroke = 0; stroke < 2; ++stroke) {
        // Screen example: a top of 50 gives strokes at y 58 and 61, each rising 3 pixels from left
        // to right.
        const int y = top + style.cutMarkDepth + stroke * style.cutMarkRise;
        out.Line({left - 2, y}, {right + 2, y - style.cutMarkRise}, kBlack);
    }
}

// The highest split and elapsed value the chart plots.
double HighestPlotted(const GraphData& data, const PlottedQuantity& quantity, int first) {
    // Starting at 0 means negative or unreadable cells never raise the result; rows before first
    // are skipped.
    double highest = 0.0;
    for (int row = first; row < data.table.RowCount(); ++row) {
        for (const int column : {quantity.splitColumn, quantity.elapsedColumn}) {
            highest = std::max(highest, CellValue(data.table.Cell(row, column)));
        }
    }
    return highest;
}

}  // namespace

PlottedQuantity QuantityOf(const GraphSetup& setup) {
    if (PlotsSpeed(setup)) {
        return {kSplitSpeedColumn,
                kElapsedSpeedColumn,
                "split speed (m/s)",
                "elapsed speed (m/s)",
                {setup.speedAxisMin, setup.speedAxisMax, setup.speedAxisStep}};
    }
    return {kSplitTimeColumn,
            kElapsedTimeColumn,
            "split time (s)",
            "elapsed time (s)",
            {setup.timeAxisMin, setup.timeAxisMax, setup.timeAxisStep}};
}

// Example: 25 rows gives 2, so labels fall on bars 1, 3, 5 and so on.
int LabelStep(int rows) {
    if (rows < 20) {
        return 1;
    }
    return rows < 40 ? 2 : 5;
}

std::vector<int32_t> TickValues(const AxisRange& range) {
    std::vector<int32_t> ticks;
    if (range.max < range.min) {
        return ticks;
    }
    if (range.step <= 0) {
        ticks.push_back(range.min);
        return ticks;
    }
    // 64 bits: the last step may pass the largest int32.
    for (int64_t t = range.min; t <= range.max; t += range.step) {
        ticks.push_back(static_cast<int32_t>(t));
    }
    return ticks;
}

// NumberWithPoint supplies the text with a point separator; from_chars then parses it
// independently of the locale.
double CellValue(std::string_view text) {
    const auto number = NumberWithPoint(text);
    if (!number) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number->data(), number->data() + number->size(), value);
    // Infinity or NaN would break the pixel arithmetic, so they count as 0 like unreadable text.
    if (error != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

// Taking min first means min wins if a range ever had min above max.
double Clamped(double value, const AxisRange& range) {
    value = std::min(value, static_cast<double>(range.max));
    return std::max(value, static_cast<double>(range.min));
}

// Example: highest 37 tries steps 1 (37 steps) and 2 (19), then 5 gives 8 steps, so the result is
// {0, 40, 5}.
AxisRange AutomaticRange(double highest) {
    // Beyond any run; keeps the axis in whole int32 numbers.
    constexpr double kHighestFitted = 1e8;
    highest = std::min(highest, kHighestFitted);
    // Also catches NaN, because std::min passes NaN through and NaN > 0 is false.
    if (!(highest > 0.0)) {
        return {0, 1, 1};
    }
    constexpr int kMostSteps = 10;
    // The loop always ends: with highest capped at 1e8, a step of 1e7 needs at most ten steps.
    for (int64_t power = 1;; power *= 10) {
        for (const int64_t factor : {1, 2, 5}) {
            const int64_t step = factor * power;
            const auto steps = static_cast<int64_t>(std::ceil(highest / static_cast<double>(step)));
            if (steps <= kMostSteps) {
                return {0, static_cast<int32_t>(steps * step), static_cast<int32_t>(step)};
            }
        }
    }
}

// The slot count is forced to at least 1 to avoid dividing by zero. On the page, bottom is below
// top, so yScale is negative. Example: printed area with range 0 to 20 gives -370/20 = -18.5, and
// Y(20) = -850 + 370 = -480, the frame's top.
GraphScale::GraphScale(const Rect& area, int slots, const AxisRange& range)
    : area_(area),
      range_(range),
      xScale_(static_cast<double>(area.right - area.left) / std::max(slots, 1)),
      yScale_(range.max == range.min ? 0.0
                                     : static_cast<double>(area.bottom - area.top) /
                                           (static_cast<double>(range.max) - range.min)) {}

// Screen example: 10 bars give 11 slots of 510/11 pixels, so X(1) = 100 + 46 = 146.
int GraphScale::X(int bar) const {
    return area_.left + Trunc(bar * xScale_);
}

// Screen example: range 0 to 20 on area 100 to 220 gives yScale 6, so Y(10) = 220 - 60 = 160.
int GraphScale::Y(double value) const {
    return area_.bottom - Trunc((value - range_.min) * yScale_);
}

int GraphScale::BaseY() const {
    if (range_.max < 0) {
        return Y(range_.max);
    }
    if (range_.min > 0) {
        return Y(range_.min);
    }
    return Y(0.0);
}

// Equals Y(0), since truncation is symmetric about zero.
std::optional<int> GraphScale::ZeroLineY() const {
    if (range_.min < 0 && range_.max > 0) {
        return area_.bottom + Trunc(range_.min * yScale_);
    }
    return std::nullopt;
}

void DrawGraph(DisplayList& out, const GraphData& data, const Rect& area, GraphTarget target) {
    const Style& style = target == GraphTarget::kPrinted ? kPrintedStyle : kScreenStyle;
    const int rows = data.table.RowCount();
    const int first = data.reactionRowFirst ? 1 : 0;
    // bars is never negative, even when the table is empty and a reaction row is expected.
    const int bars = std::max(rows - first, 0);
    PlottedQuantity quantity = QuantityOf(data.setup);
    if (data.setup.automaticRange) {
        quantity.range = AutomaticRange(HighestPlotted(data, quantity, first));
    }
    const AxisRange& range = quantity.range;
    // One spare slot keeps the last bar's right half inside the frame.
    const GraphScale scale(area, bars + 1, range);
    const int L = area.left;
    const int T = area.top;
    const int R = area.right;
    const int B = area.bottom;

    // Only the left, bottom and right sides are drawn; the top edge stays open.
    out.Line({L, T}, {L, B});
    out.Line({L, B}, {R, B});
    out.Line({R, B}, {R, T});
    if (const auto y0 = scale.ZeroLineY()) {
        out.Line({L, *y0}, {R, *y0});
    }

    const int step = LabelStep(rows);
    // The label is the row index plus one, e.g. with a reaction row, row 1 shows 2. The step
    // depends on all rows, including the unplotted one.
    for (int i = 1; first + i <= rows; i += step) {
        const int x = scale.X(i);
        out.Line({x, B}, {x, B + style.xTick});
        out.Text(Around(style.xLabel, x, B), std::to_string(first + i), style.font, kBlack,
                 HorizontalAlign::kCenter);
    }
    out.Text({L, B + style.caption.top, R, B + style.caption.bottom}, "CHECKPOINT (no)", style.font,
             kBlack, HorizontalAlign::kCenter);

    DrawValueAxis(out, scale, range, L, -style.yTick, style.leftLabel, quantity.leftTitle, T, style,
                  kBlue);
    DrawValueAxis(out, scale, range, R, style.yTick, style.rightLabel, quantity.rightTitle, T,
                  style, kRed);

    // A zero-height range gives yScale 0, so the axes are drawn but bars are not.
    if (range.max == range.min) {
        return;
    }
    const int baseY = scale.BaseY();
    for (int i = 1; i <= bars; ++i) {
        const int row = first + i - 1;
        const int x = scale.X(i);
        const double split = CellValue(data.table.Cell(row, quantity.splitColumn));
        const double elapsed = CellValue(data.table.Cell(row, quantity.elapsedColumn));
        const int splitTop = scale.Y(Clamped(split, range));
        const int elapsedTop = scale.Y(Clamped(elapsed, range));
        // Split bars stand left of x and elapsed bars right of it, both from the base line;
        // clamping keeps their tops inside the frame.
        out.Rectangle({x - style.barWidth, splitTop, x, baseY}, kBlack, kBlue);
        out.Rectangle({x, elapsedTop, x + style.barWidth, baseY}, kBlack, kRed);
        // Compares the unclamped value, so only bars actually cut at the top get the mark.
        if (split > range.max) {
            CutMark(out, x - style.barWidth, x, splitTop, style);
        }
        if (elapsed > range.max) {
            CutMark(out, x, x + style.barWidth, elapsedTop, style);
        }
    }
}

}  // namespace kd

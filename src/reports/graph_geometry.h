// The graph report's chart: scales, ticks, labels and bars computed from the
// report table's cells (the chart plots exactly the numbers the table shows)
// and emitted as a display list for the screen or the printed page.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "reports/display_list.h"
#include "reports/graph_setup.h"
#include "reports/report_table.h"

namespace kd {

// The printed chart has longer ticks, wider bars, offsets below the frame
// (y upward) and the large font.
enum class GraphTarget { kScreen, kPrinted };

inline constexpr Rect kScreenGraphArea{100, 100, 610, 220};
inline constexpr Rect kPrintedGraphArea{200, -480, 1600, -850};

struct AxisRange {
    int32_t min;
    int32_t max;
    int32_t step;
};

// What the chart plots: the split value on the left axis, the elapsed one on the right.
struct PlottedQuantity {
    int splitColumn;
    int elapsedColumn;
    std::string_view leftTitle;
    std::string_view rightTitle;
    AxisRange range;
};

// Speed for graphYParameter 0; time for 1 and for any other stored value.
PlottedQuantity QuantityOf(const GraphSetup& setup);

// Every row is labelled below 20 rows, every second one below 40, else every fifth.
int LabelStep(int rows);

// min, min + step, ... up to max; only min when the step is not positive;
// none when max is below min.
std::vector<int32_t> TickValues(const AxisRange& range);

// A cell as the chart reads it: leading blanks skipped, a comma taken as the
// decimal separator, anything that is no finite number counts as 0.
double CellValue(std::string_view text);

// Above max becomes max, then below min becomes min.
double Clamped(double value, const AxisRange& range);

// From 0 to the first multiple of the step at or above highest, with a step
// of 1, 2 or 5 times a power of ten that makes at most ten of them; {0, 1, 1}
// when nothing above 0 is plotted.
AxisRange AutomaticRange(double highest);

class GraphScale {
  public:
    // slots: the bars plus one free slot at the right end.
    GraphScale(const Rect& area, int slots, const AxisRange& range);
    // Bar i, counted from 1.
    int X(int bar) const;
    // With max equal to min every value sits on the base line.
    int Y(double value) const;
    // The value the bars grow from: 0 when the range holds it, else its nearer end.
    int BaseY() const;
    // Only when min < 0 < max.
    std::optional<int> ZeroLineY() const;

  private:
    Rect area_;
    AxisRange range_;
    double xScale_;
    double yScale_;
};

struct GraphData {
    const ReportTable& table;  // the split column set
    GraphSetup setup;
    bool reactionRowFirst;  // row 0 holds the reaction time and is not plotted
};

// Appends the chart for the rectangle area to out. A bar cut at a fixed
// range's top carries two slanted strokes below its top; an automatic range
// (GraphSetup::automaticRange) fits the highest value plotted.
void DrawGraph(DisplayList& out, const GraphData& data, const Rect& area, GraphTarget target);

}  // namespace kd

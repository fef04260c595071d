/*
 * Checks the display list that DrawGraph builds for the bar chart of split and elapsed values.
 * Each plotted row gets a blue and a red bar, and both value axes carry the range's ticks. X
 * labels thin out as the rows grow, values outside the range stop at its ends, and bars cut at a
 * fixed top are marked. The automatic range is fitted to the highest value. Helpers build
 * split-set tables and draw them into a fresh list, then pick bars by brush, x labels by position,
 * and slanted strokes. The screen and printed targets differ in area, bar width and font.
 */
#include "reports/graph_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display_ops.h"

namespace kd {
namespace {

using test::OpsOf;

// Column indexes in the split column set. The time-plotting test also writes column 2, which holds
// the split time.
constexpr int kSplitSpeed = 3;
constexpr int kElapsedSpeed = 6;
// That makes the frame 510 wide and 120 high, with the base line at y 220.
constexpr Rect kArea = kScreenGraphArea;  // 100, 100, 610, 220

// Parameter 0 plots speeds over a fixed range unless automaticRange is set afterwards.
GraphSetup SpeedRange(int32_t min, int32_t max, int32_t step = 2) {
    GraphSetup setup;
    setup.graphYParameter = 0;
    setup.speedAxisMin = min;
    setup.speedAxisMax = max;
    setup.speedAxisStep = step;
    return setup;
}

// A split-set table of `rows` rows with the given split speeds (missing ones empty).
ReportTable SpeedTable(int rows, const std::vector<std::string>& splitSpeeds = {}) {
    // Rows without a given speed keep empty cells, which draw as zero-height bars on the base
    // line.
    ReportTable table;
    table.InsertColumnSet(splitColumns);
    for (int row = 0; row < rows; ++row) {
        table.InsertRow(row);
        if (row < static_cast<int>(splitSpeeds.size())) {
            table.SetCell(row, kSplitSpeed, splitSpeeds[static_cast<size_t>(row)]);
        }
    }
    return table;
}

DisplayList Draw(const ReportTable& table, const GraphSetup& setup, bool reactionRowFirst = false,
                 GraphTarget target = GraphTarget::kScreen, const Rect& area = kArea) {
    DisplayList list;
    DrawGraph(list, {table, setup, reactionRowFirst}, area, target);
    return list;
}

std::vector<RectangleOp> BarsIn(const DisplayList& list, Rgb brush) {
    std::vector<RectangleOp> bars;
    for (const RectangleOp& op : OpsOf<RectangleOp>(list)) {
        if (op.brush == brush) {
            bars.push_back(op);
        }
    }
    return bars;
}

// The x labels: black texts centred under the base line.
std::vector<std::string> XLabels(const DisplayList& list, int labelTop) {
    std::vector<std::string> labels;
    for (const TextOp& op : OpsOf<TextOp>(list)) {
        // The "CHECKPOINT (no)" caption shares this row and colour, so it is left out by its text.
        if (op.colour == kBlack && op.box.top == labelTop && op.text != "CHECKPOINT (no)") {
            labels.push_back(op.text);
        }
    }
    return labels;
}

TEST(GraphGeometryTest, TheScreenExamplePlacesFiveBarPairsAndASplitSpeedOf541) {
    // Five rows split the 510-pixel width into 5 + 1 slots of 85, so pair k sits at x = 100 + 85k,
    // blue 10 pixels to its left and red to its right. At 120 / 20 = 6 pixels per m/s, 5.41 rises
    // 32 pixels to 188, and the empty elapsed cell leaves red at zero height.
    const DisplayList list = Draw(SpeedTable(5, {"    5.41"}), SpeedRange(0, 20));

    const auto blue = BarsIn(list, kBlue);
    const auto red = BarsIn(list, kRed);
    ASSERT_EQ(blue.size(), 5u);
    ASSERT_EQ(red.size(), 5u);
    std::vector<int> pairs;
    for (const RectangleOp& bar : blue) {
        pairs.push_back(bar.rect.right);
    }
    EXPECT_EQ(pairs, (std::vector<int>{185, 270, 355, 440, 525}));
    EXPECT_EQ(blue[0].rect, (Rect{175, 188, 185, 220}));
    EXPECT_EQ(blue[0].pen, kBlack);
    EXPECT_EQ(red[0].rect, (Rect{185, 220, 195, 220}));
    EXPECT_EQ(XLabels(list, 223), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST(GraphGeometryTest, LabelsEveryRowBelowTwentyThenEverySecondThenEveryFifth) {
    // Labels start at row 1 and step by 1, 2 or 5. At 45 rows with step 5 they end at 41, since 46
    // is past the last row.
    const std::vector<std::pair<int, std::vector<std::string>>> cases{
        {19,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
          "17", "18", "19"}},
        {25, {"1", "3", "5", "7", "9", "11", "13", "15", "17", "19", "21", "23", "25"}},
        {45, {"1", "6", "11", "16", "21", "26", "31", "36", "41"}},
    };
    for (const auto& [rows, labels] : cases) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(XLabels(Draw(SpeedTable(rows), SpeedRange(0, 20)), 223), labels);
    }
}

TEST(GraphGeometryTest, AReactionRowIsNotPlottedAndTheLabelsCountListRows) {
    const DisplayList list = Draw(SpeedTable(4), SpeedRange(0, 20), true);

    // The reaction row is not plotted but still counts in the labels, so they begin at 2. The
    // three plotted rows give 3 + 1 slots, so the third pair ends at 3 × 510 / 4.
    EXPECT_EQ(XLabels(list, 223), (std::vector<std::string>{"2", "3", "4"}));
    const auto blue = BarsIn(list, kBlue);
    ASSERT_EQ(blue.size(), 3u);
    EXPECT_EQ(blue[2].rect.right, 100 + 382);  // 3 x 510 / 4, truncated
}

TEST(GraphGeometryTest, ValuesOutsideTheRangeStopAtItsEnds) {
    struct Case {
        GraphSetup setup;
        std::string split;
        Rect bar;
    };
    // At -5 to 5 there are 12 pixels per unit and zero lies at 220 - 5 × 12 = 160. So -2 runs down
    // to 184, stored with top below bottom, and 3 rises to 124. At 5 to 15 zero is out of range: 3
    // stops on the base line and 10 rises (10 - 5) × 12 = 60 to 160. One row puts its pair at 100
    // + 510 / 2 = 355.
    const std::vector<Case> cases{
        {SpeedRange(0, 20), "   25.30", {345, 100, 355, 220}},     // top of the frame
        {SpeedRange(-5, 5, 1), "   -2.00", {345, 184, 355, 160}},  // down from the zero line
        {SpeedRange(-5, 5, 1), "    3.00", {345, 124, 355, 160}},
        {SpeedRange(5, 15), "    3.00", {345, 220, 355, 220}},  // zero height on the base line
        {SpeedRange(5, 15), "   10.00", {345, 160, 355, 220}},
        {SpeedRange(0, 20), "no number", {345, 220, 355, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.split);
        EXPECT_EQ(BarsIn(Draw(SpeedTable(1, {c.split}), c.setup), kBlue).at(0).rect, c.bar);
    }
}

TEST(GraphGeometryTest, AnAutomaticRangeFitsTheHighestValueInAtMostTenSteps) {
    const struct {
        double highest;
        AxisRange range;
    } cases[] = {
        {0.0, {0, 1, 1}},      {-3.0, {0, 1, 1}},
        {4.164, {0, 5, 1}},    {10.0, {0, 10, 1}},
        {10.01, {0, 12, 2}},   {19.9, {0, 20, 2}},
        {35.0, {0, 35, 5}},    {51.0, {0, 60, 10}},
        {250.0, {0, 250, 50}}, {1e300, {0, 100'000'000, 10'000'000}},
    };
    // Each maximum is a whole number of steps of 1, 2 or 5 times a power of ten, ten or fewer in
    // all. 10.01 takes step 2 up to 12, 51 step 10 up to 60, and 250 step 50. Zero and negative
    // values still give 0 to 1, and a huge value stops at 100 million.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        const AxisRange range = AutomaticRange(c.highest);
        EXPECT_EQ(range.min, c.range.min);
        EXPECT_EQ(range.max, c.range.max);
        EXPECT_EQ(range.step, c.range.step);
    }
}

// Black strokes that are neither the frame nor ticks: not level, not upright.
int SlantedStrokes(const DisplayList& list) {
    // Frame edges and ticks are level or upright, so only lines that change in both x and y count.
    const auto lines = OpsOf<LineOp>(list);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const LineOp& op) {
        return op.from.x != op.to.x && op.from.y != op.to.y;
    }));
}

TEST(GraphGeometryTest, ABarCutAtAFixedTopIsMarkedAndAnAutomaticRangeCutsNone) {
    ReportTable table = SpeedTable(2, {"   25.30", "    8.00"});
    table.SetCell(0, kElapsedSpeed, "   21.00");
    table.SetCell(1, kElapsedSpeed, "   12.00");

    // With a fixed 0 to 20 range, 25.3 and 21 both pass the top, so the first pair's two bars give
    // four slanted strokes. Row 1's 8 and 12 fit.
    const DisplayList fixed = Draw(table, SpeedRange(0, 20));
    EXPECT_EQ(SlantedStrokes(fixed), 4);  // both bars of the first pair
    EXPECT_EQ(BarsIn(fixed, kBlue).at(0).rect.top, kArea.top);

    GraphSetup automatic = SpeedRange(0, 20);
    automatic.automaticRange = true;
    const DisplayList fitted = Draw(table, automatic);
    EXPECT_EQ(SlantedStrokes(fitted), 0);
    // 0 to 30 by 5: 25.3 reaches most of the height, and 30 heads the axes.
    EXPECT_EQ(BarsIn(fitted, kBlue).at(0).rect.top, 119);
    const auto texts = OpsOf<TextOp>(fitted);
    // 30 appears once on each value axis.
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(), [](const TextOp& op) { return op.text == "30"; }),
        2);
}

TEST(GraphGeometryTest, AZeroLineCrossesTheChartOnlyWhenTheRangeHoldsZero) {
    const auto zeroLine = [](const GraphSetup& setup) {
        const auto lines = OpsOf<LineOp>(Draw(SpeedTable(0), setup));
        return std::count_if(lines.begin(), lines.end(), [](const LineOp& line) {
            // A level line across the whole frame width at y 160, which is zero's height in the -5
            // to 5 range.
            return line.from == Point{100, 160} && line.to == Point{610, 160};
        });
    };
    EXPECT_EQ(zeroLine(SpeedRange(-5, 5, 1)), 1);
    EXPECT_EQ(zeroLine(SpeedRange(5, 15, 1)), 0);
}

TEST(GraphGeometryTest, BothAxesCarryTheTicksOfTheRange) {
    const DisplayList list = Draw(SpeedTable(0), SpeedRange(0, 20));
    std::vector<std::string> left;
    std::vector<std::string> right;
    for (const TextOp& op : OpsOf<TextOp>(list)) {
        // Right-aligned texts are the tick labels, blue for the left axis and any other colour for
        // the right.
        if (op.horizontal == HorizontalAlign::kRight) {
            (op.colour == kBlue ? left : right).push_back(op.text);
        }
    }
    const std::vector<std::string> expected{"0",  "2",  "4",  "6",  "8", "10",
                                            "12", "14", "16", "18", "20"};
    EXPECT_EQ(left, expected);
    EXPECT_EQ(right, expected);
    EXPECT_EQ(test::TextsOf(list).back(), "elapsed speed (m/s)");
}

TEST(GraphGeometryTest, AnEmptyRangeDrawsTheFrameAndOneTickButNoBars) {
    // A range whose min equals its max has no height, so no bars are drawn even for 5.0.
    const DisplayList list = Draw(SpeedTable(3, {"5.0"}), SpeedRange(10, 10));
    EXPECT_TRUE(OpsOf<RectangleOp>(list).empty());
    const auto lines = OpsOf<LineOp>(list);
    // Frame, three x ticks, one tick on each value axis.
    EXPECT_EQ(lines.size(), 3u + 3u + 2u);
    // A zero step still yields the single value 10, while a min above the max yields none.
    EXPECT_TRUE(TickValues({10, 10, 0}) == std::vector<int32_t>{10});
    EXPECT_TRUE(TickValues({10, 5, 2}).empty());
}

TEST(GraphGeometryTest, AnyOtherStoredParameterPlotsTimes) {
    GraphSetup setup;
    setup.graphYParameter = 7;
    ReportTable table = SpeedTable(1);
    table.SetCell(0, 2, "   1.500");
    // The elapsed speed is filled but not plotted; in time mode the red bar takes the elapsed
    // time, which stays empty.
    table.SetCell(0, kElapsedSpeed, "   9.99");
    const DisplayList list = Draw(table, setup);
    EXPECT_EQ(BarsIn(list, kBlue).at(0).rect.top, 220 - 9);  // 1.5 s at 6 pixels per second
    EXPECT_EQ(BarsIn(list, kRed).at(0).rect.top, 220);       // elapsed time is empty
    EXPECT_EQ(test::TextsOf(list).back(), "elapsed time (s)");
}

TEST(GraphGeometryTest, ThePrintedChartHasWiderBarsAndItsLabelsBelowTheFrame) {
    const DisplayList list = Draw(SpeedTable(1, {"10.00"}), SpeedRange(0, 20), false,
                                  GraphTarget::kPrinted, kPrintedGraphArea);
    // xScale 1400 / 2 = 700; yScale -370 / 20 = -18.5.
    EXPECT_EQ(BarsIn(list, kBlue).at(0).rect, (Rect{870, -665, 900, -850}));
    EXPECT_EQ(XLabels(list, -870), std::vector<std::string>{"1"});
    // Every printed text, labels and captions alike, uses the large font.
    for (const TextOp& op : OpsOf<TextOp>(list)) {
        EXPECT_EQ(op.font, FontChoice::kLarge);
    }
}

}  // namespace
}  // namespace kd

// What the history and ranking windows show: the tables, their CSV, the
// chart's series and best run, and the chart kept within its area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "history/history_chart.h"
#include "history/history_pages.h"
#include "history/history_tables.h"

namespace kd {
namespace {

HistoryRun Split(const char* file, int64_t start, std::vector<RunGate> gates,
                 std::optional<SprintModel> profile = std::nullopt) {
    HistoryRun run;
    run.path = std::string("/register/Kral_Peter/") + file;
    run.file = file;
    run.start = start;
    run.startMode = RunStartMode::kMicrophone;
    run.gates = std::move(gates);
    run.profile = profile;
    return run;
}

// Oldest first, as the history reads them; a special shuttle has no gates.
AthleteHistory ThreeRuns() {
    HistoryRun shuttle;
    shuttle.file = "shuttle.gate3";
    shuttle.start = 3000;
    shuttle.test = RunTest::kSpecialShuttle;
    return {"Kral Peter",
            {Split("a.gate", 1000, {{20, 3.1}, {30, 4.3}}, SprintModel{8.5, 1.2}),
             Split("b.gate", 2000, {{20, 3.0}, {30.004, 4.2}, {40, 5.4}}, SprintModel{8.75, 1.25}),
             shuttle},
            {}};
}

TEST(HistoryTables, DistancesAreNamedInMetresWithTheDecimalsTheyNeed) {
    const std::vector<std::pair<double, std::string>> cases = {
        {30, "30 m"}, {7.5, "7.5 m"}, {7.25, "7.25 m"}, {30.0001, "30 m"}};
    for (const auto& [metres, text] : cases) {
        EXPECT_EQ(DistanceHeading(metres), text) << metres;
    }
}

TEST(HistoryTables, TheHistoryListsTheRunsNewestFirstWithAColumnADistance) {
    const RunTable table = HistoryTableOf(ThreeRuns());
    EXPECT_EQ(table.headings,
              (std::vector<std::string>{"Date", "Test", "Start", "20 m (s)", "30 m (s)", "40 m (s)",
                                        "MSS (m/s)", "TAU (s)"}));
    ASSERT_EQ(table.rows.size(), 3u);
    const auto cellsFrom = [&](size_t row) {
        return std::vector<std::string>(table.rows[row].begin() + 1, table.rows[row].end());
    };
    EXPECT_EQ(cellsFrom(0), (std::vector<std::string>{"special-shuttle", "", "", "", "", "", ""}));
    EXPECT_EQ(cellsFrom(1), (std::vector<std::string>{"split", "microphone", "3.000", "4.200",
                                                      "5.400", "8.75", "1.250"}));
    EXPECT_EQ(cellsFrom(2), (std::vector<std::string>{"split", "microphone", "3.100", "4.300", "",
                                                      "8.50", "1.200"}));
    EXPECT_EQ(table.files[2], "/register/Kral_Peter/a.gate");
    EXPECT_EQ(table.rows[2][0], LocalDateTimeText(1000).replace(10, 1, " ").substr(0, 16));
}

TEST(HistoryTables, TheRankingAndItsCsvQuoteWhatNeedsIt) {
    Ranking ranking;
    ranking.distanceM = 30;
    ranking.rows = {{1, "Kral, Peter", 4.2, Split("b.gate", 2000, {})},
                    {2, "Novak \"Jan\"", 4.3, Split("a.gate", 1000, {})}};
    const RunTable table = RankingTableOf(ranking);
    const std::string date = table.rows[0][3];
    EXPECT_EQ(RunTableCsv(table),
              "Rank,Subject,Time (s),Date,File,Start\r\n"
              "1,\"Kral, Peter\",4.200," +
                  date + ",b.gate,microphone\r\n2,\"Novak \"\"Jan\"\"\",4.300," + table.rows[1][3] +
                  ",a.gate,microphone\r\n");
}

TEST(HistoryChart, EachSeriesMarksItsBestRun) {
    const AthleteHistory history = ThreeRuns();
    std::vector<std::string> names;
    for (const ChartSeries& series : ChartSeriesOf(history.runs)) {
        names.push_back(SeriesName(series));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Time at 20 m (s)", "Time at 30 m (s)",
                                               "Time at 40 m (s)", "MSS (m/s)", "TAU (s)"}));
    struct Case {
        ChartSeries series;
        size_t points;
        size_t best;
        const char* label;
    };
    const Case cases[] = {
        {{ChartQuantity::kTimeAt, 30}, 2, 1, "best 4.200 s"},
        {{ChartQuantity::kTimeAt, 40}, 1, 0, "best 5.400 s"},
        {{ChartQuantity::kMaxSpeed}, 2, 1, "best 8.75 m/s"},
        {{ChartQuantity::kTimeConstant}, 2, 0, "best 1.200 s"},
    };
    for (const Case& c : cases) {
        const HistoryChart chart = HistoryChartOf(history.runs, c.series);
        EXPECT_EQ(chart.points.size(), c.points) << chart.title;
        EXPECT_EQ(chart.best, c.best) << chart.title;
        EXPECT_EQ(chart.bestLabel, c.label) << chart.title;
    }
}

bool Inside(Point point, const Rect& area) {
    return point.x >= std::min(area.left, area.right) &&
           point.x <= std::max(area.left, area.right) &&
           point.y >= std::min(area.top, area.bottom) && point.y <= std::max(area.top, area.bottom);
}

TEST(HistoryChart, StaysWithinItsAreaOnTheScreenAndOnThePage) {
    const AthleteHistory history = ThreeRuns();
    const HistoryChart chart = HistoryChartOf(history.runs, {ChartQuantity::kTimeAt, 20});
    const std::vector<std::pair<Rect, Coordinates>> areas = {
        {{8, 4, 700, 220}, Coordinates::kScreenPixels},
        {{0, -220, 1800, -1000}, Coordinates::kPageTenthsOfMm}};
    for (const auto& [area, coordinates] : areas) {
        DisplayList drawing;
        DrawHistoryChart(drawing, chart, area, coordinates);
        int texts = 0;
        for (const DrawOp& op : drawing.ops) {
            if (const auto* line = std::get_if<LineOp>(&op)) {
                EXPECT_TRUE(Inside(line->from, area) && Inside(line->to, area));
            } else if (const auto* text = std::get_if<TextOp>(&op)) {
                ++texts;
                EXPECT_TRUE(Inside({text->box.left, text->box.top}, area) &&
                            Inside({text->box.right, text->box.bottom}, area))
                    << text->text;
            }
        }
        EXPECT_GT(texts, 3);
    }
}

TEST(HistoryPages, TheRankingPageNamesWhatWasRanked) {
    EXPECT_EQ(RankingHeading({30, "2026-01-01", "2026-06-30"}),
              "Ranking at 30 m, from 2026-01-01 to 2026-06-30");
    EXPECT_EQ(RankingHeading({7.5, std::nullopt, "2026-06-30"}), "Ranking at 7.5 m, to 2026-06-30");
    EXPECT_EQ(RankingHeading({30, std::nullopt, std::nullopt}), "Ranking at 30 m");
}

}  // namespace
}  // namespace kd

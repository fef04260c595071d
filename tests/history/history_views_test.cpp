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

// Builds a microphone split run whose path lies inside a register folder, so the tables can show
// the file while keeping the full path.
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
    // b.gate's gate at 30.004 m falls within a centimetre of 30 m. It counts as 30 m in the tables
    // and the chart.
    return {"Kral Peter",
            {Split("a.gate", 1000, {{20, 3.1}, {30, 4.3}}, SprintModel{8.5, 1.2}),
             Split("b.gate", 2000, {{20, 3.0}, {30.004, 4.2}, {40, 5.4}}, SprintModel{8.75, 1.25}),
             shuttle},
            {}};
}

TEST(HistoryTables, DistancesAreNamedInMetresWithTheDecimalsTheyNeed) {
    // A distance gets only the decimals it needs, so 30.0001 is written as "30 m".
    const std::vector<std::pair<double, std::string>> cases = {
        {30, "30 m"}, {7.5, "7.5 m"}, {7.25, "7.25 m"}, {30.0001, "30 m"}};
    for (const auto& [metres, text] : cases) {
        EXPECT_EQ(DistanceHeading(metres), text) << metres;
    }
}

TEST(HistoryTables, TheHistoryListsTheRunsNewestFirstWithAColumnADistance) {
    const RunTable table = HistoryTableOf(ThreeRuns());
    // One time column for each distance any run reached, in increasing order, then the profile's
    // speed and time constant.
    EXPECT_EQ(table.headings,
              (std::vector<std::string>{"Date", "Test", "Start", "20 m (s)", "30 m (s)", "40 m (s)",
                                        "MSS (m/s)", "TAU (s)"}));
    ASSERT_EQ(table.rows.size(), 3u);
    // Skips the date column, whose text depends on the timezone.
    const auto cellsFrom = [&](size_t row) {
        return std::vector<std::string>(table.rows[row].begin() + 1, table.rows[row].end());
    };
    EXPECT_EQ(cellsFrom(0), (std::vector<std::string>{"special-shuttle", "", "", "", "", "", ""}));
    // Times and the time constant get three decimals, the speed two. A distance the run did not
    // reach, such as 40 m for a.gate, is left empty.
    EXPECT_EQ(cellsFrom(1), (std::vector<std::string>{"split", "microphone", "3.000", "4.200",
                                                      "5.400", "8.75", "1.250"}));
    EXPECT_EQ(cellsFrom(2), (std::vector<std::string>{"split", "microphone", "3.100", "4.300", "",
                                                      "8.50", "1.200"}));
    EXPECT_EQ(table.files[2], "/register/Kral_Peter/a.gate");
    // The date cell is LocalDateTimeText with the T made a space and the seconds cut off. For
    // example, "2024-03-05T09:07:03" becomes "2024-03-05 09:07".
    EXPECT_EQ(table.rows[2][0], LocalDateTimeText(1000).replace(10, 1, " ").substr(0, 16));
}

// Two starts: two at the microphone, one flying from the photocell.
Ranking TwoStarts() {
    HistoryRun flying = Split("c.gate", 3000, {});
    flying.startMode = RunStartMode::kPhotocell;
    Ranking ranking;
    ranking.distanceM = 30;
    // Each row gives its rank, its subject text, the name, the birth year, the time and the run.
    // The second subject has no birth year and has quotes in the name.
    ranking.groups = {
        {RunStartMode::kMicrophone,
         {{1, "Kral, Peter (1990)", "Kral, Peter", 1990, 4.2, Split("b.gate", 2000, {})},
          {2, "Novak \"Jan\"", "Novak \"Jan\"", std::nullopt, 4.3, Split("a.gate", 1000, {})}}},
        {RunStartMode::kPhotocell,
         {{1, "Novak \"Jan\"", "Novak \"Jan\"", std::nullopt, 3.8, flying}}}};
    return ranking;
}

TEST(HistoryTables, TheRankingAndItsCsvFollowTheStartsAndQuoteWhatNeedsIt) {
    const RunTable table = RankingTableOf(TwoStarts());
    ASSERT_EQ(table.groups.size(), 2u);
    EXPECT_EQ(table.groups[0].heading, "Start: microphone");
    // firstRow indexes table.rows: the microphone group has two rows, so the photocell group
    // starts at row 2.
    EXPECT_EQ(table.groups[0].firstRow, 0u);
    EXPECT_EQ(table.groups[1].heading, "Start: photocell");
    EXPECT_EQ(table.groups[1].firstRow, 2u);
    EXPECT_EQ(table.files[2], "/register/Kral_Peter/c.gate");
    // Fields holding a comma or a quote are wrapped in quotes, with each inner quote doubled.
    // Lines end with CRLF. An unknown year leaves the Born field empty. Date cells are taken from
    // the table itself, so the test holds in any timezone.
    EXPECT_EQ(RunTableCsv(table),
              "Rank,Subject,Born,Time (s),Date,File,Start\r\n"
              "1,\"Kral, Peter\",1990,4.200," +
                  table.rows[0][4] + ",b.gate,microphone\r\n2,\"Novak \"\"Jan\"\"\",,4.300," +
                  table.rows[1][4] + ",a.gate,microphone\r\n1,\"Novak \"\"Jan\"\"\",,3.800," +
                  table.rows[2][4] + ",c.gate,photocell\r\n");
}

TEST(HistoryChart, EachSeriesMarksItsBestRun) {
    const AthleteHistory history = ThreeRuns();
    std::vector<std::string> names;
    for (const ChartSeries& series : ChartSeriesOf(history.runs)) {
        names.push_back(SeriesName(series));
    }
    // One time series for each distance reached, with 30.004 m merged into 30 m, then speed and
    // time constant. The special shuttle adds no series.
    EXPECT_EQ(names, (std::vector<std::string>{"Time at 20 m (s)", "Time at 30 m (s)",
                                               "Time at 40 m (s)", "MSS (m/s)", "TAU (s)"}));
    struct Case {
        ChartSeries series;
        size_t points;
        size_t best;
        const char* label;
    };
    // The best is the lowest time, the highest speed and the lowest time constant. At 30 m
    // b.gate's 4.2 is point 1. At 40 m only b.gate ran, so its point is 0. Speed 8.75 is point 1.
    // Time constant 1.2 is point 0.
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

// Uses min and max because the page area runs from -220 down to -1000, so its top is larger than
// its bottom.
bool Inside(Point point, const Rect& area) {
    return point.x >= std::min(area.left, area.right) &&
           point.x <= std::max(area.left, area.right) &&
           point.y >= std::min(area.top, area.bottom) && point.y <= std::max(area.top, area.bottom);
}

TEST(HistoryChart, StaysWithinItsAreaOnTheScreenAndOnThePage) {
    const AthleteHistory history = ThreeRuns();
    const HistoryChart chart = HistoryChartOf(history.runs, {ChartQuantity::kTimeAt, 20});
    // The same chart is drawn into a screen area in pixels and into a page area in tenths of a
    // millimetre, where y is negative.
    const std::vector<std::pair<Rect, Coordinates>> areas = {
        {{8, 4, 700, 220}, Coordinates::kScreenPixels},
        {{0, -220, 1800, -1000}, Coordinates::kPageTenthsOfMm}};
    for (const auto& [area, coordinates] : areas) {
        DisplayList drawing;
        DrawHistoryChart(drawing, chart, area, coordinates);
        int texts = 0;
        for (const DrawOp& op : drawing.ops) {
            if (const auto* line = std::get_if<LineOp>(&op)) {
                // Both ends of every line and two opposite corners of every text box must lie in
                // the area. More than three texts shows that the labels were drawn.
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

RankingQuery Between(double distanceM, std::optional<std::string> from,
                     std::optional<std::string> to) {
    RankingQuery query;
    query.distanceM = distanceM;
    query.from = std::move(from);
    query.to = std::move(to);
    return query;
}

TEST(HistoryPages, TheRankingPageNamesWhatWasRanked) {
    RankingQuery everything = Between(30, "2026-01-01", "2026-06-30");
    everything.startMode = RunStartMode::kMicrophoneAndStartBlock;
    everything.sex = 0;
    everything.bornFrom = 2004;
    everything.bornTo = 2006;
    RankingQuery bornTo = Between(30, std::nullopt, std::nullopt);
    bornTo.sex = 1;
    bornTo.bornTo = 2006;
    RankingQuery bornFrom = Between(30, std::nullopt, std::nullopt);
    bornFrom.bornFrom = 2004;
    // The heading names only the filters that are set, in the order dates, start, sex, birth
    // years. Sex 0 reads as female and 1 as male. A range with one end set names only that end.
    const std::vector<std::pair<RankingQuery, std::string>> cases = {
        {Between(30, "2026-01-01", "2026-06-30"), "Ranking at 30 m, from 2026-01-01 to 2026-06-30"},
        {Between(7.5, std::nullopt, "2026-06-30"), "Ranking at 7.5 m, to 2026-06-30"},
        {Between(30, std::nullopt, std::nullopt), "Ranking at 30 m"},
        {everything,
         "Ranking at 30 m, from 2026-01-01 to 2026-06-30, microphone+start-block start, female, "
         "born from 2004 to 2006"},
        {bornTo, "Ranking at 30 m, male, born to 2006"},
        {bornFrom, "Ranking at 30 m, born from 2004"},
    };
    for (const auto& [query, heading] : cases) {
        EXPECT_EQ(RankingHeading(query), heading);
    }
}

std::vector<TextOp> TextsOf(const DisplayList& page) {
    std::vector<TextOp> texts;
    for (const DrawOp& op : page.ops) {
        if (const auto* text = std::get_if<TextOp>(&op)) {
            texts.push_back(*text);
        }
    }
    return texts;
}

TEST(HistoryPages, TheHistoryPageCutsALongNameInTheMiddleToKeepItsBirthYear) {
    const AthleteHistory history = ThreeRuns();
    // A 120-letter name with its year must be cut in the middle. The text is marked elided and
    // keeps its end, so " (1990)" stays visible.
    const std::string subject = std::string(120, 'W') + " (1990)";
    const std::vector<TextOp> texts =
        TextsOf(HistoryPage(subject, HistoryChartOf(history.runs, {ChartQuantity::kTimeAt, 20}),
                            HistoryTableOf(history)));
    const auto heading = std::find_if(texts.begin(), texts.end(),
                                      [&](const TextOp& text) { return text.text == subject; });
    ASSERT_NE(heading, texts.end());
    EXPECT_TRUE(heading->elided && heading->keepsEnd);
}

TEST(HistoryPages, TheRankingPageHeadsEachStartAndGivesEveryColumnHeadingItsRoom) {
    Ranking ranking = TwoStarts();
    // Long texts that would take the whole page if shared out by length alone.
    ranking.groups[0].rows[0].name = std::string(100, 'W');
    ranking.groups[0].rows[0].run.file = std::string(60, 'f') + ".gate";
    const RunTable table = RankingTableOf(ranking);

    const std::vector<TextOp> texts = TextsOf(RankingPage("Ranking at 30 m", table));

    std::vector<std::string> lines;
    for (const TextOp& text : texts) {
        // Texts in large bold at the left margin of 10 are the first column's heading and the
        // heading of each start.
        if (text.box.left == 10 && text.font == FontChoice::kLargeBold) {
            lines.push_back(text.text);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Rank", "Start: microphone", "Start: photocell"}));
    int right = 0;
    for (const std::string& heading : table.headings) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const TextOp& text) {
            return text.text == heading && text.font == FontChoice::kLargeBold;
        });
        ASSERT_NE(found, texts.end()) << heading;
        // A bold letter of the 30-unit font is about 0.6 of its height wide.
        EXPECT_GE(found->box.right - found->box.left, static_cast<int>(heading.size()) * 18)
            << heading;
        right = std::max(right, found->box.right);
    }
    EXPECT_LE(right, 1800);
}

TEST(HistoryChart, ShowsFirstTheTimeAtTheDistanceMostRunsReached) {
    const std::vector<HistoryRun> none;
    // With no runs, the default is series 0.
    EXPECT_EQ(DefaultChartSeries(none, ChartSeriesOf(none)), 0);
    struct Case {
        const char* what;
        std::vector<HistoryRun> runs;
        const char* shown;
    } cases[] = {
        {"the longer of equals: the sprint's own distance",
         {Split("a.gate", 1000, {{20, 3.1}, {30, 4.3}})},
         "Time at 30 m (s)"},
        {"the distance most runs reached",
         {Split("a.gate", 1000, {{20, 3.1}, {30, 4.3}}), Split("b.gate", 2000, {{20, 3.0}})},
         "Time at 20 m (s)"},
    };
    for (const Case& c : cases) {
        const std::vector<ChartSeries> series = ChartSeriesOf(c.runs);
        EXPECT_EQ(SeriesName(series[static_cast<size_t>(DefaultChartSeries(c.runs, series))]),
                  c.shown)
            << c.what;
    }
}

}  // namespace
}  // namespace kd

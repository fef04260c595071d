/*
 * Checks the printed page that PrintPage builds from the app's reports for each view mode, by
 * inspecting the returned DisplayList. The fixture owns an AppState and can load a subject plus
 * equal split entries into its store. Each test fills the report table with the fill functions,
 * selects a view mode and prints. Layout is checked through full-width horizontal rules, text
 * boxes and rectangle counts. Positions are in tenths of a millimetre, with y falling from 0 at
 * the top to negative values down the page.
 */
#include "reports/print_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "display_ops.h"
#include "reports/report_fill.h"
#include "sprint_store.h"

namespace kd {
namespace {

using test::OpsOf;
using test::TextsOf;

// The y values of all horizontal lines across the full page width.
std::vector<int> RulesOf(const DisplayList& page) {
    // Only lines with equal y that span from 0 to kPageWidth, in either direction, count as rules.
    // Sorting in descending order and removing duplicates lists each rule once, from the top down.
    std::vector<int> rules;
    for (const LineOp& line : OpsOf<LineOp>(page)) {
        if (line.from.y == line.to.y && std::min(line.from.x, line.to.x) == 0 &&
            std::max(line.from.x, line.to.x) == kPageWidth) {
            rules.push_back(line.from.y);
        }
    }
    std::sort(rules.begin(), rules.end(), std::greater<>());
    rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
    return rules;
}

// Matches a prefix because some lines, such as "Date: ", carry a value that changes from run to
// run.
bool HasTextStartingWith(const DisplayList& page, const std::string& prefix) {
    const auto texts = TextsOf(page);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.starts_with(prefix); });
}

class PrintPageTest : public ::testing::Test {
  protected:
    // Each entry is 5.0 m in 900 ticks, and RecomputeElapsed derives the elapsed values from them.
    // count must fit the store's entry arrays.
    void LoadSplits(int count) {
        ResultsStore& store = state->store;
        store.testKind = kMicrophoneStart;
        store.timeCount = count;
        for (int entry = 0; entry < count; ++entry) {
            store.segmentDistance[entry] = 5.0f;
            store.segmentTicks[entry] = 900;
        }
        store.RecomputeElapsed(count);
        state->subject.subjectName = "Ann";
        state->subject.subjectComment1 = "windy";
    }

    std::unique_ptr<AppState> state = std::make_unique<AppState>();
};

TEST_F(PrintPageTest, AFiveRowDigitalReportHasItsTableBelowTheHeaderBlock) {
    LoadSplits(5);
    FillDigitalReport(state->report, state->store, state->currentProtocol, "");
    state->viewMode = ViewMode::kDigital;

    const DisplayList page = PrintPage(state->Reports());

    EXPECT_EQ(page.coordinates, Coordinates::kPageTenthsOfMm);
    // The last three rules are at -400, -540 and -940. -540 to -940 covers the five rows at 80
    // each.
    EXPECT_EQ(RulesOf(page), (std::vector<int>{0, -80, -100, -380, -400, -540, -940}));
    EXPECT_TRUE(OpsOf<RectangleOp>(page).empty());
    const auto texts = OpsOf<TextOp>(page);
    EXPECT_EQ(texts.front().text, "KELVO ZIZIV - Digital report");
    EXPECT_EQ(texts.front().font, FontChoice::kLargeBold);
    EXPECT_TRUE(HasTextStartingWith(page, "Name: Ann"));
    EXPECT_TRUE(HasTextStartingWith(page, "Female \u2014 Split times, microphone start"));
    EXPECT_TRUE(HasTextStartingWith(page, "Comment: windy"));
    EXPECT_TRUE(HasTextStartingWith(page, "Date: "));
    // Cell(4, 5) is the last row's elapsed-time cell. Its row starts at -540 - 4 * 80 = -860, and
    // the text box is 60 high inside that 80-high row.
    const auto cell = std::find_if(texts.begin(), texts.end(), [&](const TextOp& op) {
        return op.text == state->report.Cell(4, 5);
    });
    ASSERT_NE(cell, texts.end());
    EXPECT_EQ(cell->box, (Rect{1320, -860, 1560, -920}));
}

TEST_F(PrintPageTest, ATenRowGraphReportHasTheChartAboveItsTable) {
    LoadSplits(10);
    state->viewMode = ViewMode::kGraph;
    FillSplitReport(state->report, state->store, state->currentProtocol);

    const DisplayList page = PrintPage(state->Reports());

    const std::vector<int> rules = RulesOf(page);
    // The rule at -1000 and the table's bottom edge at -1940 pin the chart above the table.
    EXPECT_EQ(rules.back(), -1940);
    EXPECT_NE(std::find(rules.begin(), rules.end(), -1000), rules.end());
    EXPECT_EQ(OpsOf<RectangleOp>(page).size(), 20u);
    EXPECT_TRUE(HasTextStartingWith(page, "KELVO ZIZIV - Graph report"));
    EXPECT_TRUE(HasTextStartingWith(page, "CHECKPOINT (no)"));
}

TEST_F(PrintPageTest, APlayersPageLeavesOutTheNameAndCommentLines) {
    LoadSplits(2);
    // Paired events with valid player names: the header drops the name and comment lines, and the
    // table drops its elapsed columns. Each row is labelled with a player's name.
    state->store.testKind = kPairedEvents;
    state->store.playersTest = true;
    state->store.playerNamesValid = true;
    state->currentProtocol.playerNames[0] = "Ann";
    state->currentProtocol.playerNames[1] = "Ben";
    FillDigitalReport(state->report, state->store, state->currentProtocol, "");
    state->viewMode = ViewMode::kDigital;

    const DisplayList page = PrintPage(state->Reports());

    EXPECT_FALSE(HasTextStartingWith(page, "Name: "));
    EXPECT_FALSE(HasTextStartingWith(page, "Comment: "));
    EXPECT_TRUE(HasTextStartingWith(page, "Date: "));
    EXPECT_TRUE(HasTextStartingWith(page, "\nDISTANCE\n(m)"));
    EXPECT_FALSE(HasTextStartingWith(page, "ELAPSED"));
    EXPECT_TRUE(HasTextStartingWith(page, "Ben"));
}

TEST_F(PrintPageTest, ASpecialShuttlePrintsAllTenColumnsWithinThePage) {
    state->store.testKind = kSpecialShuttle;
    state->store.shuttleRow = 0;
    // A total of 12345 ticks prints as "  12.345" in the last column.
    state->store.shuttleTable[0][kShuttleTotalColumn] = 12345;
    FillDigitalReport(state->report, state->store, state->currentProtocol, "Eve");
    state->viewMode = ViewMode::kDigital;

    const auto columns = PrintedColumnsFor(state->report, 0);
    ASSERT_EQ(columns.size(), specialShuttleColumns.size());
    int width = 0;
    for (const PrintedColumn& column : columns) {
        width += column.width;
    }
    // The printed column widths must add up to exactly one page width. The right edge of the total
    // cell must then land on kPageWidth.
    EXPECT_EQ(width, kPageWidth);
    const auto texts = OpsOf<TextOp>(PrintPage(state->Reports()));
    const auto total = std::find_if(texts.begin(), texts.end(),
                                    [](const TextOp& op) { return op.text == "  12.345"; });
    ASSERT_NE(total, texts.end());
    EXPECT_EQ(total->box.right, kPageWidth);
}

TEST_F(PrintPageTest, ASprintProfilePageHasTheHeadingBandAndStaysOnThePage) {
    test::FillSprintStore(state->store, kMicrophoneStart);
    state->subject.subjectName = "Ann";
    state->viewMode = ViewMode::kSprintProfile;

    const DisplayList page = PrintPage(state->Reports());

    const std::vector<int> rules = RulesOf(page);
    ASSERT_GE(rules.size(), 4u);
    // The title band and the header box give the same first four rules as the digital report.
    EXPECT_EQ(std::vector<int>(rules.begin(), rules.begin() + 4),
              (std::vector<int>{0, -80, -100, -380}));
    EXPECT_EQ(OpsOf<TextOp>(page).front().text, "KELVO ZIZIV - Sprint profile");
    EXPECT_TRUE(HasTextStartingWith(page, "Name: Ann"));
    EXPECT_TRUE(HasTextStartingWith(page, "Date: "));
    EXPECT_TRUE(HasTextStartingWith(page, "MSS"));
    EXPECT_EQ(OpsOf<RectangleOp>(page).size(), 7u);  // six gates and the legend's marker
    // An A4 page's printable area is at least 180 by 270 mm.
    const auto onPage = [](Point p) {
        // Every line end and text box corner must fall inside this area.
        return p.x >= 0 && p.x <= kPageWidth && p.y <= 0 && p.y >= -2700;
    };
    for (const LineOp& line : OpsOf<LineOp>(page)) {
        EXPECT_TRUE(onPage(line.from) && onPage(line.to));
    }
    for (const TextOp& text : OpsOf<TextOp>(page)) {
        EXPECT_TRUE(onPage({text.box.left, text.box.top}) &&
                    onPage({text.box.right, text.box.bottom}))
            << text.text;
    }
}

TEST_F(PrintPageTest, ResultsWithoutAReportPrintTheirDigitalReport) {
    LoadSplits(3);
    // With results present but the report list cleared, the digital report is printed anyway.
    // Three rows end the table at -540 - 3 * 80 = -780.
    state->store.dataPresent = true;
    // After an open the table is empty; after a run it holds the live rows.
    for (const ViewMode mode : {ViewMode::kNothing, ViewMode::kSplitLive}) {
        state->viewMode = mode;
        state->report.ClearReportList();

        const DisplayList page = PrintPage(state->Reports());

        EXPECT_EQ(TextsOf(page).front(), "KELVO ZIZIV - Digital report") << static_cast<int>(mode);
        EXPECT_EQ(RulesOf(page), (std::vector<int>{0, -80, -100, -380, -400, -540, -780}))
            << static_cast<int>(mode);
        EXPECT_TRUE(HasTextStartingWith(page, "Name: Ann")) << static_cast<int>(mode);
    }
}

TEST_F(PrintPageTest, NothingIsPrintedWhileNoReportIsShown) {
    LoadSplits(3);
    FillSplitReport(state->report, state->store, state->currentProtocol);
    // These modes print nothing, even though a split report is filled.
    for (const ViewMode mode :
         {ViewMode::kNothing, ViewMode::kSplitLive, ViewMode::kSpecialShuttleLive}) {
        state->viewMode = mode;
        EXPECT_TRUE(PrintPage(state->Reports()).ops.empty()) << static_cast<int>(mode);
    }
}

}  // namespace
}  // namespace kd

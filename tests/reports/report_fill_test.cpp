/*
 * Checks how FillDigitalReport turns the results store into table rows: the 7-column split layout,
 * the 4-column players layout and the 10-column special shuttle layout, plus the number formatting
 * helpers. Load copies distances and ticks into the store's arrays, sets timeCount to the tick
 * count and recomputes the elapsed values. The table-driven test replaces the store for each case
 * so that no values carry over. Expected cells keep their padding, since each formatter gives
 * fixed-width text.
 */
#include "reports/report_fill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report_rows.h"
#include "reports/report_format.h"

namespace kd {
namespace {

using test::CellsOf;
using test::Rows;

struct SplitCase {
    const char* name;
    int32_t testKind;
    std::vector<float> distances;
    std::vector<int32_t> ticks;  // timeCount is their number
    Rows expected;
};

const std::string kSeg0 = "Start         - Photocell I   ";
const std::string kSeg1 = "Photocell I   - Photocell II  ";
const std::string kSeg2 = "Photocell II  - Photocell III ";

// Worked example: 10 m in 1850 ticks gives 10 * 1000 / 1850 = 5.41 m/s, and 30 m in 4150 ticks
// gives 7.23 m/s. A photocell start skips entry 0. With reaction, entry 0 shows 153 ticks as
// "0.153" and the segments start at entry 1.
std::vector<SplitCase> SplitCases() {
    return {
        {"microphone start",
         kMicrophoneStart,
         {10, 10, 10},
         {1850, 1200, 1100},
         {{kSeg0, " 10.0", "   1.850", "    5.41", "    10.0", "   1.850", "    5.41"},
          {kSeg1, " 10.0", "   1.200", "    8.33", "    20.0", "   3.050", "    6.56"},
          {kSeg2, " 10.0", "   1.100", "    9.09", "    30.0", "   4.150", "    7.23"}}},
        {"photocell start shows entries from 1",
         kPhotocellStart,
         {0, 10, 15},
         {0, 1850, 2000},
         {{kSeg1, " 10.0", "   1.850", "    5.41", "    10.0", "   1.850", "    5.41"},
          {kSeg2, " 15.0", "   2.000", "    7.50", "    25.0", "   3.850", "    6.49"}}},
        {"reaction time shifts the segments by one",
         kMicrophoneWithReaction,
         {20, 10},
         {153, 2500, 1200},
         {{"Reaction time: ", "", "0.153", "", "", "", ""},
          {kSeg0, " 20.0", "   2.500", "    8.00", "    20.0", "   2.500", "    8.00"},
          {kSeg1, " 10.0", "   1.200", "    8.33", "    30.0", "   3.700", "    8.11"}}},
        {"reaction row without any time",
         kMicrophoneWithReaction,
         {20, 10},
         {},
         {{"Reaction time: ", "", "0.000", "", "", "", ""}}},
        {"shuttle run numbers its distances, zero ticks give zero speed",
         kPairedEvents,
         std::vector<float>(kMaxEntries, 20.0f),
         {0, 4000, 0},
         {{"Distance number:   1", " 20.0", "   4.000", "    5.00", "    20.0", "   4.000",
           "    5.00"},
          {"Distance number:   2", " 20.0", "   0.000", "    0.00", "    40.0", "   4.000",
           "   10.00"}}},
    };
}

class ReportFillTest : public ::testing::Test {
  protected:
    // std::copy writes into the store's arrays, so neither vector may be longer than they are.
    void Load(int32_t testKind, const std::vector<float>& distances,
              const std::vector<int32_t>& ticks) {
        store->testKind = testKind;
        std::copy(distances.begin(), distances.end(), store->segmentDistance);
        std::copy(ticks.begin(), ticks.end(), store->segmentTicks);
        store->timeCount = static_cast<int32_t>(ticks.size());
        store->RecomputeElapsed(store->timeCount);
    }

    // Held by unique_ptr so that a case can swap in a fresh store.
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    Protocol protocol;
    ReportTable table;
};

TEST_F(ReportFillTest, SplitReportRowsOfEachKind) {
    for (const SplitCase& c : SplitCases()) {
        SCOPED_TRACE(c.name);
        store = std::make_unique<ResultsStore>();
        Load(c.testKind, c.distances, c.ticks);

        FillDigitalReport(table, *store, protocol, "");

        ASSERT_EQ(table.ColumnCount(), 7);
        EXPECT_EQ(CellsOf(table), c.expected);
    }
}

TEST_F(ReportFillTest, PlayerNamesLabelTheRowsAndHideTheElapsedColumns) {
    Load(kPairedEvents, std::vector<float>(kMaxEntries, 20.0f), {3456, 0});
    store->playerNamesValid = true;
    protocol.playerNames[0] = "Ann";
    protocol.playerNames[1] = "Bob, Jr.";

    store->playersTest = true;
    FillDigitalReport(table, *store, protocol, "");
    EXPECT_EQ(table.ColumnCount(), 4);
    EXPECT_EQ(CellsOf(table), (Rows{{"Ann", " 20.0", "   3.456", "    5.79"},
                                    {"Bob, Jr.", " 20.0", "   0.000", "    0.00"}}));

    // A protocol loaded over split data: the split set, names, no elapsed values.
    store->playersTest = false;
    store->testKind = kMicrophoneStart;
    FillDigitalReport(table, *store, protocol, "");
    EXPECT_EQ(CellsOf(table), (Rows{{"Ann", " 20.0", "   3.456", "    5.79", "", "", ""},
                                    {"Bob, Jr.", " 20.0", "   0.000", "    0.00", "", "", ""}}));
}

TEST_F(ReportFillTest, SpecialShuttleRowsAndTotal) {
    store->testKind = kSpecialShuttle;
    // Each event in row r takes 1000 + 100 * r ticks, and the row total is 7 times that.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < kShuttleEvents; ++column) {
            store->shuttleTable[row][column] = 1000 + 100 * row;
        }
        store->shuttleTable[row][kShuttleTotalColumn] = 7 * (1000 + 100 * row);
    }
    // Builds a row of name, number, kShuttleEvents copies of one event time, then the total.
    const auto row = [](std::string name, std::string number, std::string event,
                        std::string total) {
        std::vector<std::string> cells{std::move(name), std::move(number)};
        cells.insert(cells.end(), kShuttleEvents, event);
        cells.push_back(std::move(total));
        return cells;
    };

    // shuttleRow 2 gives three rows. Only the first carries the name. The totals row sums to 1000
    // + 1100 + 1200 = 3300 and 7000 + 7700 + 8400 = 23100.
    store->shuttleRow = 2;
    FillDigitalReport(table, *store, protocol, "Éva Ågren");
    EXPECT_EQ(table.ColumnCount(), 10);
    EXPECT_EQ(CellsOf(table), (Rows{row("Éva Ågren", "   1", "   1.000", "   7.000"),
                                    row(" ", "   2", "   1.100", "   7.700"),
                                    row(" ", "   3", "   1.200", "   8.400"),
                                    row("", " Total time:", "   3.300", "  23.100")}));

    // With shuttleRow at -1 only the totals row is left, showing zeros.
    store->shuttleRow = -1;
    FillDigitalReport(table, *store, protocol, "Éva Ågren");
    EXPECT_EQ(CellsOf(table), (Rows{row("", " Total time:", "   0.000", "   0.000")}));
}

TEST_F(ReportFillTest, DigitalChoosesSpecialShuttleFirstThenPlayers) {
    struct Case {
        int32_t testKind;
        int32_t playersTest;
        int columns;
    };
    // The special shuttle layout wins whatever playersTest is. Paired events use 4 columns with
    // players and 7 without.
    for (const Case c : {Case{kSpecialShuttle, 1, 10}, Case{kSpecialShuttle, 0, 10},
                         Case{kPairedEvents, 1, 4}, Case{kPairedEvents, 0, 7}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.testKind << " players " << c.playersTest);
        store->testKind = c.testKind;
        store->playersTest = c.playersTest;
        FillDigitalReport(table, *store, protocol, "");
        EXPECT_EQ(table.ColumnCount(), c.columns);
    }
}

TEST_F(ReportFillTest, DigitalTwiceRebuildsTheSameTable) {
    Load(kMicrophoneWithReaction, {20, 10}, {153, 2500, 1200});
    FillDigitalReport(table, *store, protocol, "");
    const Rows first = CellsOf(table);

    FillDigitalReport(table, *store, protocol, "");

    EXPECT_EQ(CellsOf(table), first);
    EXPECT_EQ(table.ColumnCount(), 7);
}

TEST_F(ReportFillTest, DamagedCountsStayInsideTheTables) {
    // More split entries than there are segment names, and a shuttle row past the table.
    Load(kMicrophoneStart, std::vector<float>(kMaxEntries, 5.0f), std::vector<int32_t>(8, 1000));
    // Row 6 has an empty label, yet row 7 still shows its time.
    FillDigitalReport(table, *store, protocol, "");
    ASSERT_EQ(table.RowCount(), 8);
    EXPECT_EQ(table.Cell(6, 0), "");
    EXPECT_EQ(table.Cell(7, 2), "   1.000");

    store->testKind = kSpecialShuttle;
    store->shuttleRow = 40;
    store->shuttleTable[0][0] = INT32_MAX;
    store->shuttleTable[1][0] = INT32_MAX;
    FillDigitalReport(table, *store, protocol, "");
    EXPECT_EQ(table.RowCount(), kShuttleRows + 1);
    // shuttleRow 40 is limited to kShuttleRows rows plus the totals. Two INT32_MAX entries add up
    // to 4294967294 ticks, shown as "4294967.294" without going negative.
    EXPECT_EQ(table.Cell(kShuttleRows, 2), "4294967.294");
}

TEST(ReportFormat, SpeedsAndNumberFormats) {
    // The expected speed is distance * 1000 / ticks, worked in double and then narrowed to float.
    // Zero ticks give 0.
    EXPECT_EQ(SpeedOf(10.0f, 1850), static_cast<float>(10.0 * 1000.0 / 1850));
    EXPECT_EQ(SpeedOf(10.0f, 0), 0.0f);
    EXPECT_EQ(FormatSpeed(SpeedOf(10.0f, 1850)), "    5.41");

    struct Case {
        std::string text;
        std::string expected;
    };
    // Seconds use eight characters with three decimals and may be negative. Reaction time has no
    // padding. Segment distance uses five characters, elapsed distance eight, and the shuttle
    // number four.
    for (const Case& c : {
             Case{FormatSeconds(0), "   0.000"},
             Case{FormatSpeed(SpeedOf(10.0f, 0)), "    0.00"},
             Case{FormatSeconds(-1500), "  -1.500"},
             Case{FormatReactionTime(153), "0.153"},
             Case{FormatReactionTime(12345), "12.345"},
             Case{FormatSegmentDistance(5.0f), "  5.0"},
             Case{FormatElapsedDistance(112.5f), "   112.5"},
             Case{FormatShuttleNumber(10), "  10"},
             Case{FormatDistanceLabel(12), "Distance number:  12"},
         }) {
        EXPECT_EQ(c.text, c.expected);
    }
}

}  // namespace
}  // namespace kd

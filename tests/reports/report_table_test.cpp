/*
 * Checks how ReportTable edits handle out-of-range input, and how its revision counters move,
 * reading contents back through CellsOf.
 */
#include "reports/report_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "report_rows.h"

namespace kd {
namespace {

using test::CellsOf;
using test::Rows;

TEST(ReportTable, RowsGoWhereTheyAreInsertedAndOutsideWritesAreIgnored) {
    ReportTable table;
    table.InsertColumnSet(playersColumns);

    EXPECT_EQ(table.InsertRow(5), 0);  // past the end appends
    table.SetCell(0, 0, "b");
    // Inserting at 0 pushes the earlier row down, so "b" moves to row 1.
    EXPECT_EQ(table.InsertRow(0), 0);
    table.SetCell(0, 0, "a");
    // The players set has four columns, so column 4 is outside the table. Row 2 does not exist
    // yet. Both writes are dropped.
    table.SetCell(0, 4, "no such column");
    table.SetCell(2, 0, "no such row");
    table.InsertRow(2);
    table.SetCell(2, 3, "c");

    EXPECT_EQ(CellsOf(table), (Rows{{"a", "", "", ""}, {"b", "", "", ""}, {"", "", "", "c"}}));
    EXPECT_EQ(table.Cell(-1, 0), "");
    EXPECT_EQ(table.Cell(0, 9), "");

    table.DeleteRow(1);
    table.DeleteRow(7);
    EXPECT_EQ(CellsOf(table), (Rows{{"a", "", "", ""}, {"", "", "", "c"}}));

    // Clearing removes the column set as well as the rows.
    table.ClearReportList();
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
}

TEST(ReportTable, OnlyRowsAppendedAndCellsWrittenKeepTheLayout) {
    ReportTable table;
    table.InsertColumnSet(playersColumns);
    const unsigned layout = table.LayoutRevision();
    table.InsertRow(0);
    table.SetCell(0, 1, "a");
    const unsigned written = table.Revision();
    table.InsertRow(1);
    EXPECT_EQ(table.LayoutRevision(), layout);
    EXPECT_EQ(table.RowRevision(0), written);
    EXPECT_EQ(table.RowRevision(1), table.Revision());
    EXPECT_GT(table.Revision(), written);

    const std::function<void(ReportTable&)> relayouts[] = {
        [](ReportTable& t) { t.InsertRow(0); },
        [](ReportTable& t) { t.DeleteRow(1); },
        [](ReportTable& t) { t.ClearReportList(); },
        [](ReportTable& t) { t.InsertColumnSet(playersColumns); },
    };
    // Each relayout runs on its own copy, so all of them start from the same table and layout
    // revision.
    for (const auto& relayout : relayouts) {
        ReportTable copy = table;
        relayout(copy);
        EXPECT_NE(copy.LayoutRevision(), layout);
    }
}

}  // namespace
}  // namespace kd

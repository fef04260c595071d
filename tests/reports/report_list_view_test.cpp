// The report list follows its table: a live run's rows are inserted as they
// come, and only a new layout starts the list over.
#include "reports/widgets/report_list_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>

#include "reports/report_table.h"

namespace kd {
namespace {

TEST(ReportListView, InsertsAppendedRowsAndResetsOnlyForANewLayout) {
    ReportTable table;
    ReportListView list(table);
    table.InsertColumnSet(playersColumns);
    list.Sync();
    QAbstractItemModel& model = *list.model();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    for (int row = 0; row < 3; ++row) {
        table.SetCell(table.InsertRow(row), 0, "row " + std::to_string(row));
        list.ScrollToRow(row);
    }
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data().toString(), "row 2");

    // A cell written in a row already shown, as a special shuttle's are.
    table.SetCell(1, 2, "   0.400");
    list.Sync();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.index(1, 2).data().toString(), "   0.400");
    EXPECT_EQ(resets.count(), 0);

    table.DeleteRow(0);
    list.Sync();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
}  // namespace kd

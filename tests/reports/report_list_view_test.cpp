// The report list follows its table: a live run's rows are inserted as they
// come, and only a new layout starts the list over.
#include "reports/widgets/report_list_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>
#include <string>

#include "reports/report_table.h"

namespace kd {
namespace {

// Columns are set and synced before the spies connect, so the reset from that first layout is not
// counted.
TEST(ReportListView, InsertsAppendedRowsAndResetsOnlyForANewLayout) {
    ReportTable table;
    ReportListView list(table);
    table.InsertColumnSet(playersColumns);
    list.Sync();
    QAbstractItemModel& model = *list.model();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Rows are appended at the end. No Sync runs in this loop, yet all three inserts are expected
    // to reach the model as rowsInserted signals.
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
    // Only row 1 is reported. An edit in a row that is already shown goes out as dataChanged
    // rather than a reset.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.index(1, 2).data().toString(), "   0.400");
    EXPECT_EQ(resets.count(), 0);

    // Deleting a row changes the layout, and the model answers with one reset instead of a row
    // removal.
    table.DeleteRow(0);
    list.Sync();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

struct PlacementCase {
    const char* what;
    QRect placed;
    QRect room;
    QRect shown;  // null: hidden
};

// Each dimension grows to the room's far edge when that is larger, and never shrinks. A 1900 by
// 1000 room with origin (10,110) gives 1890 by 890. A 300-high room leaves the height at 280,
// because 300 - 110 = 190 is smaller.
TEST(ReportListView, KeepsThePlacementsOriginAndGrowsIntoTheRoomItIsGiven) {
    const QRect live(10, 110, 720, 280);
    const PlacementCase cases[] = {
        {"no room given", live, QRect(), live},
        {"a smaller room", live, QRect(0, 0, 600, 300), live},
        {"a maximised view", live, QRect(0, 0, 1900, 1000), QRect(10, 110, 1890, 890)},
        {"wider only", live, QRect(0, 0, 1000, 300), QRect(10, 110, 990, 280)},
        {"hidden stays hidden", QRect(0, 0, 0, 0), QRect(0, 0, 1900, 1000), QRect()},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTable table;
        QWidget parent;
        auto* list = new ReportListView(table, &parent);
        // isVisible is true only when every ancestor is shown, so the parent is shown before
        // placing.
        parent.show();
        list->SetRoom(c.room);
        list->Place(c.placed.x(), c.placed.y(), c.placed.width(), c.placed.height());
        EXPECT_EQ(list->isVisible(), !c.shown.isNull());
        if (!c.shown.isNull()) {
            EXPECT_EQ(list->geometry(), c.shown);
        }
    }
}

}  // namespace
}  // namespace kd

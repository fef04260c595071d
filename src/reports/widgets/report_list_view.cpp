#include "reports/widgets/report_list_view.h"

#include <algorithm>

#include "reports/widgets/report_header_view.h"
#include "reports/widgets/report_table_model.h"

namespace kd {

ReportListView::ReportListView(const ReportTable& table, QWidget* parent)
    : QTreeView(parent),
      model_(new ReportTableModel(table, this)),
      header_(new ReportHeaderView(this)),
      table_(table) {
    setObjectName(QStringLiteral("reportList"));
    setHeader(header_);
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::NoFocus);  // ESC belongs to the view while a test runs
    header_->setStretchLastSection(false);
    // The column widths were made for a narrow dialog font; a slightly smaller
    // text keeps the 30-character segment labels whole in the first column.
    QFont listFont = font();
    listFont.setPixelSize(11);
    setFont(listFont);
    setTextElideMode(Qt::ElideNone);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ReportListView::Sync() {
    // A reset of the model forgets the widths.
    if (model_->Sync()) {
        for (int column = 0; column < table_.ColumnCount(); ++column) {
            header_->resizeSection(column, table_.Columns()[static_cast<size_t>(column)].width);
        }
    }
}

void ReportListView::ScrollToRow(int row) {
    Sync();
    scrollTo(model_->index(row, 0));
}

void ReportListView::Place(int x, int y, int width, int height) {
    Sync();
    placement_ = QRect(x, y, width, height);
    ApplyPlacement();
}

void ReportListView::SetRoom(const QRect& room) {
    room_ = room;
    ApplyPlacement();
}

void ReportListView::ApplyPlacement() {
    if (placement_.isEmpty()) {
        setGeometry(placement_);
        hide();
        return;
    }
    // A maximised window shows every row and column it has room for instead
    // of scroll bars at the placement's size.
    QRect placed = placement_;
    placed.setRight(std::max(placement_.right(), room_.right()));
    placed.setBottom(std::max(placement_.bottom(), room_.bottom()));
    setGeometry(placed);
    show();
}

}  // namespace kd

/*
 * Serves the cells and column headers of a ReportTable to Qt's item views without copying them,
 * and keeps the row and column counts the views were last told. Sync compares the table's revision
 * counters with the ones seen last, then resets the views, inserts rows or signals changed rows,
 * as the case needs.
 */
#include "reports/widgets/report_table_model.h"

#include <QSize>

namespace kd {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// A flat table: only the invisible root has children, so any valid parent reports none.
int ReportTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return Text(table_.Cell(index.row(), index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        // Labels in the first column read from the left, numbers from the right.
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return Text(table_.Columns()[static_cast<size_t>(section)].header);
    }
    if (role == Qt::SizeHintRole) {
        return QSize(table_.Columns()[static_cast<size_t>(section)].width, 64);
    }
    return {};
}

bool ReportTableModel::Sync() {
    if (table_.Revision() == revision_) {
        return false;
    }
    // A new layout rebuilds everything. The counts change between beginResetModel and
    // endResetModel, so the views never hold a count they were not told of.
    if (table_.LayoutRevision() != layoutRevision_) {
        beginResetModel();
        revision_ = table_.Revision();
        layoutRevision_ = table_.LayoutRevision();
        rows_ = table_.RowCount();
        columns_ = table_.ColumnCount();
        endResetModel();
        return true;
    }
    // Only rows that existed before this call can have changed. Appended rows are announced by the
    // insertion and need no dataChanged.
    const int seenRows = rows_;
    if (table_.RowCount() > rows_) {
        beginInsertRows({}, rows_, table_.RowCount() - 1);
        rows_ = table_.RowCount();
        endInsertRows();
    }
    for (int row = 0; row < seenRows && columns_ > 0; ++row) {
        // A row whose revision is newer than the one last seen changed since the last Sync. For
        // example, with revision_ 5, a row at revision 7 is signalled and one at 5 is not.
        if (table_.RowRevision(row) > revision_) {
            emit dataChanged(index(row, 0), index(row, columns_ - 1));
        }
    }
    revision_ = table_.Revision();
    return false;
}

}  // namespace kd

/*
 * Exposes a ReportTable to Qt views as a flat table whose row and column counts are cached in
 * rows_ and columns_. data returns cell text decoded as UTF-8 plus an alignment, and headerData
 * returns each column's header and width. The cached counts change only in Sync, so callers must
 * call Sync after the table changes.
 */
#include "reports/report_table_model.h"

#include <QSize>

namespace kd {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Only the invisible root has rows; any valid parent has none, which keeps the model a flat table.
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
    // Only horizontal headers exist, and sections outside the cached column count get no data, so
    // Columns() is indexed only below columns_.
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
    // A change in either the revision or the row count causes a reset; if both match, views keep
    // their state and false tells the caller nothing changed.
    if (table_.Revision() == revision_ && table_.RowCount() == rows_) {
        return false;
    }
    // The counts are replaced between begin and end of the reset, so attached views re-query every
    // row and column with the new sizes.
    beginResetModel();
    revision_ = table_.Revision();
    rows_ = table_.RowCount();
    columns_ = table_.ColumnCount();
    endResetModel();
    return true;
}

}  // namespace kd

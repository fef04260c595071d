/*
 * Every change adds one to revision_, and each row keeps the revision of its own last change.
 * ChangeLayout also copies a fresh revision into layoutRevision_ when rows move or columns change.
 */
#include "reports/report_table.h"

#include <algorithm>

namespace kd {

void ReportTable::ClearReportList() {
    rows_.clear();
    columns_.clear();
    ChangeLayout();
}

void ReportTable::InsertColumnSet(ColumnSet set) {
    columns_.insert(columns_.end(), set.begin(), set.end());
    for (auto& row : rows_) {
        // Rows already present are widened to one cell per column.
        row.cells.resize(columns_.size());
    }
    ChangeLayout();
}

int ReportTable::InsertRow(int position) {
    const int index = std::clamp(position, 0, RowCount());
    // Inserting before existing rows shifts them, so it is a layout change. Appending only
    // advances revision_, which the new row takes.
    if (index < RowCount()) {
        ChangeLayout();
    } else {
        ++revision_;
    }
    rows_.insert(rows_.begin() + index, Row{std::vector<std::string>(columns_.size()), revision_});
    return index;
}

void ReportTable::SetCell(int row, int column, std::string text) {
    if (Holds(row, column)) {
        Row& written = rows_[static_cast<size_t>(row)];
        written.cells[static_cast<size_t>(column)] = std::move(text);
        written.revision = ++revision_;
    }
}

void ReportTable::DeleteRow(int row) {
    if (row >= 0 && row < RowCount()) {
        rows_.erase(rows_.begin() + row);
        ChangeLayout();
    }
}

std::string_view ReportTable::Cell(int row, int column) const {
    if (!Holds(row, column)) {
        return {};
    }
    // The view points into the stored text, so it should not be kept across a change to the table.
    return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

unsigned ReportTable::RowRevision(int row) const {
    return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)].revision : 0;
}

bool ReportTable::Holds(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

}  // namespace kd

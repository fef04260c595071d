#include "reports/report_table.h"

#include <algorithm>

namespace kd {

void ReportTable::ClearReportList() {
    rows_.clear();
    columns_.clear();
    ++revision_;
}

void ReportTable::InsertColumnSet(ColumnSet set) {
    columns_.insert(columns_.end(), set.begin(), set.end());
    for (auto& row : rows_) {
        row.resize(columns_.size());
    }
    ++revision_;
}

int ReportTable::InsertRow(int position) {
    const int index = std::clamp(position, 0, RowCount());
    rows_.emplace(rows_.begin() + index, columns_.size());
    ++revision_;
    return index;
}

void ReportTable::SetCell(int row, int column, std::string text) {
    if (Holds(row, column)) {
        rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
        ++revision_;
    }
}

void ReportTable::DeleteRow(int row) {
    if (row >= 0 && row < RowCount()) {
        rows_.erase(rows_.begin() + row);
        ++revision_;
    }
}

std::string_view ReportTable::Cell(int row, int column) const {
    if (!Holds(row, column)) {
        return {};
    }
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool ReportTable::Holds(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

}  // namespace kd

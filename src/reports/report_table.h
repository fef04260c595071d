// The report list's content: a column set and rows of cell texts. It is the
// only holder of report text; the list widget shows it, and the graph, the
// printout and the exports read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_columns.h"

namespace kd {

class ReportTable {
  public:
    // Deletes all rows, then all columns.
    void ClearReportList();
    // Appends the columns of set; used on an empty list.
    void InsertColumnSet(ColumnSet set);

    // Inserts an empty row at position; a position past the end appends,
    // as the list control does. Returns the row's index.
    int InsertRow(int position);
    // Both do nothing outside the table, as the list control does.
    void SetCell(int row, int column, std::string text);
    void DeleteRow(int row);

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<ReportColumn>& Columns() const { return columns_; }
    // Empty outside the table.
    std::string_view Cell(int row, int column) const;
    // Changes with every change of the table, so a widget showing it knows
    // when to look again.
    unsigned Revision() const { return revision_; }

  private:
    bool Holds(int row, int column) const;

    std::vector<ReportColumn> columns_;
    std::vector<std::vector<std::string>> rows_;  // each row has one cell per column
    unsigned revision_ = 0;
};

}  // namespace kd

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
    // Changes when rows move or columns change: with every change except a
    // row appended at the end and a cell written. A widget that has seen this
    // layout needs only the rows added and the rows changed since.
    unsigned LayoutRevision() const { return layoutRevision_; }
    // The revision of the last change to the row: its insertion or a cell
    // written. 0 outside the table.
    unsigned RowRevision(int row) const;

  private:
    struct Row {
        std::vector<std::string> cells;  // one per column
        unsigned revision;
    };

    bool Holds(int row, int column) const;
    void ChangeLayout() { layoutRevision_ = ++revision_; }

    std::vector<ReportColumn> columns_;
    std::vector<Row> rows_;
    unsigned revision_ = 0;
    unsigned layoutRevision_ = 0;
};

}  // namespace kd

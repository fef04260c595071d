// Reads a report table back as rows of cell texts, for comparisons.
#pragma once

#include <string>
#include <vector>

#include "reports/report_table.h"

namespace kd::test {

using Rows = std::vector<std::vector<std::string>>;

inline Rows CellsOf(const ReportTable& table) {
    Rows rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        auto& cells = rows.emplace_back();
        for (int column = 0; column < table.ColumnCount(); ++column) {
            cells.emplace_back(table.Cell(row, column));
        }
    }
    return rows;
}

}  // namespace kd::test

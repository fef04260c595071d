/*
 * Prints a report table as tab-separated lines, one line a row. PrintReportRows passes each row to
 * PrintReportRow, which puts a tab only between cells.
 */
#include "report_printing.h"

#include <ostream>

namespace kd::cli {

void PrintReportRow(const ReportTable& table, int row, std::ostream& out) {
    for (int column = 0; column < table.ColumnCount(); ++column) {
        out << (column ? "\t" : "") << table.Cell(row, column);
    }
    out << "\n";
}

void PrintReportRows(const ReportTable& table, std::ostream& out) {
    for (int row = 0; row < table.RowCount(); ++row) {
        PrintReportRow(table, row, out);
    }
}

}  // namespace kd::cli

// The report table as the command line prints it: one line a row, its cells
// separated by tabs.
#pragma once

#include <iosfwd>

#include "reports/report_table.h"

namespace kd::cli {

void PrintReportRow(const ReportTable& table, int row, std::ostream& out);
void PrintReportRows(const ReportTable& table, std::ostream& out);

}  // namespace kd::cli

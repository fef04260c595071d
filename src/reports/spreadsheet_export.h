// The digital report as an XML spreadsheet (SpreadsheetML 2003): one
// worksheet with the subject, the date, the three header rows and the
// report's cells. Opening it in the spreadsheet program is the window's job.
#pragma once

#include <string>
#include <string_view>

#include "base/prompts.h"
#include "base/results_store.h"
#include "base/subject_info.h"
#include "reports/report_columns.h"
#include "reports/report_table.h"

namespace kd {

// Written into dataFolder, replacing the previous export without asking.
inline constexpr std::string_view kExportFileName = "noname.xml";

// playersColumns for players data, else specialShuttleColumns for kind 5,
// else splitColumns; whatever set the table itself holds.
ColumnSet ExportColumnSet(const ResultsStore& store);

// The whole file: the table's cells under ExportColumnSet, preceded by the
// subject (except for players data) and the start time in local time.
std::string BuildSpreadsheetExport(const ReportTable& table, const ResultsStore& store,
                                   const SubjectInfo& subject);

// Writes BuildSpreadsheetExport to path atomically; "File Save Error" when it cannot.
bool ExportSpreadsheet(const std::string& path, const ReportTable& table, const ResultsStore& store,
                       const SubjectInfo& subject, Prompts& prompts);

}  // namespace kd

// The report as RFC 4180 CSV: one line of column titles, then one line per
// row, with decimal points whatever the locale.
#pragma once

#include <string>
#include <string_view>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "reports/report_sources.h"
#include "reports/report_table.h"

namespace kd {

// The title of a column is its header lines joined by a blank. Cells are
// trimmed; numbers outside the label column get a decimal point. Lines end in CRLF.
// One field of a CSV line, quoted as RFC 4180 asks when it holds a comma, a
// quote or a line break.
void AppendCsvField(std::string& csv, std::string_view field);

std::string BuildReportCsv(const ReportTable& table);

// The facts of the header first, as a line of titles and a line of values
// (name, sex, age, height, weight, test, start, date; a value never given is
// empty), then an empty line and BuildReportCsv of the table.
std::string ReportCsvWithFacts(const ReportSources& sources);

// Writes BuildReportCsv to path, replacing the file atomically; "File Save
// Error" when it cannot.
bool SaveReportCsv(const std::string& path, const ReportTable& table, Prompts& prompts);

// Export CSV of any table: asks for the file, first offered in folder,
// writes csv to it atomically and says in the status line where it went.
// False when the user cancelled or the file could not be written.
bool ExportCsvFile(const std::string& csv, const std::string& folder, FileDialogs& files,
                   Prompts& prompts, StatusLine& status);

}  // namespace kd

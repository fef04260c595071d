// The export bar's "Export xml" and the "Export CSV..." command: the digital
// report written to a file, the spreadsheet one opened at once.
#pragma once

#include <string>

#include "base/file_dialogs.h"
#include "base/file_opener.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "reports/report_sources.h"

namespace kd {

// "noname.xml" in dataFolder.
std::string SpreadsheetExportPath(const std::string& dataFolder);

// Writes the spreadsheet export, replacing the last one, says where in the
// status bar and opens it. Shows "File Save Error" and opens nothing when the
// file cannot be written.
void ExportXml(const ReportSources& sources, const std::string& dataFolder, Prompts& prompts,
               FileOpener& opener, StatusLine& status);

// The run's facts and the digital report as CSV (ReportCsvWithFacts) in a
// file the user chooses, named in the status bar once written; false when
// cancelled or not written.
bool ExportCsv(const ReportSources& sources, const std::string& dataFolder, Prompts& prompts,
               FileDialogs& dialogs, StatusLine& status);

}  // namespace kd

/*
 * Glue for the two export commands. ExportXml writes the spreadsheet to a fixed path in the data
 * folder, names it in the status line, then asks the platform to open it. ExportCsv builds the CSV
 * text from the report sources and hands it on to ExportCsvFile.
 */
#include "reports/export_commands.h"

#include <filesystem>

#include "reports/report_csv.h"
#include "reports/spreadsheet_export.h"

namespace kd {

std::string SpreadsheetExportPath(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / kExportFileName).string();
}

void ExportXml(const ReportSources& sources, const std::string& dataFolder, Prompts& prompts,
               FileOpener& opener, StatusLine& status) {
    const std::string path = SpreadsheetExportPath(dataFolder);
    // When writing fails, nothing is shown in the status line and nothing is opened here.
    if (!ExportSpreadsheet(path, sources.table, sources.store, sources.subject, prompts)) {
        return;
    }
    status.ShowStatus(ExportedTo(path));
    if (!opener.OpenWithDefaultProgram(path)) {
        prompts.ShowMessage("No program is set up to open " + path + ".");
    }
}

bool ExportCsv(const ReportSources& sources, const std::string& dataFolder, Prompts& prompts,
               FileDialogs& dialogs, StatusLine& status) {
    return ExportCsvFile(ReportCsvWithFacts(sources), dataFolder, dialogs, prompts, status);
}

}  // namespace kd

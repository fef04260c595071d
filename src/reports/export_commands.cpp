#include "protocol/export_commands.h"

#include <filesystem>

#include "protocol/spreadsheet_export.h"
#include "reports/report_csv.h"

namespace kd {

namespace {

constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv||";
constexpr const char* kCsvExtension = ".csv";

}  // namespace

std::string SpreadsheetExportPath(const std::string& dataFolder) {
    return (std::filesystem::path(dataFolder) / kExportFileName).string();
}

void ExportXml(const ReportSources& sources, const std::string& dataFolder, Prompts& prompts,
               FileOpener& opener, StatusLine& status) {
    const std::string path = SpreadsheetExportPath(dataFolder);
    if (!ExportSpreadsheet(path, sources.table, sources.store, sources.subject, prompts)) {
        return;
    }
    status.ShowStatus(ExportedTo(path));
    if (!opener.OpenWithDefaultProgram(path)) {
        prompts.ShowMessage("No program is set up to open " + path + ".");
    }
}

bool ExportCsv(const ReportTable& table, const std::string& dataFolder, Prompts& prompts,
               FileDialogs& dialogs, StatusLine& status) {
    FileDialogRequest request;
    request.filter = kCsvFilter;
    request.initialFolder = dataFolder;
    request.defaultExtension = kCsvExtension;
    const auto path = dialogs.AskSaveFileName(request);
    if (!path || !SaveReportCsv(*path, table, prompts)) {
        return false;
    }
    status.ShowStatus(ExportedTo(*path));
    return true;
}

}  // namespace kd

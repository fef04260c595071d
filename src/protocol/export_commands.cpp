/*
 * Implements the two export commands on AppState. ExportXml writes the spreadsheet to a fixed name
 * in the data folder through ExportSpreadsheet and opens it with the FileOpener only when writing
 * succeeded. ExportCsv asks for a save path through FileDialogs and writes the report CSV there.
 */
#include "protocol/export_commands.h"

#include <filesystem>

#include "protocol/spreadsheet_export.h"
#include "reports/report_csv.h"

namespace kd {

namespace {

// Pipe-separated filter ending in a double pipe, passed as is to the file dialog.
constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv||";
constexpr const char* kCsvExtension = ".csv";

}  // namespace

std::string SpreadsheetExportPath(const ProgramFolders& folders) {
    return (std::filesystem::path(folders.dataFolder) / kExportFileName).string();
}

void ExportXml(const AppState& state, Prompts& prompts, FileOpener& opener) {
    const std::string path = SpreadsheetExportPath(state.folders);
    if (!ExportSpreadsheet(path, state.report, state.store, state.subject, prompts)) {
        return;
    }
    if (!opener.OpenWithDefaultProgram(path)) {
        prompts.ShowMessage("No program is set up to open " + path + ".");
    }
}

bool ExportCsv(const AppState& state, Prompts& prompts, FileDialogs& dialogs) {
    FileDialogRequest request;
    request.filter = kCsvFilter;
    request.initialFolder = state.folders.dataFolder;
    request.defaultExtension = kCsvExtension;
    const auto path = dialogs.AskSaveFileName(request);
    return path && SaveReportCsv(*path, state.report, prompts);
}

}  // namespace kd

// The export bar's "Export xml" and the "Export CSV..." command: the digital
// report written to a file, the spreadsheet one opened at once.
#pragma once

#include <string>

#include "app/app_state.h"
#include "app/file_dialogs.h"
#include "app/prompts.h"

namespace kd {

// Opens a file with the desktop's default program for its type.
class FileOpener {
  public:
    virtual ~FileOpener() = default;
    // False when no program handles the file.
    virtual bool OpenWithDefaultProgram(const std::string& path) = 0;
};

// "noname.xml" in dataFolder.
std::string SpreadsheetExportPath(const ProgramFolders& folders);

// Writes the spreadsheet export, replacing the last one, and opens it. Shows
// "File Save Error" and opens nothing when the file cannot be written.
void ExportXml(const AppState& state, Prompts& prompts, FileOpener& opener);

// The digital report as CSV in a file the user chooses; false when cancelled or not written.
bool ExportCsv(const AppState& state, Prompts& prompts, FileDialogs& dialogs);

}  // namespace kd

// The process-wide records that live from start to exit: the results store,
// the subject, the current protocol, the graph scales, the report table, the
// folders and the file names the commands remember. Core flows and widgets
// all work on the one instance the application owns.
#pragma once

#include <memory>
#include <string>

#include "app/program_folders.h"
#include "base/protocol.h"
#include "base/results_store.h"
#include "base/settings.h"
#include "base/subject_info.h"
#include "measure/run_records.h"
#include "protocol/protocol_commands.h"
#include "reports/graph_setup.h"
#include "reports/report_sources.h"
#include "reports/report_table.h"
#include "reports/view_mode.h"

namespace kd {

struct AppState {
    ResultsStore store;
    SubjectInfo subject;
    Protocol currentProtocol;
    GraphSetup graph;
    ReportTable report;
    ProgramFolders folders;
    std::string currentDataPath;      // the file the results held were last read from or saved to
    std::string commandLineFileName;  // proposed name of the Save dialog
    std::string configurationOnDisk;  // the configuration file's bytes as last read or written
    ViewMode viewMode = ViewMode::kNothing;
    // A fixed switch of the program; tests turn it off to reach the built-in
    // subject dialog.
    bool subjectRegisterInUse = true;
    // The window keeps them in its settings file; elsewhere they last one run.
    std::shared_ptr<Settings> settings = std::make_shared<MemorySettings>();

    ReportSources Reports() const {
        return {store, subject, currentProtocol, graph, report, viewMode};
    }
    RunRecords Runs() {
        return {store, currentProtocol, report, viewMode, folders.programFolder, *settings};
    }
    ProtocolRecords Protocols() {
        return {currentProtocol, store, folders.programFolder, *settings};
    }
};

}  // namespace kd

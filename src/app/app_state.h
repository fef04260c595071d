// The process-wide records that live from start to exit: the results store,
// the subject, the current protocol, the graph scales, the report table, the
// folders and the file names the commands remember. Core flows and widgets
// all work on the one instance the application owns.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "app/subject_info.h"
#include "measure/results_store.h"
#include "protocol/protocol.h"
#include "reports/graph_setup.h"
#include "reports/report_table.h"

namespace kd {

// What the view shows.
enum ViewMode : int {
    kViewNothing = 0,
    kViewShuttleLive = 1,
    kViewSplitLive = 2,
    kViewSpecialShuttleLive = 3,
    kViewPlayersLive = 4,
    kViewDigital = 5,
    kViewGraph = 6,
    kViewSprintProfile = 7,
};

struct AppState {
    ResultsStore store;
    SubjectInfo subject;
    Protocol currentProtocol;
    GraphSetup graph;
    ReportTable report;
    ProgramFolders folders;
    std::string currentDataPath;      // the last file an open command chose
    std::string commandLineFileName;  // proposed name of the Save dialog
    int viewMode = kViewNothing;
    // A fixed switch of the program; tests turn it off to reach the built-in
    // subject dialog.
    bool subjectRegisterInUse = true;
};

}  // namespace kd

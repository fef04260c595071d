// The records a run works on. The application owns them; the run controller
// and its test commands see nothing else of the program's state.
#pragma once

#include <string>

#include "base/protocol.h"
#include "base/results_store.h"
#include "base/settings.h"
#include "reports/report_table.h"
#include "reports/view_mode.h"

namespace kd {

struct RunRecords {
    ResultsStore& store;
    Protocol& protocol;  // the players test's; its dialog may load another
    ReportTable& report;
    ViewMode& viewMode;
    const std::string& programFolder;  // where protocol files are offered
    Settings& settings;                // what the players test's dialog remembers
};

}  // namespace kd

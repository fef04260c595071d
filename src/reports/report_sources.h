// The records a report page is made from. The application owns them; the
// page, the printer and the sprint profile read them through these
// references, so that a report sees nothing else of the program's state.
#pragma once

#include "base/protocol.h"
#include "base/results_store.h"
#include "base/subject_info.h"
#include "reports/graph_setup.h"
#include "reports/report_table.h"
#include "reports/view_mode.h"

namespace kd {

struct ReportSources {
    const ResultsStore& store;
    const SubjectInfo& subject;
    const Protocol& protocol;
    const GraphSetup& graph;
    const ReportTable& table;
    const ViewMode& viewMode;
};

}  // namespace kd

// The records a data file is read into and written from. The application owns
// them; a format sees nothing else of the program's state.
#pragma once

#include "base/protocol.h"
#include "base/results_store.h"
#include "base/subject_info.h"

namespace kd {

struct DataRecords {
    ResultsStore& store;
    SubjectInfo& subject;
    Protocol& protocol;  // only players data carry one
};

}  // namespace kd

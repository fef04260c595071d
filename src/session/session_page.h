// The printed page of a testing day, in tenths of a millimetre with y upward,
// as the report pages are drawn: the title, the test, and the session table
// with its personal bests and the trial up next marked.
#pragma once

#include <string>

#include "reports/display_list.h"
#include "session/session_table.h"

namespace kd {

// heading: what was tested and when, e.g. SessionTestDescription and the date.
DisplayList SessionPage(const std::string& heading, const SessionTable& table);

}  // namespace kd

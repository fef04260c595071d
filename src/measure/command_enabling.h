// Which commands the menus and the toolbar offer: while a measurement runs
// only the run itself goes on.
#pragma once

#include "measure/results_store.h"

namespace kd {

bool IsCommandEnabled(const ResultsStore& store, int id);

}  // namespace kd

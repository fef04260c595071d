// Fills the report table from the results store: the row rules of each kind
// of test, shared by the live list and the digital report.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/protocol.h"
#include "base/results_store.h"
#include "reports/report_table.h"

namespace kd {

// -1 when entry 0 holds the reaction time (kind 4), so that entry e shows the
// segment at e - 1; 0 for every other kind.
int SplitDistanceOffset(int32_t testKind);

// Inserts row `row` for entry `entry` of the store. Player names come from
// protocol while playerNamesValid is set.
void AddSplitRow(ReportTable& table, const ResultsStore& store, const Protocol& protocol, int row,
                 int entry, int distanceOffset);

// Inserts special-shuttle row `row`: the name (UTF-8) in row 0 only, then the
// shuttle number.
void AddShuttleRow(ReportTable& table, int row, std::string_view name);

// Writes shuttleTable[row][column] into list column column + 2.
void SetShuttleCell(ReportTable& table, const ResultsStore& store, int row, int column);

// Each inserts its column set and all its rows; the table is cleared first by the caller.
void FillSplitReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol);
void FillPlayersReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol);
// athleteName is specialShuttleActive.athleteName, already converted to UTF-8.
void FillSpecialShuttleReport(ReportTable& table, const ResultsStore& store,
                              std::string_view athleteName);

// What the Digital command shows: clears the table, then the special-shuttle
// report for kind 5, else the players report for players data, else the split report.
void FillDigitalReport(ReportTable& table, const ResultsStore& store, const Protocol& protocol,
                       std::string_view athleteName);

}  // namespace kd

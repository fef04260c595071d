// The printed pages of an athlete's history and of the squad's ranking, in
// tenths of a millimetre with y upward, as the report pages are drawn.
#pragma once

#include <string>

#include "history/history_chart.h"
#include "history/history_tables.h"
#include "reports/display_list.h"

namespace kd {

// The title, the subject, the chart and as many rows of the table as the page holds.
DisplayList HistoryPage(const std::string& subject, const HistoryChart& chart,
                        const RunTable& table);

// The title, what was ranked and as many rows of the table, with their
// groups' headings, as the page holds.
DisplayList RankingPage(const std::string& heading, const RunTable& table);

// "Ranking at 30 m", followed by what the query chose: ", from 2026-01-01
// to 2026-12-31, microphone start, female, born from 2004 to 2006".
std::string RankingHeading(const RankingQuery& query);

}  // namespace kd

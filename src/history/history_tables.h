// The athlete's runs and the squad's ranking as tables of text, one row a
// run: what the windows list, the printed pages show and the CSV files hold.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/file_dialogs.h"
#include "base/prompts.h"
#include "base/status_line.h"
#include "history/athlete_history.h"

namespace kd {

// A heading within the rows, as each start of the ranking has.
struct RunTableGroup {
    std::string heading;
    size_t firstRow = 0;
};

struct RunTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // one cell a heading
    std::vector<std::filesystem::path> files;    // the run of each row
    std::vector<RunTableGroup> groups;           // in the rows' order; none in the history
};

// The distances at which any run has a gate, shortest first; distances
// within 0.01 m count as one.
std::vector<double> DistancesOf(std::span<const HistoryRun> runs);

// "30 m", "7.5 m"
std::string DistanceHeading(double metres);
// Three decimals with a decimal point, whatever the locale.
std::string TimeCell(double seconds);

// Newest first: date, test, start, the elapsed time at each distance, MSS
// and TAU.
RunTable HistoryTableOf(const AthleteHistory& history);

// Rank, subject, birth year, time, date, file, start; a group a start. The
// birth year has a column of its own so that a long name never cuts it off.
RunTable RankingTableOf(const Ranking& ranking);

// RFC 4180: the headings, then the rows, lines ending in CRLF. The start
// column names each row's group, so the groups need no lines of their own.
std::string RunTableCsv(const RunTable& table);

// Asks for a CSV file, first offered in folder, and writes the table to it,
// replacing the file atomically; "File Save Error" when it cannot. True when
// the file was written, and then the status line says where.
bool ExportRunTableCsv(const RunTable& table, const std::string& folder, FileDialogs& files,
                       Prompts& prompts, StatusLine& status);

}  // namespace kd

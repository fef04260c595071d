/*
 * Turns an athlete's runs and a squad's ranking into tables of text cells, and a table into CSV.
 * The history table gets one time column for each distinct gate distance found across all runs,
 * and lists the runs in the reverse of history.runs' order. The ranking table flattens the groups
 * and records each group's heading with the index of its first row. Both push one path onto files
 * per row, so files[i] is the run of rows[i].
 */
#include "history/history_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "datafiles/atomic_file.h"
#include "datafiles/file_messages.h"
#include "reports/report_csv.h"

namespace kd {

namespace {

// std::to_chars ignores the locale, so the separator is always a point; a value too long for 32
// chars, such as 1e40 with three decimals (45 characters), gives an empty string.
std::string Fixed(double value, int decimals) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// "YYYY-MM-DD HH:MM": the minute tells two runs of a day apart.
std::string DateCell(int64_t start) {
    // Keeps the first 16 characters, dropping the seconds and anything after, and turns the T
    // between date and time into a space.
    std::string text = LocalDateTimeText(start).substr(0, 16);
    std::replace(text.begin(), text.end(), 'T', ' ');
    return text;
}

std::string StartCell(const HistoryRun& run) {
    return run.startMode ? RunStartModeName(*run.startMode) : "";
}

const RunGate* GateAt(const HistoryRun& run, double distanceM) {
    const auto found = std::find_if(run.gates.begin(), run.gates.end(), [&](const RunGate& gate) {
        return SameDistance(gate.distanceM, distanceM);
    });
    return found == run.gates.end() ? nullptr : &*found;
}

void AppendLine(std::string& csv, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            csv += ',';
        }
        AppendCsvField(csv, fields[i]);
    }
    csv += "\r\n";
}

}  // namespace

// Sorting first lets each distance be compared only with the last one kept: with a 0.01 m
// tolerance, 29.995, 30.0 and 30.008 give 29.995 and 30.008, because 30.008 is 0.013 above the
// last kept. No gates give an empty list.
std::vector<double> DistancesOf(std::span<const HistoryRun> runs) {
    std::vector<double> all;
    for (const HistoryRun& run : runs) {
        for (const RunGate& gate : run.gates) {
            all.push_back(gate.distanceM);
        }
    }
    std::sort(all.begin(), all.end());
    std::vector<double> distinct;
    for (const double distance : all) {
        if (distinct.empty() || distance - distinct.back() > kSameDistanceM) {
            distinct.push_back(distance);
        }
    }
    return distinct;
}

std::string DistanceHeading(double metres) {
    // Two decimals, then trailing zeros and a bare point are cut: 300 gives 300.00, then 300.,
    // then 300; 7.5 gives 7.50, then 7.5.
    std::string text = Fixed(metres, 2);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text + " m";
}

std::string TimeCell(double seconds) {
    return Fixed(seconds, 3);
}

RunTable HistoryTableOf(const AthleteHistory& history) {
    const std::vector<double> distances = DistancesOf(history.runs);
    RunTable table;
    table.headings = {"Date", "Test", "Start"};
    for (const double distance : distances) {
        table.headings.push_back(DistanceHeading(distance) + " (s)");
    }
    table.headings.push_back("MSS (m/s)");
    table.headings.push_back("TAU (s)");
    for (auto run = history.runs.rbegin(); run != history.runs.rend(); ++run) {
        std::vector<std::string> row{DateCell(run->start), RunTestName(run->test), StartCell(*run)};
        for (const double distance : distances) {
            // A missing gate or a missing profile gives an empty cell, so each row has as many
            // cells as there are headings.
            const RunGate* gate = GateAt(*run, distance);
            row.push_back(gate != nullptr ? TimeCell(gate->timeS) : "");
        }
        row.push_back(run->profile ? Fixed(run->profile->maxSpeed, 2) : "");
        row.push_back(run->profile ? Fixed(run->profile->timeConstant, 3) : "");
        table.rows.push_back(std::move(row));
        table.files.push_back(run->path);
    }
    return table;
}

RunTable RankingTableOf(const Ranking& ranking) {
    RunTable table;
    table.headings = {"Rank", "Subject", "Born", "Time (s)", "Date", "File", "Start"};
    for (const RankingGroup& group : ranking.groups) {
        // firstRow is the number of rows before this group's rows, so a group with no rows shares
        // its firstRow with the next group.
        table.groups.push_back({RankingGroupHeading(group.startMode), table.rows.size()});
        for (const RankingRow& row : group.rows) {
            table.rows.push_back({std::to_string(row.rank), row.name,
                                  row.birthYear ? std::to_string(*row.birthYear) : "",
                                  TimeCell(row.timeS), DateCell(row.run.start), row.run.file,
                                  StartCell(row.run)});
            table.files.push_back(row.run.path);
        }
    }
    return table;
}

// Groups are not written; only the headings line and one line per row.
std::string RunTableCsv(const RunTable& table) {
    std::string csv;
    AppendLine(csv, table.headings);
    for (const auto& row : table.rows) {
        AppendLine(csv, row);
    }
    return csv;
}

bool ExportRunTableCsv(const RunTable& table, const std::string& folder, FileDialogs& files,
                       Prompts& prompts, StatusLine& status) {
    return ExportCsvFile(RunTableCsv(table), folder, files, prompts, status);
}

}  // namespace kd

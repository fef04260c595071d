// report, export and csv: a data file read as the Open commands read it and
// reported as the Digital command shows it.
#include <ostream>

#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "app/file_commands.h"
#include "data_file_reading.h"
#include "datafiles/athlete_name.h"
#include "protocol/spreadsheet_export.h"
#include "report_printing.h"
#include "reports/report_csv.h"
#include "reports/report_fill.h"
#include "reports/report_table.h"

namespace kd::cli {

namespace {

struct LoadedReport {
    LoadedTest test;
    ReportTable table;
};

// Parses "COMMAND FILE [OUT]", reads FILE and fills the report. Returns an
// exit code, or -1 when the report is ready.
int LoadReport(const char* name, const char* usage, size_t positionals,
               std::span<const std::string> args, Streams streams, LoadedReport& report,
               std::vector<std::string>& paths) {
    ArgumentParser parser(usage);
    if (const auto exit = ParseCommandArguments(parser, name, args, streams)) {
        return *exit;
    }
    paths = parser.Positionals();
    if (paths.size() != positionals) {
        return ReportUsageError(parser, name, "wrong number of arguments", streams);
    }
    const DataFileFormat* format = FormatOfPath(paths[0]);
    if (format == nullptr) {
        return ReportUsageError(parser, name, kDataFileExtensionError, streams);
    }
    ErrorStreamPrompts prompts(streams.err);
    if (!LoadDataFile(*format, paths[0], report.test.Target(), prompts)) {
        return kExitFailure;
    }
    const LoadedTest& test = report.test;
    FillDigitalReport(report.table, *test.store, test.protocol,
                      AthleteNameUtf8(test.store->specialShuttleActive));
    return -1;
}

constexpr const char* kReportUsage =
    "kelvo-davod-cli report FILE\n\n"
    "Prints the digital report of a data file (.gate, .gate2 or .gate3): one line a row,\n"
    "its cells as the report list holds them, separated by tabs.";
constexpr const char* kExportUsage =
    "kelvo-davod-cli export FILE OUT\n\n"
    "Writes the digital report of a data file to OUT as the \"Export xml\" button does.";
constexpr const char* kCsvUsage =
    "kelvo-davod-cli csv FILE OUT\n\n"
    "Writes the digital report of a data file to OUT as CSV (RFC 4180, decimal points).";

}  // namespace

int RunReportCommand(std::span<const std::string> args, Streams streams) {
    LoadedReport report;
    std::vector<std::string> paths;
    if (const int code = LoadReport("report", kReportUsage, 1, args, streams, report, paths);
        code >= 0) {
        return code;
    }
    PrintReportRows(report.table, streams.out);
    return kExitSuccess;
}

int RunExportCommand(std::span<const std::string> args, Streams streams) {
    LoadedReport report;
    std::vector<std::string> paths;
    if (const int code = LoadReport("export", kExportUsage, 2, args, streams, report, paths);
        code >= 0) {
        return code;
    }
    ErrorStreamPrompts prompts(streams.err);
    return ExportSpreadsheet(paths[1], report.table, *report.test.store, report.test.subject,
                             prompts)
               ? kExitSuccess
               : kExitFailure;
}

int RunCsvCommand(std::span<const std::string> args, Streams streams) {
    LoadedReport report;
    std::vector<std::string> paths;
    if (const int code = LoadReport("csv", kCsvUsage, 2, args, streams, report, paths); code >= 0) {
        return code;
    }
    ErrorStreamPrompts prompts(streams.err);
    return SaveReportCsv(paths[1], report.table, prompts) ? kExitSuccess : kExitFailure;
}

}  // namespace kd::cli

// report, export and csv: a data file read as the Open commands read it and
// reported as the Digital command shows it.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "command_files.h"
#include "command_help.h"
#include "commands.h"
#include "data_file_reading.h"
#include "datafiles/athlete_name.h"
#include "report_printing.h"
#include "reports/report_csv.h"
#include "reports/report_fill.h"
#include "reports/report_table.h"
#include "reports/spreadsheet_export.h"

namespace kd::cli {

namespace {

// Keeps the read test and its filled table together, so that output gets both in one object.
struct LoadedReport {
    LoadedTest test;
    ReportTable table;
};

// What a command does with the report of FILE; paths are FILE [OUT].
using ReportOutput = int (*)(const LoadedReport& report, const std::vector<std::string>& paths,
                             Streams streams);

// Defines "COMMAND FILE [OUT]": reads FILE, fills its report and hands it to
// output. OUT is checked first, so that nothing is read for an answer that
// cannot be written.
CommandRun DefineReportOutput(CLI::App& command, const char* usage, size_t positionals,
                              ReportOutput output) {
    SetHelp(command, usage);
    auto paths = std::make_shared<std::vector<std::string>>();
    command.add_option("positionals", *paths);
    // The paths, the count and output are captured by value. The command is captured by reference,
    // so it must outlive the run.
    return [&command, paths, positionals, output](Streams streams) {
        // Each command takes a fixed number of paths: one for report, two for export and csv.
        if (paths->size() != positionals) {
            return ReportUsageError(command, "wrong number of arguments", streams);
        }
        // The format is chosen from FILE's extension alone. An unknown one is a usage error before
        // any file is touched.
        const DataFileFormat* format = FormatOfPath(paths->front());
        if (format == nullptr) {
            return ReportUsageError(command, kDataFileExtensionError, streams);
        }
        // Only commands with two paths have an OUT to check.
        if (positionals == 2 &&
            !CheckOutput(command.get_name(), paths->front(), paths->back(), streams.err)) {
            return kExitFailure;
        }
        LoadedReport report;
        if (!ReadTestFile(command.get_name(), *format, paths->front(), report.test.Target(),
                          streams.err)) {
            return kExitFailure;
        }
        const LoadedTest& test = report.test;
        // The table is filled the same way for all three commands; only output differs.
        FillDigitalReport(report.table, *test.store, test.protocol,
                          AthleteNameUtf8(test.store->specialShuttleActive));
        return output(report, *paths, streams);
    };
}

constexpr const char* kReportUsage =
    "kelvo-davod-cli report FILE\n\n"
    "Prints the digital report of a data file (.gate, .gate2 or .gate3): one line a row,\n"
    "its cells as the report list holds them, separated by tabs.";
constexpr const char* kExportUsage =
    "kelvo-davod-cli export FILE OUT\n\n"
    "Writes the digital report of a data file to OUT ('-' for standard output) as the\n"
    "\"Export xml\" button does.";
constexpr const char* kCsvUsage =
    "kelvo-davod-cli csv FILE OUT\n\n"
    "Writes the digital report of a data file to OUT ('-' for standard output) as CSV\n"
    "(RFC 4180, decimal points).";

// The paths are not used, because the report always goes to standard output.
int PrintReport(const LoadedReport& report, const std::vector<std::string>&, Streams streams) {
    PrintReportRows(report.table, streams.out);
    return kExitSuccess;
}

// paths[1] is OUT; DefineReportOutput has already made sure there are exactly two paths.
int ExportReport(const LoadedReport& report, const std::vector<std::string>& paths,
                 Streams streams) {
    // Unlike csv, the export also reads the store and the subject, not only the table.
    const std::string content =
        BuildSpreadsheetExport(report.table, *report.test.store, report.test.subject);
    return WriteOutput("export", paths[1], content, streams) ? kExitSuccess : kExitFailure;
}

int SaveCsv(const LoadedReport& report, const std::vector<std::string>& paths, Streams streams) {
    return WriteOutput("csv", paths[1], BuildReportCsv(report.table), streams) ? kExitSuccess
                                                                               : kExitFailure;
}

}  // namespace

CommandRun DefineReportCommand(CLI::App& command) {
    return DefineReportOutput(command, kReportUsage, 1, PrintReport);
}

CommandRun DefineExportCommand(CLI::App& command) {
    return DefineReportOutput(command, kExportUsage, 2, ExportReport);
}

CommandRun DefineCsvCommand(CLI::App& command) {
    return DefineReportOutput(command, kCsvUsage, 2, SaveCsv);
}

}  // namespace kd::cli

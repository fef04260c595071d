// report, export and csv: a data file read as the Open commands read it and
// reported as the Digital command shows it.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "command_help.h"
#include "commands.h"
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

// What a command does with the report of FILE; paths are FILE [OUT].
using ReportOutput = int (*)(const LoadedReport& report, const std::vector<std::string>& paths,
                             Streams streams);

// Defines "COMMAND FILE [OUT]": reads FILE, fills its report and hands it to output.
CommandRun DefineReportOutput(CLI::App& command, const char* usage, size_t positionals,
                              ReportOutput output) {
    SetHelp(command, usage);
    auto paths = std::make_shared<std::vector<std::string>>();
    command.add_option("positionals", *paths);
    return [&command, paths, positionals, output](Streams streams) {
        if (paths->size() != positionals) {
            return ReportUsageError(command, "wrong number of arguments", streams);
        }
        const DataFileFormat* format = FormatOfPath(paths->front());
        if (format == nullptr) {
            return ReportUsageError(command, kDataFileExtensionError, streams);
        }
        LoadedReport report;
        ErrorStreamPrompts prompts(streams.err);
        if (!LoadDataFile(*format, paths->front(), report.test.Target(), prompts)) {
            return kExitFailure;
        }
        const LoadedTest& test = report.test;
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
    "Writes the digital report of a data file to OUT as the \"Export xml\" button does.";
constexpr const char* kCsvUsage =
    "kelvo-davod-cli csv FILE OUT\n\n"
    "Writes the digital report of a data file to OUT as CSV (RFC 4180, decimal points).";

int PrintReport(const LoadedReport& report, const std::vector<std::string>&, Streams streams) {
    PrintReportRows(report.table, streams.out);
    return kExitSuccess;
}

int ExportReport(const LoadedReport& report, const std::vector<std::string>& paths,
                 Streams streams) {
    ErrorStreamPrompts prompts(streams.err);
    return ExportSpreadsheet(paths[1], report.table, *report.test.store, report.test.subject,
                             prompts)
               ? kExitSuccess
               : kExitFailure;
}

int SaveCsv(const LoadedReport& report, const std::vector<std::string>& paths, Streams streams) {
    ErrorStreamPrompts prompts(streams.err);
    return SaveReportCsv(paths[1], report.table, prompts) ? kExitSuccess : kExitFailure;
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

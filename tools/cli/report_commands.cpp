// report, export and csv: a data file read as the Open commands read it and
// reported as the Digital command shows it.
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/prompts.h"
#include "app/subject_info.h"
#include "argument_parser.h"
#include "command_arguments.h"
#include "commands.h"
#include "datafiles/athlete_name.h"
#include "datafiles/players_data_file.h"
#include "datafiles/special_shuttle_data_file.h"
#include "datafiles/standard_data_file.h"
#include "measure/results_store.h"
#include "protocol/protocol.h"
#include "protocol/spreadsheet_export.h"
#include "report_printing.h"
#include "reports/report_csv.h"
#include "reports/report_fill.h"
#include "reports/report_table.h"

namespace kd::cli {

namespace {

// The program's messages go to standard error; nothing here asks a question.
class ErrorStreamPrompts : public Prompts {
  public:
    explicit ErrorStreamPrompts(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text, MessageIcon) override { err_ << text << "\n"; }
    bool AskYesNo(const std::string& question) override {
        err_ << question << "\n";
        return false;
    }

  private:
    std::ostream& err_;
};

struct LoadedTest {
    std::unique_ptr<ResultsStore> store = std::make_unique<ResultsStore>();
    SubjectInfo subject;
    Protocol protocol;
    ReportTable table;
};

using DataFileReader = bool (*)(const std::string&, LoadedTest&, Prompts&);

DataFileReader ReaderFor(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".gate") {
        return [](const std::string& p, LoadedTest& t, Prompts& prompts) {
            return ReadStandardData(p, *t.store, t.subject, prompts);
        };
    }
    if (extension == ".gate2") {
        return [](const std::string& p, LoadedTest& t, Prompts& prompts) {
            return ReadPlayersData(p, *t.store, t.subject, t.protocol, prompts);
        };
    }
    if (extension == ".gate3") {
        return [](const std::string& p, LoadedTest& t, Prompts& prompts) {
            return ReadSpecialShuttleData(p, *t.store, t.subject, prompts);
        };
    }
    return nullptr;
}

// Parses "COMMAND FILE [OUT]", reads FILE and fills the report. Returns an
// exit code, or -1 when the report is ready in test.
int LoadReport(const char* name, const char* usage, size_t positionals,
               std::span<const std::string> args, Streams streams, LoadedTest& test,
               std::vector<std::string>& paths) {
    ArgumentParser parser(usage);
    if (const auto exit = ParseCommandArguments(parser, name, args, streams)) {
        return *exit;
    }
    paths = parser.Positionals();
    if (paths.size() != positionals) {
        return ReportUsageError(parser, name, "wrong number of arguments", streams);
    }
    const DataFileReader read = ReaderFor(paths[0]);
    if (read == nullptr) {
        return ReportUsageError(
            parser, name,
            "FILE must end in .gate (standard), .gate2 (players) or .gate3 (special shuttle)",
            streams);
    }
    ErrorStreamPrompts prompts(streams.err);
    if (!read(paths[0], test, prompts)) {
        return kExitFailure;
    }
    FillDigitalReport(test.table, *test.store, test.protocol,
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
    LoadedTest test;
    std::vector<std::string> paths;
    if (const int code = LoadReport("report", kReportUsage, 1, args, streams, test, paths);
        code >= 0) {
        return code;
    }
    PrintReportRows(test.table, streams.out);
    return kExitSuccess;
}

int RunExportCommand(std::span<const std::string> args, Streams streams) {
    LoadedTest test;
    std::vector<std::string> paths;
    if (const int code = LoadReport("export", kExportUsage, 2, args, streams, test, paths);
        code >= 0) {
        return code;
    }
    ErrorStreamPrompts prompts(streams.err);
    return ExportSpreadsheet(paths[1], test.table, *test.store, test.subject, prompts)
               ? kExitSuccess
               : kExitFailure;
}

int RunCsvCommand(std::span<const std::string> args, Streams streams) {
    LoadedTest test;
    std::vector<std::string> paths;
    if (const int code = LoadReport("csv", kCsvUsage, 2, args, streams, test, paths); code >= 0) {
        return code;
    }
    ErrorStreamPrompts prompts(streams.err);
    return SaveReportCsv(paths[1], test.table, prompts) ? kExitSuccess : kExitFailure;
}

}  // namespace kd::cli

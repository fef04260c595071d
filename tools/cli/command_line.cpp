// The command line: every command a CLI11 subcommand, and what CLI11 finds
// wrong reported in the tool's own words, before any help.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "command_files.h"
#include "command_help.h"
#include "commands.h"

namespace kd::cli {

namespace {

constexpr const char* kProgramUsage =
    "kelvo-davod-cli COMMAND [ARGS...]\n"
    "       kelvo-davod-cli --help | --version";

struct Command {
    const char* name;
    const char* summary;
    CommandDefinition define;
};

constexpr std::array kCommands = {
    Command{"decode", "decode a raw status-byte stream into times, printed as JSON",
            DefineDecodeCommand},
    Command{"report", "print the digital report of a data file", DefineReportCommand},
    Command{"export", "write the digital report of a data file as an XML spreadsheet",
            DefineExportCommand},
    Command{"csv", "write the digital report of a data file as CSV", DefineCsvCommand},
#ifdef KD_HAVE_PDF
    Command{"pdf", "write the printed page of a data file's digital or graph report as PDF",
            DefinePdfCommand},
#endif
    Command{"profile", "fit the sprint and force-velocity profile of a split test",
            DefineProfileCommand},
    Command{"record", "record the raw status bytes the timing unit sends", DefineRecordCommand},
    Command{"measure", "run a test on the timing unit and print its rows and report",
            DefineMeasureCommand},
    Command{"history", "list the runs saved in a subject's folder, oldest first",
            DefineHistoryCommand},
    Command{"ranking", "rank the register's subjects by their best time at a distance",
            DefineRankingCommand},
    Command{"register", "list the subject register, or import subjects from a CSV file",
            DefineRegisterCommand},
};

// Where CLI11 stopped short of the end of the arguments.
struct ParseStop {
    bool help = false;
    std::optional<std::string> version;
    // CLI11 runs out of arguments for an option only at the last argument.
    bool lastValueMissing = false;
    std::optional<std::string> error;
};

ParseStop Parse(CLI::App& app, std::span<const std::string> args) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseStop stop;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        stop.help = true;
    } catch (const CLI::CallForVersion& version) {
        stop.version = version.what();
    } catch (const CLI::ArgumentMismatch&) {
        stop.lastValueMissing = true;
    } catch (const CLI::ParseError& error) {
        stop.error = error.what();
    }
    return stop;
}

std::string OptionName(const std::string& arg) {
    return arg.substr(0, arg.find('='));
}

// A mistake in a command's arguments: first an unknown option, then a flag
// given a value, both of which CLI11 lets pass, then an option whose value
// is missing at the end.
std::optional<std::string> ArgumentMistake(const CLI::App& command, const ParseStop& stop,
                                           std::span<const std::string> args) {
    for (const std::string& arg : command.remaining()) {
        // CLI11 sets "--" aside with the unknown options.
        if (arg != "--") {
            return "unknown option " + OptionName(arg);
        }
    }
    const auto flags = command.get_options(
        [](const CLI::Option* option) { return option->get_expected_max() == 0; });
    for (const CLI::Option* flag : flags) {
        for (const std::string& value : flag->results()) {
            // What CLI11 records for a flag given without "=value".
            if (value != "true") {
                return "option " + flag->get_name() + " takes no value";
            }
        }
    }
    if (stop.lastValueMissing) {
        return "option " + OptionName(args.back()) + " needs a value";
    }
    return stop.error;
}

// Defines the tool's options and commands on app; returns how to run each command.
std::map<const CLI::App*, CommandRun> DefineCommandLine(CLI::App& app) {
    SetHelp(app, kProgramUsage);
    app.allow_extras();
    app.require_subcommand(0, 1);
    // A repeated option keeps its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Before the command only its first argument counts, so --help and
    // --version act as soon as they are read.
    app.set_help_flag();
    app.add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); })
        ->trigger_on_parse()
        ->group("");
    app.set_version_flag("--version", "kelvo-davod-cli " KD_VERSION)->trigger_on_parse()->group("");

    std::map<const CLI::App*, CommandRun> runs;
    for (const Command& command : kCommands) {
        CLI::App* subcommand = app.add_subcommand(command.name, command.summary);
        subcommand->set_help_flag("-h,--help");
        runs.emplace(subcommand, command.define(*subcommand));
    }
    // Set last: each command would take it over.
    app.footer("kelvo-davod-cli COMMAND --help describes a command.");
    return runs;
}

// Parses and runs the command line; name is set to the command parsed.
int ParseAndRun(std::span<const std::string> args, Streams streams, std::string& name) {
    CLI::App app;
    const auto runs = DefineCommandLine(app);
    const ParseStop stop = Parse(app, args);
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    const std::vector<std::string> unknown = app.remaining();
    // Only --help, --version or a command may come first.
    if (!unknown.empty() || (parsed.empty() && !stop.help && !stop.version)) {
        if (args.empty()) {
            streams.err << HelpOf(app);
        } else {
            streams.err << "kelvo-davod-cli: unknown command '"
                        << (unknown.empty() ? args.front() : unknown.front()) << "'\n"
                        << HelpHint("");
        }
        return kExitUsage;
    }
    if (parsed.empty()) {
        streams.out << (stop.version ? *stop.version + "\n" : HelpOf(app));
        return kExitSuccess;
    }
    const CLI::App& command = *parsed.front();
    name = command.get_name();
    if (const auto mistake = ArgumentMistake(command, stop, args)) {
        return ReportUsageError(command, *mistake, streams);
    }
    if (stop.help) {
        streams.out << HelpOf(command);
        return kExitSuccess;
    }
    return runs.at(&command)(streams);
}

}  // namespace

int RunCommandLine(std::span<const std::string> args, Streams streams) {
    std::string name;
    const int code = ParseAndRun(args, streams, name);
    // A full disk or a closed pipe must not pass for a complete answer.
    if (!streams.out.flush()) {
        streams.err << "kelvo-davod-cli" << (name.empty() ? "" : " " + name)
                    << ": standard output: write error\n";
        return std::max(code, kExitFailure);
    }
    return code;
}

}  // namespace kd::cli

#include <array>
#include <ostream>

#include "commands.h"

namespace kd::cli {

namespace {

constexpr std::array kCommands = {
    Command{"decode", "decode a raw status-byte stream into times, printed as JSON",
            RunDecodeCommand},
    Command{"report", "print the digital report of a data file", RunReportCommand},
    Command{"export", "write the digital report of a data file as an XML spreadsheet",
            RunExportCommand},
    Command{"csv", "write the digital report of a data file as CSV", RunCsvCommand},
#ifdef KD_HAVE_PDF
    Command{"pdf", "write the printed page of a data file's digital or graph report as PDF",
            RunPdfCommand},
#endif
    Command{"profile", "fit the sprint and force-velocity profile of a split test",
            RunProfileCommand},
    Command{"record", "record the raw status bytes the timing unit sends", RunRecordCommand},
    Command{"measure", "run a test on the timing unit and print its rows and report",
            RunMeasureCommand},
};

void PrintUsage(std::ostream& out) {
    out << "usage: kelvo-davod-cli COMMAND [ARGS...]\n"
           "       kelvo-davod-cli --help | --version\n\ncommands:\n";
    for (const Command& command : kCommands) {
        out << "  " << command.name << "\n      " << command.summary << "\n";
    }
    out << "\nkelvo-davod-cli COMMAND --help describes a command.\n";
}

}  // namespace

std::span<const Command> AllCommands() {
    return kCommands;
}

int RunCommandLine(std::span<const std::string> args, Streams streams) {
    if (args.empty()) {
        PrintUsage(streams.err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintUsage(streams.out);
        return kExitSuccess;
    }
    if (args[0] == "--version") {
        streams.out << "kelvo-davod-cli " << KD_VERSION << "\n";
        return kExitSuccess;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name) {
            return command.run(args.subspan(1), streams);
        }
    }
    streams.err << "kelvo-davod-cli: unknown command '" << args[0] << "'\n";
    PrintUsage(streams.err);
    return kExitUsage;
}

}  // namespace kd::cli

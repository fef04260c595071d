/*
 * Holds the step each subcommand takes first. ParseCommandArguments ends the command with an exit
 * code on a usage error or --help, and returns nothing when the command should go on.
 * ReportUsageError reports later errors with the help appended.
 */
#include "command_arguments.h"

#include <ostream>

namespace kd::cli {

std::optional<int> ParseCommandArguments(ArgumentParser& parser, const std::string& command,
                                         std::span<const std::string> args, Streams streams) {
    std::string error;
    if (!parser.Parse(args, error)) {
        streams.err << "kelvo-davod-cli " << command << ": " << error << "\n";
        return kExitUsage;
    }
    // Help is checked only after a successful parse, so a bad option given beside --help still
    // ends in a usage error.
    if (parser.HelpRequested()) {
        streams.out << parser.Help();
        return kExitSuccess;
    }
    return std::nullopt;
}

int ReportUsageError(const ArgumentParser& parser, const std::string& command,
                     const std::string& error, Streams streams) {
    streams.err << "kelvo-davod-cli " << command << ": " << error << "\n" << parser.Help();
    return kExitUsage;
}

}  // namespace kd::cli

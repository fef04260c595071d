// What every subcommand does with its arguments before its own work.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "argument_parser.h"
#include "commands.h"

namespace kd::cli {

// Parses args. Returns the exit code when the command ends here: after a
// usage error, which is reported, or after --help, which is shown.
std::optional<int> ParseCommandArguments(ArgumentParser& parser, const std::string& command,
                                         std::span<const std::string> args, Streams streams);

// Reports a usage error of command, followed by its help; returns kExitUsage.
int ReportUsageError(const ArgumentParser& parser, const std::string& command,
                     const std::string& error, Streams streams);

}  // namespace kd::cli

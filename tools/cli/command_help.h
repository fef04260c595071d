// How the commands describe themselves: help laid out from what CLI11 knows
// of a command, and usage errors in one line with a pointer to that help.
#pragma once

#include <string>

#include "commands.h"

namespace kd::cli {

// Lays out the help of app as "usage: " and usage, then its commands and its
// visible options (with the name of the value an option takes), each with its
// description on the next line, then its footer.
void SetHelp(CLI::App& app, std::string usage);

// The help of app itself, even when it has parsed a subcommand.
std::string HelpOf(const CLI::App& app);

// "Try 'kelvo-davod-cli COMMAND --help'." (without a command for the tool's own help).
std::string HelpHint(const std::string& command);

// Reports a usage error of command in one line and the hint; returns kExitUsage.
int ReportUsageError(const CLI::App& command, const std::string& error, Streams streams);

}  // namespace kd::cli

// The commands of kelvo-davod-cli. Each is a CLI11 subcommand that defines
// its own options; run, it returns the process exit code: 0 success,
// 1 a failure, 2 a usage error.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

namespace CLI {
class App;
}

namespace kd::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// A run that did not reach its end, or an import that refused some rows.
inline constexpr int kExitIncomplete = 3;

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Runs a command with the arguments parsed into it.
using CommandRun = std::function<int(Streams streams)>;

// Adds a command's help, options and positional arguments to its subcommand,
// which outlives the returned run.
using CommandDefinition = CommandRun (*)(CLI::App& command);

CommandRun DefineDecodeCommand(CLI::App& command);
CommandRun DefineReportCommand(CLI::App& command);
CommandRun DefineExportCommand(CLI::App& command);
CommandRun DefineCsvCommand(CLI::App& command);
CommandRun DefineRecordCommand(CLI::App& command);
CommandRun DefineProfileCommand(CLI::App& command);
CommandRun DefineMeasureCommand(CLI::App& command);
CommandRun DefineHistoryCommand(CLI::App& command);
CommandRun DefineRankingCommand(CLI::App& command);
CommandRun DefineRegisterCommand(CLI::App& command);
#ifdef KD_HAVE_PDF
CommandRun DefinePdfCommand(CLI::App& command);
#endif

// Parses and runs a whole command line (without the program name).
int RunCommandLine(std::span<const std::string> args, Streams streams);

}  // namespace kd::cli

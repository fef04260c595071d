// The subcommands of kelvo-davod-cli. Each takes the arguments after its name
// and returns the process exit code: 0 success, 1 a failure, 2 a usage error.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace kd::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(std::span<const std::string> args, Streams streams);

struct Command {
    const char* name;
    const char* summary;
    CommandFunction run;
};

int RunDecodeCommand(std::span<const std::string> args, Streams streams);
int RunReportCommand(std::span<const std::string> args, Streams streams);
int RunExportCommand(std::span<const std::string> args, Streams streams);
int RunCsvCommand(std::span<const std::string> args, Streams streams);
int RunRecordCommand(std::span<const std::string> args, Streams streams);
int RunProfileCommand(std::span<const std::string> args, Streams streams);
int RunMeasureCommand(std::span<const std::string> args, Streams streams);
#ifdef KD_HAVE_PDF
int RunPdfCommand(std::span<const std::string> args, Streams streams);
#endif

// All subcommands, in the order --help lists them.
std::span<const Command> AllCommands();

// Dispatches a whole command line (without the program name).
int RunCommandLine(std::span<const std::string> args, Streams streams);

}  // namespace kd::cli

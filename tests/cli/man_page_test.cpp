// The man page is written by hand; this keeps it from drifting from the help,
// which CLI11 lays out from the options the commands define.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace kd::cli {
namespace {

using test::RunCli;

// An option as roff writes it: "--time-correction" as "\-\-time\-correction".
std::string Roff(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return escaped;
}

std::vector<std::string> Commands() {
    std::istringstream help(RunCli({"--help"}).out);
    std::vector<std::string> commands;
    bool listed = false;
    for (std::string line; std::getline(help, line);) {
        listed = line == "commands:" || (listed && !line.empty());
        if (listed && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            commands.push_back(line.substr(2));
        }
    }
    return commands;
}

TEST(ManPage, DescribesEveryCommandAndOptionOfTheHelpWithItsValue) {
    const std::string page = test::ReadBytes(KD_MAN_PAGE);
    ASSERT_FALSE(page.empty());
    const std::vector<std::string> commands = Commands();
    ASSERT_GE(commands.size(), 10u);
    const std::regex option("^  (--[a-z-]+)(?: (\\S+))?$");
    for (const std::string& command : commands) {
        EXPECT_NE(page.find(".SS \"" + Roff(command)), std::string::npos) << command;
        std::istringstream help(RunCli({command, "--help"}).out);
        for (std::string line; std::getline(help, line);) {
            std::smatch match;
            if (!std::regex_match(line, match, option)) {
                continue;
            }
            // ".BI \-\-mode " M"" for an option with a value, ".B \-\-json" for a flag.
            const std::string entry = match[2].matched
                                          ? ".BI " + Roff(match[1]) + " \" " + match[2].str() + "\""
                                          : ".B " + Roff(match[1]);
            EXPECT_NE(page.find(entry + "\n"), std::string::npos) << command << ": " << entry;
        }
    }
    for (const char* section : {".SH EXIT STATUS", ".SH EXAMPLES", ".SH SEE ALSO", ".SH FILES",
                                ".SH SCENARIO FILES", ".B 3\n", ".BR 130 \", \" 143"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
}

}  // namespace
}  // namespace kd::cli

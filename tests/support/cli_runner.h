// Runs kelvo-davod-cli in-process and captures what it prints.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"

namespace kd::test {

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

inline CliResult RunCli(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::RunCommandLine(args, {in, out, err});
    return {code, out.str(), err.str()};
}

}  // namespace kd::test

// Reads scenario files for the simulated unit. A scenario file is text, one
// event per line, times in milliseconds from the start of the stream:
//
//   # a comment; blank lines are ignored
//   AT LINE DURATION        LINE (start-block, microphone or photocell) is
//                           active from AT for DURATION milliseconds
//   AT silence [DURATION]   the unit sends nothing from AT for DURATION
//                           milliseconds, or never again without DURATION
//
// AT is 0 to 86400000, DURATION 1 to 86400000; events may come in any order
// and pulses on different lines may overlap.
#pragma once

#include <string>
#include <string_view>

#include "link/scenario.h"

namespace kd {

inline constexpr size_t kMaxScenarioFileBytes = 4 * 1024 * 1024;

// False with error naming the line when text is not a scenario, or when it
// holds no event at all; out is then unchanged.
bool ParseScenario(std::string_view text, Scenario& out, std::string& error);

// Reads and parses the file at path; error names the file.
bool LoadScenarioFile(const std::string& path, Scenario& out, std::string& error);

}  // namespace kd

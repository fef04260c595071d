/*
 * Parses scenario text line by line into a Scenario. Each line is cut at '#' and split into words
 * on spaces, tabs and carriage returns. ParseEvent then appends one pulse or one silence per line.
 * The first bad line stops the parse, and the error names that line. LoadScenarioFile reads the
 * file under a size limit first and puts the path in front of any error.
 */
#include "link/scenario_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "datafiles/file_access.h"
#include "link/timing_decoder.h"

namespace kd {

namespace {

// One day in milliseconds, the largest time and duration accepted; both stay far below kNever, so
// their sum cannot overflow.
constexpr int64_t kMaxMilliseconds = 86'400'000;

struct LineName {
    std::string_view name;
    uint8_t bits;
};
constexpr LineName kLines[] = {
    {"start-block", kStartBlockBit},
    {"microphone", kMicrophoneBit},
    {"photocell", kPhotocellBit},
};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t begin = line.find_first_not_of(" \t\r", at);
        if (begin == std::string_view::npos) {
            break;
        }
        // For the last word find_first_of returns npos, which the min turns into the line's end.
        const size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
        words.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return words;
}

std::optional<int64_t> Milliseconds(std::string_view word, int64_t min) {
    int64_t value = 0;
    const char* end = word.data() + word.size();
    // from_chars takes a leading minus but no plus sign or spaces; `min` then rejects negatives.
    // ptr != end rejects trailing text such as "12ms".
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > kMaxMilliseconds) {
        return std::nullopt;
    }
    return value;
}

// Parses one line that is neither blank nor a comment; an empty result is success.
std::string ParseEvent(const std::vector<std::string_view>& words, Scenario& scenario) {
    if (words.size() < 2 || words.size() > 3) {
        return "expected 'AT LINE DURATION' or 'AT silence [DURATION]'";
    }
    const auto at = Milliseconds(words[0], 0);
    if (!at) {
        return "the time must be a whole number of milliseconds from 0 to 86400000";
    }
    // Without a third word the duration stays kNever, which only a silence accepts.
    std::optional<int64_t> duration = kNever;
    if (words.size() == 3) {
        // Durations start at 1, so a pulse or silence of zero length is refused.
        duration = Milliseconds(words[2], 1);
        if (!duration) {
            return "the duration must be a whole number of milliseconds from 1 to 86400000";
        }
    }
    // The word is matched exactly and case-sensitively, and "silence" is checked before the line
    // names.
    if (words[1] == "silence") {
        scenario.silences.push_back({*at, *duration});
        return {};
    }
    for (const LineName& line : kLines) {
        if (words[1] != line.name) {
            continue;
        }
        // The name is matched before the word count is checked, so "100 photocell" reports the
        // missing duration rather than an unknown line.
        if (words.size() != 3) {
            return "a pulse on " + std::string(line.name) + " needs a duration";
        }
        scenario.pulses.push_back({*at, *duration, line.bits});
        return {};
    }
    return "unknown line '" + std::string(words[1]) +
           "'; use start-block, microphone, photocell or silence";
}

}  // namespace

bool ParseScenario(std::string_view text, Scenario& out, std::string& error) {
    Scenario scenario;
    int lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the numbers in errors are the file's own
        // line numbers.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is taken whole and ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // A '#' anywhere on the line starts a comment, not only at its beginning.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const std::string problem = ParseEvent(words, scenario);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    // Nothing to play is the sign of a wrong file, not a run of a silent unit.
    if (scenario.pulses.empty() && scenario.silences.empty()) {
        error = "no events; expected lines 'AT LINE DURATION' or 'AT silence [DURATION]'";
        return false;
    }
    // out is written only after the whole text has parsed, so a failed parse leaves it as it was.
    out = std::move(scenario);
    return true;
}

bool LoadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
    std::string text;
    // A file over the limit is refused before parsing; the 4 MiB in the message is
    // kMaxScenarioFileBytes.
    switch (ReadFileBytes(path, kMaxScenarioFileBytes, text)) {
        case FileRead::kUnreadable:
            error = "scenario file '" + path + "': cannot read it";
            return false;
        case FileRead::kTooLarge:
            error = "scenario file '" + path + "': larger than 4 MiB";
            return false;
        case FileRead::kOk:
            break;
    }
    if (!ParseScenario(text, out, error)) {
        // The parse error already begins "line N: ", so the message reads "scenario file 'x', line
        // N: ...".
        error = "scenario file '" + path + "', " + error;
        return false;
    }
    return true;
}

}  // namespace kd

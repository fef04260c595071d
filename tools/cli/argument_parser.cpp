/*
 * Parses command arguments against a list of registered options. AddOption and AddFlag fill the
 * list, Parse walks the arguments once and sorts each into a positional, a flag or an option
 * value, and the accessors read the results afterwards. Help lists the options in the order they
 * were added. ParseInteger and ParseNumber check option text strictly and accept only a whole
 * decimal string.
 */
#include "argument_parser.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace kd::cli {

void ArgumentParser::AddOption(std::string name, std::string help) {
    options_.push_back({std::move(name), std::move(help)});
}

void ArgumentParser::AddFlag(std::string name, std::string help) {
    options_.push_back({std::move(name), std::move(help), false});
}

bool ArgumentParser::Parse(std::span<const std::string> args, std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything after "--", a lone "-" and any argument not starting with "--" is kept as a
        // positional, in order.
        if (optionsEnded || arg == "-" || arg.rfind("--", 0) != 0) {
            positionals_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            helpRequested_ = true;
            continue;
        }
        // The name is the text between "--" and the first "=": "--mode=fast" gives name "mode" and
        // value "fast", and "--mode" alone gives "mode".
        const size_t equals = arg.find('=');
        const std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const Option* known = nullptr;
        // The loop keeps the last match, so a name registered twice resolves to its later entry.
        for (const Option& option : options_) {
            known = option.name == name ? &option : known;
        }
        if (known == nullptr) {
            error = "unknown option --" + name;
            return false;
        }
        if (!known->takesValue) {
            if (equals != std::string::npos) {
                error = "option --" + name + " takes no value";
                return false;
            }
            flags_.insert(name);
        } else if (equals != std::string::npos) {
            // A repeated option overwrites its earlier value, so the last one given wins.
            values_[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it begins with "--": "--out
            // --help" sets out to "--help".
            values_[name] = args[++i];
        } else {
            error = "option --" + name + " needs a value";
            return false;
        }
    }
    return true;
}

std::optional<std::string> ArgumentParser::Value(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string ArgumentParser::Help() const {
    std::ostringstream text;
    text << "usage: " << usage_ << "\n";
    if (!options_.empty()) {
        text << "\noptions:\n";
    }
    for (const Option& option : options_) {
        text << "  --" << option.name << "\n      " << option.help << "\n";
    }
    return text.str();
}

std::optional<int32_t> ParseInteger(const std::string& text, int32_t min, int32_t max) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars takes no leading space or plus sign. The check ptr != end refuses trailing
    // text such as "12abc", and a value beyond int32_t fails with an error code. "12" with min 1
    // and max 10 gives nothing.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseNumber(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars reads the same whatever the locale and accepts "inf" and "nan"; isfinite
    // refuses both.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kd::cli

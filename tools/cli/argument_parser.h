// A small parser for "--name value", "--name=value", "--flag" and positional arguments.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kd::cli {

class ArgumentParser {
  public:
    explicit ArgumentParser(std::string usage) : usage_(std::move(usage)) {}

    void AddOption(std::string name, std::string help);
    // An option that takes no value.
    void AddFlag(std::string name, std::string help);
    // Parses args; false with error set on an unknown option or a missing value.
    bool Parse(std::span<const std::string> args, std::string& error);

    bool HelpRequested() const { return helpRequested_; }
    std::optional<std::string> Value(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags_.count(name) != 0; }
    const std::vector<std::string>& Positionals() const { return positionals_; }
    std::string Help() const;

  private:
    struct Option {
        std::string name;
        std::string help;
        bool takesValue = true;
    };
    std::string usage_;
    std::vector<Option> options_;
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positionals_;
    bool helpRequested_ = false;
};

// Whole decimal integer within [min, max], or nothing.
std::optional<int32_t> ParseInteger(const std::string& text, int32_t min, int32_t max);
// Finite decimal number, or nothing.
std::optional<float> ParseNumber(const std::string& text);

}  // namespace kd::cli

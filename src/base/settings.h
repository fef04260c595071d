// Small choices the program keeps from one run to the next beside the
// configuration file, whose layout stays fixed: each a text under a key.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kd {

class Settings {
  public:
    virtual ~Settings() = default;
    // Empty when nothing is kept under key.
    virtual std::string Value(std::string_view key) const = 0;
    virtual void SetValue(std::string_view key, std::string_view value) = 0;
};

// Keeps the values for one run: the command line's and the tests' settings.
class MemorySettings : public Settings {
  public:
    std::string Value(std::string_view key) const override {
        const auto found = values_.find(key);
        return found == values_.end() ? std::string() : found->second;
    }
    void SetValue(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
    }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace kd
